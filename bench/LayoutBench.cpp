// Reading stored layouts: the card form's text with its photograph as a hexadecimal binary
// value (parsed at every start), and layouts of many components (reading must stay linear).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Forms.h"
#include "LayoutParser.h"
#include "LayoutReader.h"

namespace {

void ParseCardFormLayout(benchmark::State& state)
{
    const std::string_view text = LoadResource("forms/TMAINFORM");
    for (auto _ : state) benchmark::DoNotOptimize(ParseLayout(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseCardFormLayout)->Unit(benchmark::kMicrosecond);

struct FreeForm {
    void operator()(TComponent* c) const { TComponent::Free(c); }
};

void ReadManyComponents(benchmark::State& state)
{
    std::string text = "object Many: TForm\n";
    for (int i = 0; i < state.range(0); ++i) text += "  object C" + std::to_string(i) + ": TComponent\n    Left = 8\n  end\n";
    text += "end\n";
    for (auto _ : state) {
        std::unique_ptr<TForm, FreeForm> form(new TForm(nullptr));
        ReadLayoutText(*form, text);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadManyComponents)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

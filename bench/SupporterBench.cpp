// The supporter's work: building every dialog at the first idle moment, the help text read
// alone and laid out, and one calibration reading.
#include <benchmark/benchmark.h>

#include <memory>

#include "Application.h"
#include "RichEdit.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"

namespace {

// Lets unique_ptr release a component through TComponent::Free rather than delete.
struct FreeForm {
    void operator()(TComponent* c) const { TComponent::Free(c); }
};

// The supporter is created with the form as its owner and handed back through the reference. None
// of the benchmarks deletes it themselves.
std::unique_ptr<TForm, FreeForm> MainFormWithSupporter(TSetupSupporter*& supporter)
{
    std::unique_ptr<TForm, FreeForm> form(Application->CreateForm<TForm>());
    form->SetMenu(new TMainMenu(form.get()));
    supporter = new TSetupSupporter(form.get());
    supporter->CompanyName = "VARNOX";
    supporter->CardNameA = "RX-4408";
    supporter->CallHow = "between 8 am and 5 pm Pacific Time at 1-800-555-0199";
    return form;
}

void BuildDialogs(benchmark::State& state)
{
    for (auto _ : state) {
        // Setup and teardown run with the clock paused, so only BuildDialogs is timed.
        // ProcessMessages drains the queue left by the freed form before the next round.
        state.PauseTiming();
        TSetupSupporter* supporter = nullptr;
        auto form = MainFormWithSupporter(supporter);
        state.ResumeTiming();
        supporter->BuildDialogs();
        state.PauseTiming();
        form.reset();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildDialogs)->Unit(benchmark::kMillisecond);

void HelpTextRead(benchmark::State& state)
{
    TSetupSupporter* supporter = nullptr;
    auto form = MainFormWithSupporter(supporter);
    // Produced once, outside the loop, so each round times only the parse.
    const std::string rtf = HelpText(*supporter);
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(rtf));
}
BENCHMARK(HelpTextRead)->Unit(benchmark::kMicrosecond);

void HelpTextReadAndLaidOut(benchmark::State& state)
{
    TSetupSupporter* supporter = nullptr;
    auto form = MainFormWithSupporter(supporter);
    const std::string rtf = HelpText(*supporter);
    auto* rich = new TRichEdit(form.get());
    rich->SetParent(form.get());
    rich->SetBounds(0, 0, 390, 100);
    TBitmap shown;
    for (auto _ : state) {
        // Each round reloads and repaints, so reading and laying out at 390 pixels wide are timed
        // together.
        rich->LoadFromRtf(rtf);
        rich->PaintTo(shown);
    }
}
BENCHMARK(HelpTextReadAndLaidOut)->Unit(benchmark::kMicrosecond);

void CalibrationReading(benchmark::State& state)
{
    TSetupSupporter* supporter = nullptr;
    auto form = MainFormWithSupporter(supporter);
    // Eight channels and two lists of eight empty lines each, one line per channel. Each
    // calibration entry supplies only the getter for its memo's lines and leaves the other two
    // slots null.
    supporter->Channels = 8;
    TMemo* lists[2] = {new TMemo(form.get()), new TMemo(form.get())};
    for (TMemo* list : lists) {
        list->Lines().Assign(std::vector<std::string>(8, ""));
        supporter->AddCalibEntry({[list] { return &list->Lines(); }, nullptr, nullptr});
    }
    int reading = 0;
    // Text differs by round and by channel, so no round repeats the one before it. For example,
    // reading 3 on channel 5 gives "29 mV".
    supporter->OnGetCalibString = [&](TObject*, std::uint8_t channel, bool& bad) {
        bad = false;
        return std::to_string(reading * 8 + channel) + " mV";
    };
    TMessage tick{WM_TIMER, 1, 0, 0};
    supporter->SetCalibrating(true);
    for (auto _ : state) {
        ++reading;
        // The same WM_TIMER message goes straight to WndProc each round, so every iteration takes
        // one reading without waiting for a timer.
        supporter->WndProc(tick);
    }
    // Switched off after the loop, before the form and its memos are freed.
    supporter->SetCalibrating(false);
}
BENCHMARK(CalibrationReading)->Unit(benchmark::kMicrosecond);

}  // namespace

// What a tool that reads the whole card form costs the program: one walk of the accessibility
// tree of the card form and its four popups, every node's role, name, description, state,
// place and actions read. The first walk makes the interfaces of the graphic controls; later
// walks find them made.
#include <benchmark/benchmark.h>

#include <memory>

#include "AccessibleProbe.h"
#include "Application.h"
#include "PopupForm.h"
#include "template.h"

namespace {

struct FreeForm {
    void operator()(TComponent* c) const { TComponent::Free(c); }
};
using CardForm = std::unique_ptr<TMainForm, FreeForm>;

// The card form on screen with the popups of its four circle groups open.
CardForm OpenCardForm()
{
    CardForm form(new TMainForm(Application));
    form->Show();
    Application->ProcessMessages();
    for (TBoardHighlight* circle : {form->BaseHighlight, form->IRQHighlight, form->FilterHighlight, form->WarningHighlight})
        circle->MenuEntryClick(circle);
    Application->ProcessMessages();
    return form;
}

int WalkAll(TMainForm& form)
{
    int nodes = WalkAccessibleTree(&form);
    for (TBoardHighlight* circle : {form.BaseHighlight, form.IRQHighlight, form.FilterHighlight, form.WarningHighlight})
        nodes += WalkAccessibleTree(circle->Popup());
    return nodes;
}

void WholeTreeWalk(benchmark::State& state)
{
    CardForm form = OpenCardForm();
    int nodes = WalkAll(*form);
    for (auto _ : state) benchmark::DoNotOptimize(nodes = WalkAll(*form));
    state.counters["nodes"] = nodes;
}
BENCHMARK(WholeTreeWalk)->Unit(benchmark::kMicrosecond);

void FirstWholeTreeWalk(benchmark::State& state)
{
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CardForm form = OpenCardForm();
        state.ResumeTiming();
        benchmark::DoNotOptimize(nodes = WalkAll(*form));
        state.PauseTiming();
        form.reset();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(FirstWholeTreeWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

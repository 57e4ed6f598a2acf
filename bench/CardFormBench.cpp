// The card form's options as a user meets them: each popup opened for the first time (its
// panel's enter handler included), one keystroke in the base-address edit and one click on a
// filter's check box, each through to the repainted jumpers (the click at 1x and 2x).
#include <benchmark/benchmark.h>

#include <memory>

#include "Application.h"
#include "NativeInput.h"
#include "template.h"

namespace {

struct FreeForm {
    void operator()(TComponent* c) const { TComponent::Free(c); }
};

TBoardHighlight* Circle(TMainForm& form, int which)
{
    TBoardHighlight* circles[] = {form.BaseHighlight, form.IRQHighlight, form.FilterHighlight, form.WarningHighlight};
    return circles[which];
}

void FirstPopupOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMainForm, FreeForm> form(new TMainForm(Application));
        TBitmap bitmap;
        form->PaintTo(bitmap);
        TBoardHighlight* circle = Circle(*form, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        circle->MenuEntryClick(circle);
        state.PauseTiming();
        form.reset();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    static const char* const captions[] = {"Base Address", "IRQ Level", "Manual Filter Selection", "Upgrade Connector"};
    state.SetLabel(captions[state.range(0)]);
}
BENCHMARK(FirstPopupOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void KeystrokeToJumpers(benchmark::State& state)
{
    std::unique_ptr<TMainForm, FreeForm> form(new TMainForm(Application));
    form->BaseHighlight->MenuEntryClick(form->BaseHighlight);
    TBitmap panel;
    for (auto _ : state) {
        state.PauseTiming();
        form->BaseEdit->SetText("");
        state.ResumeTiming();
        // 0 closes every jumper; the next round's empty text changes nothing.
        NativeType(form->BaseEdit, "0");
        form->BasePanel->PaintTo(panel);
    }
}
BENCHMARK(KeystrokeToJumpers)->Unit(benchmark::kMicrosecond);

// At a device pixel ratio of 1 and of 2.
void FilterClickToJumpers(benchmark::State& state)
{
    std::unique_ptr<TMainForm, FreeForm> form(new TMainForm(Application));
    form->FilterHighlight->MenuEntryClick(form->FilterHighlight);
    TBitmap panel;
    panel.SetSize(0, 0, {static_cast<double>(state.range(0)), {}});
    for (auto _ : state) {
        // Each click turns the filter and its jumper over.
        NativeClick(form->FilterCheck2, 4, 4);
        form->FilterPanel->PaintTo(panel);
    }
}
BENCHMARK(FilterClickToJumpers)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

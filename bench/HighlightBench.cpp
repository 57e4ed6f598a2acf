// How long the circles take: their ring images, a repaint on hover, a popup's first build
// and a later show.
#include <benchmark/benchmark.h>

#include "Application.h"
#include "Services.h"
#include "SetupCtrls.h"
#include "ShadeRing.h"

namespace {

// The seven circles of the card form.
constexpr TRect CardCircles[] = {{71, 106, 169, 135}, {56, 52, 134, 83},  {272, 44, 371, 77}, {161, 91, 257, 112},
                                 {12, 64, 39, 106},   {12, 32, 40, 59},   {189, 120, 225, 142}};

void RingImagesOfAllCircles(benchmark::State& state)
{
    TBitmap image;
    for (auto _ : state)
        for (const TRect& r : CardCircles)
            for (auto [intensity, white] : {std::pair{0.5f, false}, {1.0f, true}, {0.75f, false}}) {
                image.SetSize(r.Width(), r.Height());
                image.Fill(clGray);
                ShadeRing(image, r.Width() - 1, r.Height() - 1, intensity, clYellow, white);
                benchmark::DoNotOptimize(image.ScanLine(0));
            }
}
BENCHMARK(RingImagesOfAllCircles);

// A board with one prepared circle and its panel, as the card form has.
struct Board {
    TForm form{nullptr};
    TBoardImage* image = new TBoardImage(&form);
    TRadioPanel* panel = new TRadioPanel(&form);
    TBoardHighlight* circle = new TBoardHighlight(&form);

    Board()
    {
        form.SetBounds(0, 0, 800, 600);
        image->SetParent(&form);
        image->SetAutoSize(false);
        image->SetBounds(158, 18, 400, 400);
        panel->SetParent(&form);
        panel->SetBounds(278, 280, 203, 137);
        panel->Lines().Add("Enter the base address.");
        circle->SetParent(image);
        circle->SetBounds(71, 106, 98, 29);
        circle->SetTitle("&Base Address");
        circle->SetRadioPanel(panel);
        TBitmap buffer;
        form.PaintTo(buffer);
    }
};

void HoverRepaint(benchmark::State& state)
{
    Board board;
    board.circle->SetCreatePopup(false);
    TBitmap buffer(400, 400);
    TCanvas& canvas = buffer.Canvas();
    for (auto _ : state) {
        // What the circle's paint does once prepared: one block copy of a ready image.
        BitBlt(canvas, 71, 106, 98, 29, const_cast<TBitmap&>(board.circle->MediumImage()).Canvas(), 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(buffer.ScanLine(106));
    }
}
BENCHMARK(HoverRepaint);

void FirstPopupBuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>();
        state.ResumeTiming();
        board->circle->Perform(CM_MOUSEENTER, 0, 0);
        benchmark::DoNotOptimize(board->circle->Popup());
        state.PauseTiming();
        board.reset();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstPopupBuild)->Unit(benchmark::kMillisecond);

void LaterPopupShow(benchmark::State& state)
{
    Board board;
    board.circle->Perform(CM_MOUSEENTER, 0, 0);
    for (auto _ : state) {
        board.circle->DoneClick(nullptr);
        board.circle->Perform(CM_MOUSEENTER, 0, 0);
    }
}
BENCHMARK(LaterPopupShow)->Unit(benchmark::kMicrosecond);

}  // namespace

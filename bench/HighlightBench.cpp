// How long the circles take: their ring images and a repaint on hover (at device pixel ratios
// of 1 and 2), a popup's first build and a later show.
#include <benchmark/benchmark.h>

#include "Application.h"
#include "Services.h"
#include "SetupCtrls.h"
#include "ShadeRing.h"

namespace {

// The seven circles of the card form.
constexpr TRect CardCircles[] = {{71, 106, 169, 135}, {56, 52, 134, 83},  {272, 44, 371, 77}, {161, 91, 257, 112},
                                 {12, 64, 39, 106},   {12, 32, 40, 59},   {189, 120, 225, 142}};

// At a device pixel ratio of 1 and of 2.
TPixelGrid GridOf(const benchmark::State& state) { return {static_cast<double>(state.range(0)), {}}; }

void RingImagesOfAllCircles(benchmark::State& state)
{
    TBitmap image;
    for (auto _ : state)
        for (const TRect& r : CardCircles)
            for (auto [intensity, white] : {std::pair{0.5f, false}, {1.0f, true}, {0.75f, false}}) {
                image.SetSize(r.Width(), r.Height(), GridOf(state));
                image.Fill(clGray);
                ShadeRing(image, image.PixelWidth() - 1, image.PixelHeight() - 1, intensity, clYellow, white);
                benchmark::DoNotOptimize(image.ScanLine(0));
            }
}
BENCHMARK(RingImagesOfAllCircles)->Arg(1)->Arg(2);

// A board with one prepared circle and its panel, as the card form has.
struct Board {
    TForm form{nullptr};
    TBoardImage* image = new TBoardImage(&form);
    TRadioPanel* panel = new TRadioPanel(&form);
    TBoardHighlight* circle = new TBoardHighlight(&form);

    explicit Board(const TPixelGrid& grid = {})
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
        buffer.SetSize(0, 0, grid);
        form.PaintTo(buffer);
    }
};

void HoverRepaint(benchmark::State& state)
{
    Board board(GridOf(state));
    board.circle->SetCreatePopup(false);
    TBitmap buffer;
    buffer.SetSize(400, 400, GridOf(state));
    TCanvas& canvas = buffer.Canvas();
    for (auto _ : state) {
        // What the circle's paint does once prepared: one block copy of a ready image.
        BitBlt(canvas, 71, 106, 98, 29, const_cast<TBitmap&>(board.circle->MediumImage()).Canvas(), 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(buffer.ScanLine(106));
    }
}
BENCHMARK(HoverRepaint)->Arg(1)->Arg(2);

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

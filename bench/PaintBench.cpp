// How long the paints a user waits for take: a popup's jumpers, the card photograph.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "Application.h"
#include "Jpeg.h"
#include "Services.h"
#include "SetupCtrls.h"

namespace {

std::vector<std::uint8_t> Photograph()
{
    std::ifstream in(SETTINGS_ASSETS "/board.jpg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void JumperPanelPaint(benchmark::State& state)
{
    TRadioPanel panel(nullptr);
    panel.SetBounds(0, 0, 281, 163);
    for (int i = 0; i < 8; ++i) {
        auto* j = new TTwoJumper(&panel);
        j->SetParent(&panel);
        j->SetOrientation(otLeft);
        j->SetBounds(108 + 18 * i, 64, 18, 34);
        j->SetClosed(i % 2 == 0);
    }
    TBitmap buffer;
    for (auto _ : state) panel.PaintTo(buffer);
}
BENCHMARK(JumperPanelPaint);

void JpegDecode(benchmark::State& state)
{
    const auto file = Photograph();
    for (auto _ : state) {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(file.data(), file.size());
        benchmark::DoNotOptimize(jpeg.Width());
    }
}
BENCHMARK(JpegDecode);

// The first paint of the card photograph scales it into its 400 by 400 box: made smaller at a
// device pixel ratio of 1, larger at 2.
void PhotographScaling(benchmark::State& state)
{
    const auto file = Photograph();
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.data(), file.size());
    const auto side = static_cast<int>(400 * state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ScaleSmooth(jpeg.Bitmap(), side, side));
}
BENCHMARK(PhotographScaling)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The card photograph stretched into 400 by 400, as the card form shows it.
std::unique_ptr<TBoardImage> StretchedBoard()
{
    const auto file = Photograph();
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromBytes(file.data(), file.size());
    TPicture picture;
    picture.SetGraphic(std::move(jpeg));
    auto image = std::make_unique<TBoardImage>(nullptr);
    image->SetAutoSize(false);
    image->SetBounds(0, 0, 400, 400);
    image->SetStretch(true);
    image->SetPicture(picture);
    return image;
}

// At a device pixel ratio of 1 and of 2.
void BoardImageRepaint(benchmark::State& state)
{
    const auto image = StretchedBoard();
    TBitmap buffer;
    buffer.SetSize(0, 0, {static_cast<double>(state.range(0)), {}});
    for (auto _ : state) image->PaintTo(buffer);
}
BENCHMARK(BoardImageRepaint)->Arg(1)->Arg(2);

// What a circle's highlight coming or going repaints: a small box of the photograph.
void BoardImageCircleRepaint(benchmark::State& state)
{
    const auto image = StretchedBoard();
    TBitmap window(400, 400);
    for (auto _ : state) image->PaintWindow(window, {0, 0}, Bounds(180, 140, 24, 24));
}
BENCHMARK(BoardImageCircleRepaint);

}  // namespace

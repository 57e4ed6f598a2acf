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

// The first paint of the card photograph scales it into its 400 by 400 box.
void PhotographScaling(benchmark::State& state)
{
    const auto file = Photograph();
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.data(), file.size());
    for (auto _ : state) benchmark::DoNotOptimize(ScaleSmooth(jpeg.Bitmap(), 400, 400));
}
BENCHMARK(PhotographScaling)->Unit(benchmark::kMicrosecond);

void BoardImageRepaint(benchmark::State& state)
{
    const auto file = Photograph();
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromBytes(file.data(), file.size());
    TPicture picture;
    picture.SetGraphic(std::move(jpeg));
    TBoardImage image(nullptr);
    image.SetAutoSize(false);
    image.SetBounds(0, 0, 400, 400);
    image.SetStretch(true);
    image.SetPicture(picture);
    TBitmap buffer;
    for (auto _ : state) image.PaintTo(buffer);
}
BENCHMARK(BoardImageRepaint);

}  // namespace

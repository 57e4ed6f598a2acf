// Any bytes as a picture: the first byte picks the bare JPEG file (even) or the classic
// framed picture data of a layout (odd). Either a picture within the size limit that draws,
// or an EInvalidGraphic with a short, printable message that leaves the picture empty.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Jpeg.h"
#include "Picture.h"
#include "SysUtils.h"

namespace {

void CheckMessage(const std::string& text)
{
    if (text.empty() || text.size() > 200) std::abort();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
}

void CheckDrawn(const TGraphic& graphic)
{
    if (graphic.Width() <= 0 || graphic.Height() <= 0 || graphic.Width() > 8192 || graphic.Height() > 8192) std::abort();
    TBitmap target(24, 16);
    graphic.Draw(target.Canvas(), {0, 0, 24, 16});
    graphic.Draw(target.Canvas(), {0, 0, std::min(graphic.Width(), 24), std::min(graphic.Height(), 16)});
}

void LoadFramed(const std::uint8_t* data, std::size_t size)
{
    TPicture picture;
    try {
        picture.LoadFromFramedData({data, data + size});
    } catch (const EInvalidGraphic& error) {
        CheckMessage(error.what());
        if (picture.Graphic()) std::abort();
        return;
    }
    CheckDrawn(*picture.Graphic());
}

void LoadBare(const std::uint8_t* data, std::size_t size)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(data, size);
    } catch (const EInvalidGraphic& error) {
        CheckMessage(error.what());
        if (!jpeg.Empty()) std::abort();
        return;
    }
    CheckDrawn(jpeg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    if (data[0] & 1)
        LoadFramed(data + 1, size - 1);
    else
        LoadBare(data + 1, size - 1);
    return 0;
}

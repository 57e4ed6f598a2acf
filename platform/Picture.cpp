/*
 * Reads a picture from framed data (a length byte, a class name, then that class's own data) into
 * either a JPEG graphic or a bitmap, and holds it in TPicture. Each reader builds its graphic
 * completely before passing it to SetGraphic, so an exception leaves the old graphic in place.
 * SetGraphic stores the new graphic and then raises OnChange; Assign goes through SetGraphic too,
 * so it raises OnChange as well.
 */
#include "Picture.h"

#include <string>

#include "Bitmap.h"
#include "Dib.h"
#include "Excerpt.h"
#include "Jpeg.h"
#include "SysUtils.h"

namespace {

// The largest picture we decode, as for photographs.
constexpr int MaxPictureSide = 8192;

// The classic stream form of a bitmap: a 4-byte little-endian byte count, then a bitmap file of
// 1, 4, 8, 24 or 32 bits a pixel without compression.
std::unique_ptr<TBitmap> ReadBitmapStream(const std::uint8_t* data, size_t size)
{
    const TByteReader in(data, size);
    constexpr size_t CountSize = 4, FileHeaderSize = 14;
    // Has guarantees size is at least 4, so size - CountSize cannot wrap around; with 100 bytes, a
    // count of 96 passes and a count of 97 throws.
    if (!in.Has(0, CountSize) || in.U32(0) > size - CountSize) throw EInvalidGraphic("The bitmap is cut short");
    // The file view ends where the count says, so any bytes after it are never read.
    const TByteReader file(data + CountSize, in.U32(0));
    // The first two bytes must be the bitmap file signature.
    if (!file.Has(0, FileHeaderSize) || file.U16(0) != 0x4D42) throw EInvalidGraphic("The bitmap has no bitmap file header");
    TDibInfo info;
    if (!ReadDibInfo(file, FileHeaderSize, MaxPictureSide, info))
        throw EInvalidGraphic("The bitmap is compressed, of a depth this program cannot show, or of no size");
    // The pixel rows start at the offset stored at byte 10 of the file header, which is not
    // necessarily right after the colour table.
    std::vector<std::uint32_t> pixels = ReadDibRows(file, info, file.U32(10), info.height);
    if (pixels.empty()) throw EInvalidGraphic("The bitmap's pixels are cut short");
    // Our pixels are opaque; a bitmap drawn transparent is so by its colour.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return std::make_unique<TBitmap>(info.width, info.height, std::move(pixels));
}

}  // namespace

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    // Returning early on self-assignment avoids a needless clone and a spurious OnChange.
    if (&source == this) return;
    // If the source has no graphic, this picture ends up without one too, and OnChange is still
    // raised.
    SetGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}

void TPicture::LoadFromFramedData(const std::vector<std::uint8_t>& data)
{
    if (data.empty()) throw EInvalidGraphic("The picture data is empty");
    // The length is a single byte, so a class name has at most 255 characters; for example, 7
    // followed by "TBitmap" puts the body at byte 8.
    const size_t nameLength = data[0];
    if (data.size() < 1 + nameLength) throw EInvalidGraphic("The picture data is cut short in its class name");
    const std::string className(data.begin() + 1, data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
    const std::uint8_t* body = data.data() + 1 + nameLength;
    const size_t bodySize = data.size() - 1 - nameLength;
    if (className == "TJPEGImage") {
        auto jpeg = std::make_unique<TJPEGImage>();
        // The JPEG is loaded into a new object first, so a load that throws never reaches
        // SetGraphic.
        jpeg->LoadFromStream(body, bodySize);
        SetGraphic(std::move(jpeg));
        return;
    }
    if (className == "TBitmap") {
        SetGraphic(ReadBitmapStream(body, bodySize));
        return;
    }
    throw EInvalidGraphic("The picture is of a kind (\"" + Excerpt(className) +
                          "\") this program cannot show; it shows JPEG pictures and bitmaps only");
}

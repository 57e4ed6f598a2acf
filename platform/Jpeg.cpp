#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "SysUtils.h"

namespace {

// libjpeg's own handler calls exit(): every error and warning comes back here instead.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr info, int level)
{
    // A warning means damaged or cut-short data, which libjpeg would paper over with grey.
    if (level < 0) OnError(info);
}

constexpr int MaxSide = 16384;

// Plain C-style frame: nothing with a destructor lives between setjmp and longjmp.
bool Decode(const std::uint8_t* data, size_t size, TBitmap& out, char* message)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.emit_message = OnMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxSide || info.image_height > MaxSide) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Picture of %u by %u pixels is too large", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;  // the bitmap's own byte order
    jpeg_start_decompress(&info);
    out.SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.ScanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

void TJPEGImage::LoadFromBytes(const std::uint8_t* data, size_t size)
{
    if (size == 0) throw EInvalidGraphic("JPEG picture is empty");
    TBitmap decoded;
    char message[JMSG_LENGTH_MAX];
    if (!Decode(data, size, decoded, message)) throw EInvalidGraphic(std::string("JPEG picture is damaged: ") + message);
    bitmap_ = std::move(decoded);
    scaled_.reset();
}

void TJPEGImage::LoadFromStream(const std::uint8_t* data, size_t size)
{
    if (size < 4) throw EInvalidGraphic("JPEG picture data is cut short in its length");
    const size_t count = size_t{data[0]} | size_t{data[1]} << 8 | size_t{data[2]} << 16 | size_t{data[3]} << 24;
    if (count > size - 4)
        throw EInvalidGraphic("JPEG picture data is cut short: " + std::to_string(size - 4) + " of " +
                              std::to_string(count) + " bytes");
    LoadFromBytes(data + 4, count);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& dest) const
{
    if (Empty() || dest.IsEmpty()) return;
    if (dest.Width() == Width() && dest.Height() == Height()) {
        bitmap_.Draw(canvas, dest);
        return;
    }
    if (!scaled_ || scaled_->Width() != dest.Width() || scaled_->Height() != dest.Height())
        scaled_ = std::make_shared<const TBitmap>(ScaleSmooth(bitmap_, dest.Width(), dest.Height()));
    scaled_->Draw(canvas, dest);
}

#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "SysUtils.h"

namespace {

// The largest picture shown: the card photograph is 600 by 607, and 8192 by 8192 already
// takes 256 MiB decoded.
constexpr unsigned MaxSide = 8192;
// Huffman coding spends at least one bit on every 8-by-8 block of a component, so its data
// holds at most 512 pixels a byte; twice that is still far beyond any real picture. Data
// this short for its declared size is damaged, and is refused before the pixels are
// allocated. Arithmetic coding has no such floor; it is rare, and MaxSide still holds.
constexpr unsigned long long MaxPixelsPerByte = 1024;
// libjpeg's own buffers: a progressive picture of MaxSide keeps 384 MiB of coefficients.
constexpr long MaxLibraryMemory = 512L << 20;

// Why a picture was not read; plain data, so that it survives the long jump.
enum class Refusal { None, Library, TooLarge, TooShort, Cmyk, OtherColours };
struct Outcome {
    Refusal refusal = Refusal::None;
    int code = 0;       // libjpeg's message code for Refusal::Library
    int parameter = 0;  // and its first parameter
    unsigned width = 0;
    unsigned height = 0;
};

// libjpeg's own handler calls exit(): every error and warning comes back here instead.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level)
{
    // A warning means damaged or cut-short data, which libjpeg would paper over with grey.
    if (level < 0) OnError(info);
}

Outcome Refuse(Refusal refusal, const jpeg_decompress_struct& info)
{
    return {refusal, 0, 0, info.image_width, info.image_height};
}

Outcome CheckHeader(const jpeg_decompress_struct& info, size_t size)
{
    if (info.image_width > MaxSide || info.image_height > MaxSide) return Refuse(Refusal::TooLarge, info);
    const unsigned long long pixels = static_cast<unsigned long long>(info.image_width) * info.image_height;
    if (!info.arith_code && pixels / MaxPixelsPerByte > size) return Refuse(Refusal::TooShort, info);
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: return {};
    case JCS_CMYK:
    case JCS_YCCK: return Refuse(Refusal::Cmyk, info);
    default: return Refuse(Refusal::OtherColours, info);
    }
}

// Plain C-style frame: nothing with a destructor lives between setjmp and longjmp. The rows
// go into pixels as they are decoded: its memory is reserved, not touched, so data cut short
// costs only the rows it held.
Outcome Decode(const std::uint8_t* data, size_t size, std::vector<std::uint32_t>& pixels, Outcome& header)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        Outcome failed{Refusal::Library, errors.pub.msg_code, errors.pub.msg_parm.i[0], info.image_width,
                       info.image_height};
        if (failed.code == JERR_IMAGE_TOO_BIG) failed.refusal = Refusal::TooLarge;
        jpeg_destroy_decompress(&info);
        return failed;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = MaxLibraryMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (const Outcome refused = CheckHeader(info, size); refused.refusal != Refusal::None) {
        jpeg_destroy_decompress(&info);
        return refused;
    }
    info.out_color_space = JCS_EXT_BGRA;  // the bitmap's own byte order
    jpeg_start_decompress(&info);
    header.width = info.output_width;
    header.height = info.output_height;
    const size_t width = info.output_width;
    try {
        pixels.reserve(width * info.output_height);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    while (info.output_scanline < info.output_height) {
        pixels.resize(pixels.size() + width);  // within what is reserved: never throws
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + pixels.size() - width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {};
}

std::string Size(const Outcome& outcome)
{
    return std::to_string(outcome.width) + " by " + std::to_string(outcome.height) + " pixels";
}

// libjpeg's own words speak of markers and tables; say what a person can act on.
std::string LibraryMessage(const Outcome& outcome)
{
    switch (outcome.code) {
    case JERR_NO_SOI: return "The data is not a JPEG picture";
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
    case JERR_INPUT_EMPTY: return "The picture data ends too soon: the picture is cut short";
    case JERR_BAD_PRECISION:
        return "The picture has " + std::to_string(outcome.parameter) +
               " bits per colour sample; this program can show only pictures with 8";
    case JERR_SOF_UNSUPPORTED:
    case JERR_NOT_COMPILED:
        return "The picture uses a kind of JPEG coding (lossless or hierarchical) that this program cannot show";
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE: return "The picture needs more memory than this program allows for one picture";
    default: return "The picture data is damaged";
    }
}

std::string Message(const Outcome& outcome)
{
    switch (outcome.refusal) {
    case Refusal::TooLarge:
        return "The picture is " + Size(outcome) + "; at most " + std::to_string(MaxSide) + " by " +
               std::to_string(MaxSide) + " can be shown";
    case Refusal::TooShort:
        return "The picture claims to be " + Size(outcome) + ", but its data is far too short for that: it is damaged";
    case Refusal::Cmyk: return "The picture uses CMYK colours, which this program cannot show";
    case Refusal::OtherColours: return "The picture stores its colours in a way this program cannot show";
    default: return LibraryMessage(outcome);
    }
}

}  // namespace

void TJPEGImage::LoadFromBytes(const std::uint8_t* data, size_t size)
{
    if (size == 0) throw EInvalidGraphic("The picture data is empty");
    std::vector<std::uint32_t> pixels;
    Outcome header;
    const Outcome outcome = Decode(data, size, pixels, header);
    if (outcome.refusal != Refusal::None) throw EInvalidGraphic(Message(outcome));
    bitmap_ = std::make_shared<const TBitmap>(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
}

void TJPEGImage::LoadFromStream(const std::uint8_t* data, size_t size)
{
    if (size < 4) throw EInvalidGraphic("The picture data is cut short in its length");
    const size_t count = size_t{data[0]} | size_t{data[1]} << 8 | size_t{data[2]} << 16 | size_t{data[3]} << 24;
    if (count > size - 4)
        throw EInvalidGraphic("The picture data is cut short: " + std::to_string(size - 4) + " of " +
                              std::to_string(count) + " bytes");
    LoadFromBytes(data + 4, count);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& dest) const { bitmap_->Draw(canvas, dest); }

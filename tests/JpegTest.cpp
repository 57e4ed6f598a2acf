/*
 * Checks that JPEG and framed picture data decode to the expected size, and that bad input raises
 * EInvalidGraphic while leaving the picture it had. Input comes from a photograph asset, from
 * libjpeg encoding a flat image in a chosen colour space, from Declaring rewriting a frame header,
 * and from BitmapFile building a small BMP in memory. Framed wraps any file the way
 * LoadFromFramedData reads it. LoadError turns a failed load into its message, which the tests
 * match by substring.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include <jpeglib.h>

#include "Jpeg.h"
#include "Picture.h"
#include "SysUtils.h"

namespace {

// A missing or unreadable file gives an empty vector, which the size check in the first test
// catches.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Photograph() { return ReadFile(SETTINGS_ASSETS "/board.jpg"); }

// Layout: one byte of name length, the name's bytes, a 32-bit byte count with its lowest byte
// first, then the file. The 5 reserved covers the length byte and the count.
std::vector<std::uint8_t> Framed(const std::string& className, const std::vector<std::uint8_t>& file)
{
    std::vector<std::uint8_t> data;
    data.reserve(5 + className.size() + file.size());
    data.push_back(static_cast<std::uint8_t>(className.size()));
    for (char c : className) data.push_back(static_cast<std::uint8_t>(c));
    const auto n = static_cast<std::uint32_t>(file.size());
    for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(n >> shift));
    data.insert(data.end(), file.begin(), file.end());
    return data;
}

// A baseline JPEG of one flat colour, made here in the colour space asked for.
std::vector<std::uint8_t> Encode(int width, int height, J_COLOR_SPACE space, int components)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard error manager ends the process on a libjpeg error, so these encoder settings
    // must stay valid.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer; it is copied into the vector and then released with
    // free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // Every sample is 100 and every row is the same, so one row buffer serves all scanlines.
    std::vector<JSAMPLE> row(static_cast<size_t>(width * components), 100);
    for (JSAMPROW line = row.data(); info.next_scanline < info.image_height;) jpeg_write_scanlines(&info, &line, 1);
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> file(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return file;
}

// The same file with its frame header saying otherwise: the coding process (the marker's
// second byte), the bits per sample, the size.
std::vector<std::uint8_t> Declaring(std::vector<std::uint8_t> file, std::uint8_t process, int bits, int width, int height)
{
    // Walks segments from just past the start marker. Each one is 0xFF, a marker byte and a
    // big-endian length that counts itself, so a length of 17 at offset 20 leads to offset 39. The
    // bound keeps offset i + 8 inside the data.
    for (size_t i = 2; i + 9 < file.size(); i += 2 + (file[i + 2] << 8 | file[i + 3])) {
        if (file[i + 1] != 0xC0) continue;
        // Only the first baseline frame header (0xC0) is rewritten; the precision byte follows the
        // length, then height and width, both big-endian.
        file[i + 1] = process;
        file[i + 4] = static_cast<std::uint8_t>(bits);
        file[i + 5] = static_cast<std::uint8_t>(height >> 8);
        file[i + 6] = static_cast<std::uint8_t>(height);
        file[i + 7] = static_cast<std::uint8_t>(width >> 8);
        file[i + 8] = static_cast<std::uint8_t>(width);
        return file;
    }
    // No baseline header was found: the test fails and the file comes back unchanged.
    ADD_FAILURE() << "no baseline frame header";
    return file;
}

// Only EInvalidGraphic is caught; any other exception still reaches the test.
std::string LoadError(const std::vector<std::uint8_t>& file)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(file.data(), file.size());
    } catch (const EInvalidGraphic& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(Jpeg, ThePhotographDecodesTo600By607)
{
    const auto file = Photograph();
    ASSERT_GT(file.size(), 1000u);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(jpeg.Width(), 600);
    EXPECT_EQ(jpeg.Height(), 607);
    EXPECT_EQ(jpeg.Palette(), 0u);
}

TEST(Jpeg, DamagedDataRaisesAndKeepsThePictureItHad)
{
    const auto file = Photograph();
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.data(), file.size());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
    };
    std::vector<std::uint8_t> truncated(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    std::vector<std::uint8_t> garbage(file.size(), 0x5A);
    std::vector<std::uint8_t> headerOnly(file.begin(), file.begin() + 20);
    std::vector<std::uint8_t> corrupted = file;
    // Inverts 100 bytes near the start of a file known to exceed 1000 bytes.
    for (size_t i = 600; i < 700; ++i) corrupted[i] ^= 0xFF;
    const Case cases[] = {{"cut in half", truncated}, {"not a JPEG", garbage}, {"header only", headerOnly},
                          {"scrambled tables", corrupted}, {"one byte", {0xFF}}};
    for (const Case& c : cases) {
        EXPECT_THROW(jpeg.LoadFromBytes(c.data.data(), c.data.size()), EInvalidGraphic) << c.what;
        // Each failed load is checked against the 600-pixel width from the first, successful load.
        EXPECT_EQ(jpeg.Width(), 600) << c.what;
    }
    EXPECT_THROW(jpeg.LoadFromBytes(nullptr, 0), EInvalidGraphic);
}

TEST(Picture, ReadsFramedJpegData)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromFramedData(Framed("TJPEGImage", Photograph()));
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 607);
    EXPECT_STREQ(picture.Graphic()->ClassName(), "TJPEGImage");
    // One successful load raises OnChange exactly once.
    EXPECT_EQ(changes, 1);
}

TEST(Picture, BadFramingIsAClearErrorAndKeepsTheOldGraphic)
{
    TPicture picture;
    picture.LoadFromFramedData(Framed("TJPEGImage", Photograph()));
    auto shortCount = Framed("TJPEGImage", Photograph());
    shortCount.resize(shortCount.size() - 10);
    // In order: no data, a name length of 10 with only two bytes after it, an unknown class, a
    // full name followed by one byte of count, and a count 10 bytes larger than the data.
    const std::vector<std::uint8_t> cases[] = {{},
                                               {10, 'T', 'J'},
                                               Framed("TMetafile", {1, 2, 3}),
                                               {10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e', 1},
                                               shortCount};
    for (const auto& data : cases) EXPECT_THROW(picture.LoadFromFramedData(data), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 600);
    try {
        picture.LoadFromFramedData(Framed("TMetafile", {1}));
        ADD_FAILURE() << "an unknown picture class was read";
    } catch (const EInvalidGraphic& e) {
        // The error must name the class it could not read.
        EXPECT_NE(std::string(e.what()).find("TMetafile"), std::string::npos);
    }
}

namespace {

// Writes the lowest byte first, as bitmap files store numbers.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A bitmap file of 3 by 2 pixels: red, lime, blue above white, black, red. With 8 bits the
// pixels go through a palette of those four colours.
std::vector<std::uint8_t> BitmapFile(int bits, bool topDown)
{
    // Stored lowest byte first, each colour lands as blue, green, red, which is the order bitmap
    // files use.
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};  // 0xRRGGBB
    const int rows[2][3] = {{0, 1, 2}, {3, 4, 0}};
    const int paletteSize = bits == 8 ? 5 * 4 : 0;
    // Rows are padded to a multiple of four bytes: 8 bits gives (3 + 3) / 4 * 4 = 4, and 24 bits
    // gives (9 + 3) / 4 * 4 = 12.
    const int stride = (3 * bits / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> file{'B', 'M'};
    Put(file, 14 + 40 + paletteSize + 2 * stride, 4);
    Put(file, 0, 4);
    Put(file, 14 + 40 + paletteSize, 4);
    Put(file, 40, 4);
    Put(file, 3, 4);
    // A negative height marks rows stored top row first; the cast keeps the two's-complement bits.
    Put(file, static_cast<std::uint32_t>(topDown ? -2 : 2), 4);
    Put(file, 1, 2);
    Put(file, bits, 2);
    // The six remaining header fields are zero, except the fifth, which holds the colours used (5)
    // when a palette follows.
    for (int i = 0; i < 6; ++i) Put(file, i == 4 && bits == 8 ? 5 : 0, 4);
    if (bits == 8)
        for (std::uint32_t c : colours) Put(file, c, 4);
    for (int r = 0; r < 2; ++r) {
        // A bottom-up file stores the lower row first, so the row order is flipped.
        const int* row = rows[topDown ? r : 1 - r];
        const size_t start = file.size();
        for (int x = 0; x < 3; ++x)
            if (bits == 8)
                file.push_back(static_cast<std::uint8_t>(row[x]));
            else
                Put(file, colours[row[x]], 3);
        // Pads each row with zeros up to the stride.
        file.resize(start + static_cast<size_t>(stride), 0);
    }
    return file;
}

}  // namespace

TEST(Picture, ReadsFramedBitmapsAndRefusesDamagedOnes)
{
    for (const auto& [bits, topDown] : {std::pair{8, false}, std::pair{24, false}, std::pair{24, true}}) {
        TPicture picture;
        picture.LoadFromFramedData(Framed("TBitmap", BitmapFile(bits, topDown)));
        const auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic());
        ASSERT_NE(bitmap, nullptr);
        const std::vector<TColor> pixels{bitmap->Pixel(0, 0), bitmap->Pixel(1, 0), bitmap->Pixel(2, 0),
                                         bitmap->Pixel(0, 1), bitmap->Pixel(1, 1), bitmap->Pixel(2, 1)};
        EXPECT_EQ(pixels, (std::vector<TColor>{clRed, clLime, clBlue, clWhite, clBlack, clRed})) << bits << " bits";
    }
    TPicture picture;
    picture.LoadFromFramedData(Framed("TJPEGImage", Photograph()));
    auto cut = BitmapFile(24, false);
    cut.resize(cut.size() - 4);
    auto compressed = BitmapFile(8, false);
    // Offset 16 in the info header is the compression field, so the 8-bit file now claims
    // compressed pixels.
    compressed[14 + 16] = 1;
    auto sixteenBits = BitmapFile(24, false);
    // Offset 14 is the bits-per-pixel field.
    sixteenBits[14 + 14] = 16;
    auto huge = BitmapFile(24, false);
    huge[14 + 6] = 0x01;  // 65539 pixels wide
    const std::vector<std::uint8_t> cases[] = {Framed("TBitmap", cut), Framed("TBitmap", compressed),
                                               Framed("TBitmap", sixteenBits), Framed("TBitmap", huge),
                                               Framed("TBitmap", {'B', 'M', 0}), Framed("TBitmap", {})};
    for (const auto& data : cases) EXPECT_THROW(picture.LoadFromFramedData(data), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 600) << "the picture it had";
}

TEST(Jpeg, RandomDamageIsAlwaysAnErrorOrAPicture)
{
    const auto file = Photograph();
    // A fixed seed makes every round repeat the same damage.
    std::mt19937 random(4408);
    for (int round = 0; round < 60; ++round) {
        auto damaged = file;
        // Writes from 1 to 8 random bytes, more in later rounds, and every third round also cuts
        // the data to a random length below its size, possibly zero.
        for (int e = 0; e < 1 + round % 8; ++e) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        if (round % 3 == 0) damaged.resize(random() % damaged.size());
        TJPEGImage jpeg;
        try {
            jpeg.LoadFromBytes(damaged.data(), damaged.size());
            EXPECT_GT(jpeg.Width(), 0);
        } catch (const EInvalidGraphic&) {
            // A fresh image that fails to load keeps its zero width.
            EXPECT_EQ(jpeg.Width(), 0);
        }
    }
}

TEST(Jpeg, PicturesItCannotShowAreNamedForWhatIsWrong)
{
    // A small greyscale file is the base for the header rewrites, which change only the declared
    // values.
    const auto grey = Encode(16, 16, JCS_GRAYSCALE, 1);
    const auto photo = Photograph();
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* message;
    } cases[] = {
        {"CMYK", Encode(16, 16, JCS_CMYK, 4), "The picture uses CMYK colours, which this program cannot show"},
        {"12 bits", Declaring(grey, 0xC0, 12, 16, 16),
         "The picture has 12 bits per colour sample; this program can show only pictures with 8"},
        {"16 bits", Declaring(grey, 0xC0, 16, 16, 16), "The picture has 16 bits per colour sample"},
        {"lossless", Declaring(grey, 0xC3, 8, 16, 16), "a kind of JPEG coding (lossless or hierarchical)"},
        {"too large", Declaring(grey, 0xC0, 8, 16384, 16384),
         "The picture is 16384 by 16384 pixels; at most 8192 by 8192 can be shown"},
        {"one too wide", Declaring(grey, 0xC0, 8, 8193, 16), "The picture is 8193 by 16 pixels; at most"},
        {"not a JPEG", std::vector<std::uint8_t>(500, 0x5A), "The data is not a JPEG picture"},
        {"cut short", {photo.begin(), photo.begin() + 5000}, "The picture data ends too soon"},
    };
    // LoadError runs a second time only to show the full message when a case fails.
    for (const auto& c : cases) EXPECT_NE(LoadError(c.file).find(c.message), std::string::npos) << c.what << ": " << LoadError(c.file);
}

// A few hundred bytes cannot hold 64 million pixels: refused before the pixels are allocated.
TEST(Jpeg, DataFarTooShortForItsDeclaredSizeIsRefusedUpFront)
{
    const auto small = Encode(16, 16, JCS_RGB, 3);
    // 8000 by 8000 is within the 8192 size limit, so this refusal comes from the data length and
    // not the dimensions.
    EXPECT_EQ(LoadError(Declaring(small, 0xC0, 8, 8000, 8000)),
              "The picture claims to be 8000 by 8000 pixels, but its data is far too short for that: it is damaged");
    EXPECT_EQ(LoadError(Encode(1024, 1024, JCS_RGB, 3)), "no error") << "a real flat picture is far above the limit";
}

TEST(Picture, CopiesShareTheDecodedPixels)
{
    TPicture picture;
    picture.LoadFromFramedData(Framed("TJPEGImage", Photograph()));
    TPicture copy;
    copy.Assign(picture);
    const auto& original = static_cast<const TJPEGImage&>(*picture.Graphic()).Bitmap();
    const auto& shared = static_cast<const TJPEGImage&>(*copy.Graphic()).Bitmap();
    // Equal first scan line pointers show the copy uses the same pixel memory rather than a fresh
    // decode.
    EXPECT_EQ(shared.ScanLine(0), original.ScanLine(0));
    picture.LoadFromFramedData(Framed("TJPEGImage", Encode(16, 16, JCS_GRAYSCALE, 1)));
    // Loading new data into the original leaves the copy with the photograph's pixels.
    EXPECT_EQ(copy.Width(), 600) << "the copy keeps the picture when the original loads another";
    EXPECT_EQ(picture.Width(), 16);
}

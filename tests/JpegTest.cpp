#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "Jpeg.h"
#include "Picture.h"
#include "SysUtils.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Photograph() { return ReadFile(SETTINGS_ASSETS "/board.jpg"); }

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
    for (size_t i = 600; i < 700; ++i) corrupted[i] ^= 0xFF;
    const Case cases[] = {{"cut in half", truncated}, {"not a JPEG", garbage}, {"header only", headerOnly},
                          {"scrambled tables", corrupted}, {"one byte", {0xFF}}};
    for (const Case& c : cases) {
        EXPECT_THROW(jpeg.LoadFromBytes(c.data.data(), c.data.size()), EInvalidGraphic) << c.what;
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
    EXPECT_EQ(changes, 1);
}

TEST(Picture, BadFramingIsAClearErrorAndKeepsTheOldGraphic)
{
    TPicture picture;
    picture.LoadFromFramedData(Framed("TJPEGImage", Photograph()));
    auto shortCount = Framed("TJPEGImage", Photograph());
    shortCount.resize(shortCount.size() - 10);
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
        EXPECT_NE(std::string(e.what()).find("TMetafile"), std::string::npos);
    }
}

TEST(Jpeg, RandomDamageIsAlwaysAnErrorOrAPicture)
{
    const auto file = Photograph();
    std::mt19937 random(4408);
    for (int round = 0; round < 60; ++round) {
        auto damaged = file;
        for (int e = 0; e < 1 + round % 8; ++e) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        if (round % 3 == 0) damaged.resize(random() % damaged.size());
        TJPEGImage jpeg;
        try {
            jpeg.LoadFromBytes(damaged.data(), damaged.size());
            EXPECT_GT(jpeg.Width(), 0);
        } catch (const EInvalidGraphic&) {
            EXPECT_EQ(jpeg.Width(), 0);
        }
    }
}

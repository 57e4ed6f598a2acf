#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Bitmap.h"

class TJPEGImage : public TGraphic {
public:
    SETTINGS_CLASS(TJPEGImage)
    int Width() const override { return bitmap_->Width(); }
    int Height() const override { return bitmap_->Height(); }
    void Draw(TCanvas& canvas, const TRect& dest) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

    // Decodes a whole JPEG file; raises EInvalidGraphic, saying what is wrong, for damaged or
    // cut-short data and for pictures it cannot show, and then keeps the picture it had.
    void LoadFromBytes(const std::uint8_t* data, size_t size);
    // The classic stream form: a 4-byte little-endian byte count, then the file.
    void LoadFromStream(const std::uint8_t* data, size_t size);
    const TBitmap& Bitmap() const { return *bitmap_; }

private:
    // Never changed once decoded, so copies share it: a large photograph is held once.
    std::shared_ptr<const TBitmap> bitmap_ = std::make_shared<const TBitmap>();
};

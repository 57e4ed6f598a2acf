#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Graphics.h"

class TPicture : public TObject {
public:
    SETTINGS_CLASS(TPicture)
    TNotifyEvent OnChange;

    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    void Assign(const TPicture& source);  // a copy of the source's graphic
    // The classic framing: a length byte, the graphic's class name, then the graphic's own data.
    // Raises EInvalidGraphic and keeps the old graphic when the data cannot be read.
    void LoadFromFramedData(const std::vector<std::uint8_t>& data);

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

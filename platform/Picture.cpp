#include "Picture.h"

#include <string>

#include "Excerpt.h"
#include "Jpeg.h"
#include "SysUtils.h"

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    if (&source == this) return;
    SetGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}

void TPicture::LoadFromFramedData(const std::vector<std::uint8_t>& data)
{
    if (data.empty()) throw EInvalidGraphic("The picture data is empty");
    const size_t nameLength = data[0];
    if (data.size() < 1 + nameLength) throw EInvalidGraphic("The picture data is cut short in its class name");
    const std::string className(data.begin() + 1, data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
    const std::uint8_t* body = data.data() + 1 + nameLength;
    const size_t bodySize = data.size() - 1 - nameLength;
    if (className == "TJPEGImage") {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromStream(body, bodySize);
        SetGraphic(std::move(jpeg));
        return;
    }
    throw EInvalidGraphic("The picture is of a kind (\"" + Excerpt(className) +
                          "\") this program cannot show; it shows JPEG pictures only");
}

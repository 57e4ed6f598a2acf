#include "SetupCtrls.h"

#include "PlatformClasses.h"

namespace {

void RegisterBoardImage()
{
    TPublished<TBoardImage> p("TBoardImage", "TCustomPanel");
    PublishControlBasics(p)
        .Ref<TMainMenu>("Menu", &TBoardImage::SetMenu)
        .Bool("CenterOnForm", &TBoardImage::SetCenterOnForm)
        .Bool("Scale", &TBoardImage::SetScale)
        .Bool("AutoSize", &TBoardImage::SetAutoSize)
        .Bool("Center", &TBoardImage::SetCenter)
        .Bool("Stretch", &TBoardImage::SetStretch)
        .Bool("Transparent", &TBoardImage::SetTransparent)
        .Custom("Picture.Data", [](TBoardImage& image, const TLayoutValue& v, TReadContext&) {
            TPicture picture;
            picture.LoadFromFramedData(v.AsBytes());
            image.SetPicture(picture);
        });
}

}  // namespace

void RegisterSetupCtrls()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlatformClasses();
    RegisterBoardImage();
}

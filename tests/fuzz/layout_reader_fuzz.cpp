// Any bytes as the stored layout of a small form with the card's kinds of components (a
// board image with its photograph, circles, panels, jumpers, standard controls, a menu):
// either the form is read and paints, or an EReadError with a short, printable message
// says why not. Nothing else may come out, and nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AbortOnMessageBox.h"
#include "Application.h"
#include "LayoutReader.h"
#include "PlatformClasses.h"
#include "Services.h"
#include "SetupCtrls.h"

namespace {

class TFuzzForm : public TForm {
public:
    SETTINGS_CLASS(TFuzzForm)
    explicit TFuzzForm(TComponent* owner) : TForm(owner)
    {
        PublishField("Image", Image);
        PublishField("Menu1", Menu1);
        // The card form's handler names, so that its layout reads here too.
        for (const char* name : {"Clicked", "Changed", "Created", "FormCreate", "BaseEditChange", "IRQBoxChange", "Exit2Click",
                                 "FilterCheckClick", "Howtousethisprogram1Click", "IRQJumperClick",
                                 "TechnicalSupport1Click", "TwoJumperClick", "BasePanelEnter", "FilterPanelEnter",
                                 "IRQPanelEnter"})
            RegisterHandler(name, TNotifyEvent(this, &TFuzzForm::Notified));
        for (const char* name : {"KeyPressed", "BaseEditKeyPress"})
            RegisterHandler(name, TKeyPressEvent(this, &TFuzzForm::KeyPressed));
    }
    void Notified(TObject*) {}
    void KeyPressed(TObject*, char&) {}

    TBoardImage* Image = nullptr;
    TMainMenu* Menu1 = nullptr;
};

void CheckMessage(const std::string& text)
{
    if (text.size() > 400) std::abort();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseOffscreenDisplay(1024, 768);
    Application->Initialize();
    AbortOnMessageBox();
    RegisterSetupCtrls();
    TPublished<TFuzzForm>("TFuzzForm", "TForm");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto* form = new TFuzzForm(nullptr);
    try {
        ReadLayoutText(*form, {reinterpret_cast<const char*>(data), size});
        TBitmap bitmap;
        form->PaintTo(bitmap);
    } catch (const EReadError& error) {
        CheckMessage(error.what());
    }
    TComponent::Free(form);
    Application->ProcessMessages();
    return 0;
}

#include "template.h"

#include "ClassRegistry.h"

namespace {

void RegisterCardForm()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSetupCtrls();
    TPublished<TMainForm>("TMainForm", "TForm");
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    RegisterCardForm();
    PublishField("MainMenu1", MainMenu1);
    PublishField("File1", File1);
    PublishField("Help1", Help1);
    PublishField("Howtousethisprogram1", Howtousethisprogram1);
    PublishField("Exit2", Exit2);
    PublishField("TechnicalSupport1", TechnicalSupport1);
    PublishField("BoardImage1", BoardImage1);
    RegisterHandler("Exit2Click", TNotifyEvent(this, &TMainForm::Exit2Click));
    LoadLayout();
}

void TMainForm::Exit2Click(TObject*) { Close(); }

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
    PublishField("FilterPanel", FilterPanel);
    PublishField("FilterHighlight", FilterHighlight);
    PublishField("BasePanel", BasePanel);
    PublishField("IRQPanel", IRQPanel);
    PublishField("BaseHighlight", BaseHighlight);
    PublishField("IRQHighlight", IRQHighlight);
    for (auto [name, field] : {std::pair{"FJ0", &FJ0}, {"FJ1", &FJ1}, {"FJ2", &FJ2}, {"FJ3", &FJ3}, {"FJ4", &FJ4},
                               {"FJ5", &FJ5}, {"FJ6", &FJ6}, {"FJ7", &FJ7}, {"IRQ0", &IRQ0}, {"IRQ1", &IRQ1},
                               {"IRQ2", &IRQ2}, {"IRQ3", &IRQ3}, {"IRQ4", &IRQ4}, {"IRQ5", &IRQ5}, {"IRQ6", &IRQ6},
                               {"IRQ7", &IRQ7}, {"IRQ8", &IRQ8}, {"IRQ9", &IRQ9}, {"IRQ10", &IRQ10}})
        PublishField(name, *field);
    PublishField("UpgradePanel", UpgradePanel);
    PublishField("WarningHighlight", WarningHighlight);
    PublishField("BoardHighlight1", BoardHighlight1);
    PublishField("BoardHighlight2", BoardHighlight2);
    PublishField("BoardHighlight3", BoardHighlight3);
    RegisterHandler("Exit2Click", TNotifyEvent(this, &TMainForm::Exit2Click));
    LoadLayout();
}

void TMainForm::Exit2Click(TObject*) { Close(); }

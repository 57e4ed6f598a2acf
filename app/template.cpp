/*
 * Builds the card form. The constructor registers the form's classes once per process, gives each
 * member field and handler to the layout machinery under its name, loads the stored layout, and
 * then names the board and the jumpers for assistive tools. NameForAccessibility dereferences
 * SetSup, the FJ jumpers, the IRQ jumpers and IRQBox, which stay null until the layout has been
 * loaded, so it has to run after LoadLayout. The menu handlers show the supporter's dialogs once
 * they exist. FormCreate hands the supporter the application's first idle moment.
 */
#include "template.h"

#include "Application.h"
#include "ClassRegistry.h"

namespace {

void RegisterCardForm()
{
    // The flag is static, so only the first card form constructed in the process registers the
    // classes. Later forms go straight on to binding their own fields.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSetupCtrls();
    // Registers TMainForm under its name with TForm as its base, after the setup controls have
    // been registered.
    TPublished<TMainForm>("TMainForm", "TForm");
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    RegisterCardForm();
    PublishFields();
    RegisterHandlers();
    // Comes after the fields and handlers have been passed on, and before the accessibility names,
    // which read controls that only the layout fills in.
    LoadLayout();
    NameForAccessibility();
}

void TMainForm::NameForAccessibility()
{
    // The board's name is the card name, then the series suffix, then " card".
    BoardImage1->SetAccessibleName(SetSup->CardName() + SetSup->SeriesSuffix() + " card");
    // A filter jumper goes by its filter's number, as the labels at both ends of the row show.
    const std::pair<TTwoJumper*, int> filters[] = {{FJ0, 0}, {FJ1, 1}, {FJ2, 2}, {FJ3, 3},
                                                   {FJ4, 4}, {FJ5, 5}, {FJ6, 6}, {FJ7, 7}};
    for (auto [jumper, k] : filters) jumper->SetAccessibleName("F " + std::to_string(k));
    // An IRQ jumper goes by the level of its item in the box: IRQ0 stands for "IRQ2".
    TTwoJumper* const irqs[] = {IRQ0, IRQ1, IRQ2, IRQ3, IRQ4, IRQ5, IRQ6, IRQ7, IRQ8, IRQ9, IRQ10};
    for (size_t k = 0; k < std::size(irqs); ++k) {
        // Item k+1 goes with IRQk, because item 0 is the entry for which IRQBoxChange closes no
        // jumper. The box therefore needs at least twelve items.
        const std::string& item = IRQBox->Items()[static_cast<int>(k) + 1];
        // Inserts a blank after an "IRQ" prefix, so "IRQ2" becomes "IRQ 2". An item without that
        // prefix is used as it stands.
        irqs[k]->SetAccessibleName(item.starts_with("IRQ") ? "IRQ " + item.substr(3) : item);
    }
}

// Each loop holds fields of a single type, because a braced list of pairs needs one pointer type.
// Dereferencing the pointer-to-field gives PublishField the same member lvalue that a single call
// would.
void TMainForm::PublishFields()
{
    PublishField("MainMenu1", MainMenu1);
    for (auto [name, field] : {std::pair{"File1", &File1}, {"Help1", &Help1}, {"Howtousethisprogram1", &Howtousethisprogram1},
                               {"Exit2", &Exit2}, {"TechnicalSupport1", &TechnicalSupport1}})
        PublishField(name, *field);
    PublishField("BoardImage1", BoardImage1);
    for (auto [name, field] : {std::pair{"FilterPanel", &FilterPanel}, {"BasePanel", &BasePanel}, {"IRQPanel", &IRQPanel},
                               {"UpgradePanel", &UpgradePanel}})
        PublishField(name, *field);
    for (auto [name, field] : {std::pair{"BaseHighlight", &BaseHighlight}, {"IRQHighlight", &IRQHighlight},
                               {"FilterHighlight", &FilterHighlight}, {"WarningHighlight", &WarningHighlight},
                               {"BoardHighlight1", &BoardHighlight1}, {"BoardHighlight2", &BoardHighlight2},
                               {"BoardHighlight3", &BoardHighlight3}})
        PublishField(name, *field);
    PublishField("BaseEdit", BaseEdit);
    PublishField("SetSup", SetSup);
    PublishField("IRQBox", IRQBox);
    for (auto [name, field] : {std::pair{"Label1", &Label1}, {"Label2", &Label2}, {"Label3", &Label3}, {"Label4", &Label4},
                               {"Label5", &Label5}, {"Label6", &Label6}, {"Label7", &Label7}, {"Label13", &Label13},
                               {"Label32", &Label32}, {"Label33", &Label33}, {"Label34", &Label34}, {"Label35", &Label35},
                               {"Label36", &Label36}, {"Label37", &Label37}})
        PublishField(name, *field);
    for (auto [name, field] : {std::pair{"FilterCheck0", &FilterCheck0}, {"FilterCheck1", &FilterCheck1},
                               {"FilterCheck2", &FilterCheck2}, {"FilterCheck3", &FilterCheck3},
                               {"FilterCheck4", &FilterCheck4}, {"FilterCheck5", &FilterCheck5},
                               {"FilterCheck6", &FilterCheck6}, {"FilterCheck7", &FilterCheck7}})
        PublishField(name, *field);
    for (auto [name, field] : {std::pair{"FJ0", &FJ0}, {"FJ1", &FJ1}, {"FJ2", &FJ2}, {"FJ3", &FJ3}, {"FJ4", &FJ4},
                               {"FJ5", &FJ5}, {"FJ6", &FJ6}, {"FJ7", &FJ7}, {"IRQ0", &IRQ0}, {"IRQ1", &IRQ1},
                               {"IRQ2", &IRQ2}, {"IRQ3", &IRQ3}, {"IRQ4", &IRQ4}, {"IRQ5", &IRQ5}, {"IRQ6", &IRQ6},
                               {"IRQ7", &IRQ7}, {"IRQ8", &IRQ8}, {"IRQ9", &IRQ9}, {"IRQ10", &IRQ10}})
        PublishField(name, *field);
}

// Each handler is registered under its own method name. AddressJumperClick is not registered here,
// because BasePanelEnter attaches it directly to the jumpers it creates.
void TMainForm::RegisterHandlers()
{
    RegisterHandler("Howtousethisprogram1Click", TNotifyEvent(this, &TMainForm::Howtousethisprogram1Click));
    RegisterHandler("DisplayClick", TNotifyEvent(this, &TMainForm::DisplayClick));
    RegisterHandler("Exit2Click", TNotifyEvent(this, &TMainForm::Exit2Click));
    RegisterHandler("TechnicalSupport1Click", TNotifyEvent(this, &TMainForm::TechnicalSupport1Click));
    RegisterHandler("FormCreate", TNotifyEvent(this, &TMainForm::FormCreate));
    RegisterHandler("FilterPanelEnter", TNotifyEvent(this, &TMainForm::FilterPanelEnter));
    // This is the only handler with the key-press signature: it can rewrite or cancel the key
    // through its reference.
    RegisterHandler("BaseEditKeyPress", TKeyPressEvent(this, &TMainForm::BaseEditKeyPress));
    RegisterHandler("IRQPanelEnter", TNotifyEvent(this, &TMainForm::IRQPanelEnter));
    RegisterHandler("IRQJumperClick", TNotifyEvent(this, &TMainForm::IRQJumperClick));
    RegisterHandler("IRQBoxChange", TNotifyEvent(this, &TMainForm::IRQBoxChange));
    RegisterHandler("FilterCheckClick", TNotifyEvent(this, &TMainForm::FilterCheckClick));
    RegisterHandler("TwoJumperClick", TNotifyEvent(this, &TMainForm::TwoJumperClick));
    RegisterHandler("BasePanelEnter", TNotifyEvent(this, &TMainForm::BasePanelEnter));
    RegisterHandler("BaseEditChange", TNotifyEvent(this, &TMainForm::BaseEditChange));
}

void TMainForm::Exit2Click(TObject*) { Close(); }

// Makes the supporter's FirstIdle the application's idle handler, so that work waits until the
// message loop goes idle after the form is created.
void TMainForm::FormCreate(TObject*) { Application->OnIdle = TIdleEvent(SetSup, &TSetupSupporter::FirstIdle); }

// Before the supporter has built the dialogs there is nothing to show.
void TMainForm::Howtousethisprogram1Click(TObject*)
{
    if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

void TMainForm::DisplayClick(TObject*)
{
    // Each of HelpForm, TechForm and PCIForm is called twice, once to test and once to show, so it
    // must return the same form both times.
    if (SetSup->PCIForm()) SetSup->PCIForm()->SetVisible(true);
}

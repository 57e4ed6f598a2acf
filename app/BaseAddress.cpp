// The base-address panel: the typed address and the eight address jumpers agree.
#include <algorithm>

#include "AddressText.h"
#include "template.h"

void TMainForm::BaseEditKeyPress(TObject*, char& key)
{
    if (key == 8 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F')) return;
    if (key >= 'a' && key <= 'f')
        key = static_cast<char>(key - 'a' + 'A');
    else
        key = 0;
}

void TMainForm::BaseEditChange(TObject*)
{
    // Text that does not parse stands as it is; the jumpers keep the last accepted address.
    const std::optional<std::int32_t> parsed = ParseAddressText(BaseEdit->Text());
    if (!parsed) return;
    const int value = std::clamp<int>(*parsed, 0, HighestAddress);
    const std::string text = AddressText(value);
    // The rewrite runs this handler again, which finds the text already formatted.
    if (BaseEdit->Text() != text) BaseEdit->SetText(text);
    for (int bit = 9; bit >= 2; --bit)
        if (TTwoJumper* jumper = AddressJumpers[static_cast<size_t>(bit - 2)]) jumper->SetClosed(((value >> bit) & 1) == 0);
}

void TMainForm::BasePanelEnter(TObject*)
{
    if (AddressJumpers[0]) return;
    for (int n = 2; n <= 9; ++n) {
        auto* jumper = new TTwoJumper(this);
        AddressJumpers[static_cast<size_t>(n - 2)] = jumper;
        jumper->SetOrientation(otLeft);
        jumper->SetHeight(34);
        jumper->SetWidth(18);
        jumper->SetTag(n);
        // 17 apart but 18 wide: neighbours overlap by a pixel, as on the card.
        jumper->SetLeft(17 * n - 16);
        jumper->SetTop(79);
        jumper->SetParent(BasePanel);
        jumper->SetClosed(n <= 7);
        jumper->OnClick = TNotifyEvent(this, &TMainForm::AddressJumperClick);

        // In this order the label shrinks to a blank's width first, so the caption breaks into
        // two centred lines: "A" over the bit number.
        auto* label = new TLabel(this);
        AddressLabels[static_cast<size_t>(n - 2)] = label;
        label->SetAutoSize(true);
        label->SetWordWrap(true);
        label->SetAlignment(taCenter);
        label->SetLeft(17 * n - 11);
        label->SetTop(48);
        label->SetCaption("A " + std::to_string(n));
        label->SetParent(BasePanel);
        jumper->SetAccessibleName(label->Caption());
    }
}

void TMainForm::AddressJumperClick(TObject*)
{
    // Rebuilt from the jumpers alone: the two lowest bits of a typed address go.
    int sum = 0;
    for (const TTwoJumper* jumper : AddressJumpers)
        if (jumper && !jumper->Closed()) sum += 1 << jumper->Tag();
    BaseEdit->SetText(AddressText(sum));
    BaseEdit->SetSelStart(0);
    BaseEdit->SetSelLength(3);
}

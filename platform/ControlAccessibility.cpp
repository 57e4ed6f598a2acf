// What a control tells the desktop's assistive tools, before any toolkit is involved.
#include "Accessibility.h"
#include "WinControl.h"

namespace {

// The one receiver of accessibility changes for the whole program; while it is null, changes are
// dropped.
TAccessibleListener listener = nullptr;

}  // namespace

void SetAccessibleListener(TAccessibleListener value) { listener = value; }

void AccessibleChanged(TControl* control, TAccessibleChange change)
{
    if (listener) listener(control, change);
}

// A lone & is dropped and && becomes one &: "&Save && E&xit" gives "Save & Exit"; a trailing &
// vanishes.
std::string StripMnemonic(const std::string& caption)
{
    std::string name;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            name += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            name += '&';
            ++i;
        }
    }
    return name;
}

std::string TControl::AccessibleName() const
{
    // A name that was set wins over any caption; setting it to empty returns to the caption.
    return accessibleName_.empty() ? StripMnemonic(caption_) : accessibleName_;
}

void TControl::SetAccessibleName(const std::string& value)
{
    if (value == accessibleName_) return;
    accessibleName_ = value;
    AccessibleChanged(this, acName);
}

TAccessibleState TControl::AccessibleState() const
{
    TAccessibleState state;
    if (!Showing()) state.Include(asInvisible);
    if (!enabled_) state.Include(asUnavailable);
    // Focus states come only from windowed controls; a graphic control is never reported
    // focusable.
    if (const auto* window = dynamic_cast<const TWinControl*>(this)) {
        if (window->TabStop()) state.Include(asFocusable);
        if (window->Focused()) state.Include(asFocused);
    }
    return state;
}

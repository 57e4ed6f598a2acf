#pragma once

#include <cstdint>
#include <string>

#include "Types.h"

class TControl;

// What a control is to the desktop's assistive tools (screen readers and the like).
enum TAccessibleRole : std::uint8_t { arPane, arClient, arLabel, arImage, arButton, arCheckBox, arStatusBar };

enum TAccessibleStateKind : std::uint8_t { asInvisible, asUnavailable, asFocusable, asFocused, asCheckable, asChecked };
using TAccessibleState = TSet<TAccessibleStateKind>;

// What assistive tools are told when a control changes: acState is its checked state.
enum TAccessibleChange : std::uint8_t { acState, acEnabled, acName, acText, acShown, acHidden, acGone };

// Tells the assistive tools that listen, if any: nothing is built for them while none does.
void AccessibleChanged(TControl* control, TAccessibleChange change);
// The toolkit's side, which builds what the tools read on demand.
using TAccessibleListener = void (*)(TControl* control, TAccessibleChange change);
void SetAccessibleListener(TAccessibleListener listener);

// A caption as a name is spoken: each "&" that marks a mnemonic dropped, "&&" read as "&".
std::string StripMnemonic(const std::string& caption);

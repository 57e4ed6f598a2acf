#pragma once

// The board view components and the setup supporter.
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "SupportDialogs.h"
#include "TwoJumper.h"

// Makes the classes of this unit known to the layout reader; safe to call again.
void RegisterSetupCtrls();

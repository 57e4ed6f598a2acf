#pragma once

// The board view components and the setup supporter.
#include "BoardImage.h"

// Makes the classes of this unit known to the layout reader; safe to call again.
void RegisterSetupCtrls();

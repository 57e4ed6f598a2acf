#include <gtest/gtest.h>

#include "Application.h"
#include "ErrorBoxes.h"
#include "Services.h"

// One application on Qt's offscreen display for the whole test binary.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    UseOffscreenDisplay(1024, 768);
    Application->Initialize();
    FailTestsOnMessageBoxes();
    const int result = RUN_ALL_TESTS();
    Application->Finalize();
    return result;
}

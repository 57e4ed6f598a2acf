#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "Application.h"
#include "SysUtils.h"

// The harness's own promise: an error box that no test answers fails the test at once and
// names it, where it would otherwise wait for CTest's time-out.
TEST(ErrorBox, FailsTheTestThatRaisedIt)
{
    EXPECT_NONFATAL_FAILURE(Guarded([] { throw EReadError("the layout is damaged"); }),
                            "A message box in ErrorBox.FailsTheTestThatRaisedIt: Settings: the layout is damaged");
}

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Testing.h"

// A message box that no test answers fails the test that raised it there and then, naming
// it, instead of waiting for an answer that never comes.
inline void FailTestsOnMessageBoxes()
{
    FailOnMessageBox([](const std::string& box) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        ADD_FAILURE() << "A message box in " << (test ? std::string(test->test_suite_name()) + "." + test->name() : "no test")
                      << ": " << box;
    });
}

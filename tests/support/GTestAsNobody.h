#pragma once
// The GoogleTest case that runs now, run again as nobody (see Unprivileged.h).
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrelo::testing {

inline std::string GTestCaseAgainAsNobody()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return RunAgainAsNobody({"--gtest_filter=" + name}, [&name](const std::string& said) {
        return said.find("[       OK ] " + name + " (") != std::string::npos;
    });
}

} // namespace tavrelo::testing

#pragma once
// The Qt Test case (function and row) that runs now, run again as nobody (see
// Unprivileged.h).
#include "Unprivileged.h"

#include <QtTest>

#include <string>

namespace tavrelo::testing {

inline std::string QtCaseAgainAsNobody()
{
    const std::string function = QTest::currentTestFunction();
    const std::string tag = QTest::currentDataTag() ? QTest::currentDataTag() : "";
    const std::string passed = "::" + function + "(" + tag + ")\n";
    return RunAgainAsNobody({tag.empty() ? function : function + ":" + tag}, [&passed](const std::string& said) {
        // "PASS   : Class::function(tag)" on a line of its own
        for (size_t at = said.find("\nPASS   : "); at != std::string::npos; at = said.find("\nPASS   : ", at + 1)) {
            const size_t end = said.find('\n', at + 1);
            if (end != std::string::npos && end - at >= passed.size() &&
                said.compare(end + 1 - passed.size(), passed.size(), passed) == 0)
                return true;
        }
        return false;
    });
}

} // namespace tavrelo::testing

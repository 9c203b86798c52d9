#pragma once
// How the KOF writers fill a name or code field: point-number conversion and the
// 10-character cut for names, the last-dash split and the 8-character cut for codes.
// What the cuts take off is counted for the warning after the run (CutNames).
#include "conversion/CutNames.h"
#include "conversion/KofOptions.h"
#include "conversion/KofPointNumbers.h"

#include <cstdint>
#include <string>

namespace tavrelo {

class KofFieldRules {
public:
    KofFieldRules(const KofOptions& options, const KofPointTable& table) : m_options(options), m_table(table) {}

    // The line of the file the names and codes that follow come from, for the warning.
    void atLine(int64_t line) { m_line = line; }

    // A point or station name: converted when point-number conversion is 1, then cut
    // to its first 10 characters.
    std::string pointName(const std::string& name);

    // A backsight name, neither converted nor cut but by its 11 columns.
    std::string backsightName(const std::string& name);

    // A code that code conversion may split (side shots and coordinate records): with
    // the conversion at 1 the part after the last "-" goes to tail; cut to 8 characters.
    std::string splitCode(const std::string& code, std::string& tail);

    // A code that is never split (CP, SO and station records), cut to 8 characters.
    std::string plainCode(const std::string& code) { return std::string(m_cuts.code(code, kCode, m_line)); }

    const CutNameCount& cutNames() const { return m_cuts.count(); }

private:
    static constexpr NameColumn kName{10};
    static constexpr NameColumn kBacksight{11};
    static constexpr NameColumn kCode{8};

    const KofOptions& m_options;
    const KofPointTable& m_table;
    CutNames m_cuts;
    int64_t m_line = 0;
};

} // namespace tavrelo

/*
 * Fills the KOF name and code fields: names may be converted through the point table, codes may
 * lose their last-dash tail, and both are cut to their columns by m_cuts against the line set by
 * atLine.
 */
#include "conversion/KofFieldRules.h"

namespace tavrelo {

std::string KofFieldRules::pointName(const std::string& name)
{
    // Only the value 1 turns conversion on here; atLine must be called before a record's names, or
    // a cut is counted against the line before.
    if (m_options.UsePointNumberConversion == 1)
        return std::string(m_cuts.name(ConvertPointNumber(name, m_table), kName, m_line));
    return std::string(m_cuts.name(name, kName, m_line));
}

std::string KofFieldRules::backsightName(const std::string& name)
{
    return std::string(m_cuts.name(name, kBacksight, m_line));
}

std::string KofFieldRules::splitCode(const std::string& code, std::string& tail)
{
    tail.clear();
    if (m_options.UseCodeConversion != 1)
        return plainCode(code);
    // The split works on a copy, so the caller's code stays whole: "TREE-5" gives "TREE" and the
    // tail "5".
    std::string head = code;
    SplitLastDash(head, tail);
    return plainCode(head);
}

} // namespace tavrelo

#include "conversion/CutNames.h"

namespace tavrelo {

namespace {

CutText cutText(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    return {std::string(text), std::string(kept), line, column};
}

} // namespace

void CutNames::fullName(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    if (kept.size() < text.size() && m_count.names++ == 0)
        m_count.firstName = cutText(text, kept, column, line);
    // A cut name can become another cut name, or an uncut name as wide as the column;
    // a shorter name is never the same as a cut one.
    std::string key(kept);
    const auto written = m_written.find(key);
    if (written == m_written.end()) {
        if (m_written.size() < kComparedNames)
            m_written.emplace(std::move(key), Written{std::string(text), line});
        else
            m_count.allCompared = false;
        return;
    }
    if (written->second.text == text)
        return;
    if (m_count.merged++ == 0) {
        m_count.firstMerged = cutText(text, kept, column, line);
        m_count.mergedWith = cutText(written->second.text, kept, column, written->second.line);
    }
}

void CutNames::cutCode(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    if (m_count.codes++ == 0)
        m_count.firstCode = cutText(text, kept, column, line);
}

} // namespace tavrelo

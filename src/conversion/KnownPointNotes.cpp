/*
 * Collects a coordinate calculation's notes on where station coordinates come from and turns them
 * into text with lines joined by CR LF. Stations from nowhere are listed once each in the order
 * met, using a set kept beside the list. Repeated names are all counted, but only the first ten
 * get a line of their own and the rest are summed up at the end. unusedText and warningText only
 * read this state, so they belong after the calculation has reported everything.
 */
#include "conversion/KnownPointNotes.h"

#include "conversion/FastNumbers.h"

#include <algorithm>

namespace tavrelo {

namespace {

// The names and repeats shown; the rest are counted.
constexpr size_t kShown = 10;
// unusedText names at most three control points and then adds ", ...".
constexpr int32_t kControlNamesShown = 3;

void addLine(std::string& text, const std::string& line)
{
    // The separator goes only between lines, so a single line has no trailing CR LF.
    text += (text.empty() ? "" : "\r\n") + line;
}

std::string coordinatesOf(const MapStation& s)
{
    return Fixed3(s.X) + ", " + Fixed3(s.Y) + ", " + Fixed3(s.H);
}

std::string namesOf(const std::vector<std::string>& names, size_t shown)
{
    std::string text;
    for (size_t i = 0; i < std::min(names.size(), shown); ++i)
        text += (i ? ", " : "") + names[i];
    // With 12 names and shown 10, the text is the first ten, comma-separated, followed by " and 2
    // more".
    if (names.size() > shown)
        text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

} // namespace

void KnownPointNotes::stationFromNowhere(const std::string& station)
{
    // insert reports whether the name is new, so a station met twice is listed once.
    if (m_fromNowhereSeen.insert(station).second)
        m_fromNowhere.push_back(station);
}

void KnownPointNotes::repeatedControlPoint(const MapStation& used)
{
    // The count grows on every repeat but a message is kept only for the first kShown, so
    // warningText can tell how many were dropped.
    if (m_repeatedCount++ < static_cast<int64_t>(kShown))
        m_repeated.push_back("Control-point file " + m_controlFile + ": " + used.name +
                             " is there more than once, with other coordinates; the first were used: " +
                             coordinatesOf(used) + ".");
}

void KnownPointNotes::repeatedRecord(int64_t line, const MapStation& used, bool fromControlFile)
{
    if (m_repeatedCount++ < static_cast<int64_t>(kShown))
        m_repeated.push_back("Line " + std::to_string(line) + ": the coordinate record of " + used.name +
                             " was left out: " + used.name + " has coordinates already, " + coordinatesOf(used) +
                             (fromControlFile ? " from control-point file " + m_controlFile
                                              : std::string(" from an earlier coordinate record")) +
                             ", and they were used.");
}

std::string KnownPointNotes::unusedText(const std::string& input, const std::vector<MapStation>& controlPoints,
                                        int32_t count) const
{
    std::string names;
    // Entries start at 1, so controlPoints[0] is skipped and the vector must hold more than
    // min(count, 3) entries; with count 5, the names of entries 1 to 3 are followed by ", ...".
    for (int32_t i = 1; i <= std::min<int32_t>(count, kControlNamesShown); ++i)
        names += (i > 1 ? ", " : "") + controlPoints[i].name;
    if (count > static_cast<int32_t>(kControlNamesShown))
        names += ", ...";
    return "None of the stations and backsights of " + input + " is in control-point file " + m_controlFile +
           " (its points: " + names + "), so the survey would be computed from 0, 0, 0"
           " instead of from the control points. Check that the names are written alike in both files (letter"
           " case, leading zeros, quotes) and that the file is this job's, or untick \"Use Control File\" for a"
           " free survey.";
}

std::string KnownPointNotes::warningText() const
{
    std::string text;
    // Stations from nowhere take the first line, and only when there are none does an unused
    // control file get a line of its own.
    if (!m_fromNowhere.empty())
        addLine(text, "Control-point file " + m_controlFile + " does not hold station(s) " +
                          namesOf(m_fromNowhere, kShown) +
                          ", and they have no coordinate record and were not observed from a known station: they"
                          " and their points were computed from 0, 0, 0, not from the control points. Check how"
                          " their names are written in both files.");
    else if (!m_controlFile.empty() && !m_controlUsed)
        addLine(text, "Control-point file " + m_controlFile +
                          ": none of its points is a station, backsight or coordinate record of this job; it was"
                          " not used.");
    for (const std::string& line : m_repeated)
        addLine(text, line);
    // With 14 repeats and 10 lines kept, the text ends with "And 4 more names given coordinates
    // more than once."
    if (m_repeatedCount > static_cast<int64_t>(m_repeated.size()))
        addLine(text, "And " + std::to_string(m_repeatedCount - static_cast<int64_t>(m_repeated.size())) +
                          " more names given coordinates more than once.");
    return text;
}

} // namespace tavrelo

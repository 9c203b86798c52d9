#pragma once
// What the coordinate calculation tells of where its stations' coordinates come from:
// with a control-point file, the stations that stand in a system of their own (at 0,
// 0, 0, or observed only from such a station) and a file whose points the job never
// finds; and the names given coordinates twice, of which the first are used.
// Names are compared whole and as written ("s1" is not "S1", "1" not "001"): a
// surveyor's point names are not guessed at, but the doubt is told.
#include "map/core/MapTables.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavrelo {

class KnownPointNotes {
public:
    // controlFile: the calculation's control-point file, "" none.
    explicit KnownPointNotes(std::string controlFile) : m_controlFile(std::move(controlFile)) {}

    // A control point found as a station, a backsight or a coordinate record.
    void controlPointUsed() { m_controlUsed = true; }
    // A station of a job with a control-point file whose coordinates come from nowhere:
    // neither a known point nor observed from a station that is one.
    void stationFromNowhere(const std::string& station);
    // A name the control-point file holds again with other coordinates; used is the first.
    void repeatedControlPoint(const MapStation& used);
    // A coordinate record on line of a name that has coordinates already (used, from
    // the control-point file or an earlier record), other than the record's.
    void repeatedRecord(int64_t line, const MapStation& used, bool fromControlFile);

    // A control-point file none of whose points the job finds, while stations came
    // from nowhere: the whole survey would stand in a system of its own.
    bool controlFileUnused() const { return !m_controlFile.empty() && !m_controlUsed && !m_fromNowhere.empty(); }
    // The refusal then, naming the job, the file and its first points (those of
    // controlPoints, Stations entries 1 to count).
    std::string unusedText(const std::string& input, const std::vector<MapStation>& controlPoints,
                           int32_t count) const;
    // The warning after a run, a line for each kind; "" when there is nothing to tell.
    std::string warningText() const;

private:
    std::string m_controlFile;
    bool m_controlUsed = false;
    std::vector<std::string> m_fromNowhere; // in the order met
    std::unordered_set<std::string> m_fromNowhereSeen;
    std::vector<std::string> m_repeated; // the lines that tell them, the first few
    int64_t m_repeatedCount = 0;
};

} // namespace tavrelo

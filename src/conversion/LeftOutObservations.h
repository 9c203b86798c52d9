#pragma once
// What the coordinate calculator leaves out of its result, and the one warning after
// the run that says so.
#include "conversion/CutShortRecords.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavrelo {

class LeftOutObservations {
public:
    // An observation from a station that is neither known nor observed.
    void fromUnlocatedStation(const std::string& station);
    // An observation before the first station record.
    void beforeFirstStation() { ++m_beforeStation; }
    // An observation whose coordinates are too large for a number.
    void tooLarge() { ++m_tooLarge; }
    // An observation on line whose slope distance, horizontal or zenith angle is empty.
    void lacksValue(int64_t line) { m_lacking.add(line); }
    // A face reading on line whose horizontal angle is empty.
    void faceLacksAngle(int64_t line) { m_faceLacking.add(line); }

    // The warning: each cause on a line of its own, the records cut short last; ""
    // when nothing was left out. controlFile: the calculation's control-point file, ""
    // none, named where it may be why a station is not known.
    std::string warningText(const CutShortCount& cutShort, const std::string& controlFile = "") const;

private:
    int64_t m_unlocated = 0;
    std::vector<std::string> m_stations; // the unlocated stations, in the order met
    std::unordered_set<std::string> m_stationsSeen;
    int64_t m_beforeStation = 0;
    int64_t m_tooLarge = 0;
    struct Lines {
        int64_t count = 0;
        int64_t first = 0;
        void add(int64_t line)
        {
            if (count++ == 0)
                first = line;
        }
    };
    Lines m_lacking;
    Lines m_faceLacking;
};

} // namespace tavrelo

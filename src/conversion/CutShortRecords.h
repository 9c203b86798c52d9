#pragma once
// Which lines of a survey file were cut short, the one mark that says so, and the count
// of what readers leave out for it. Readers meet these rules through the gate
// (LineGate.h); the words the user reads are ConverterReport's (CutShortText).
//
// A line is cut short where the program knows it was cut:
// - A download that ends inside a line (a cable pulled, a hang-up, Cancel) marks that
//   line in the received data: kCutShortMark before it, every byte of it kept, "CO,Cut
//   short: SS,P2,1.500,50.000,100.0000,1". So it stays in every file that keeps the
//   received data, and after every append. An append of raw data in the instrument's
//   own format marks an old last record that had no line end the same way. Every
//   reader leaves a marked line out: its second field is text, so neither a raw reader
//   nor a reader of a coordinate list, of this program or another, takes it for a
//   record or a point.
// - Raw data: a record that ends before the last value of its kind. Read as it stands,
//   its missing values would read as 0: a side shot without its zenith angle lies on the
//   station, straight up. A value that is there but empty ("SS,P1,,12.5,...") is no
//   cut: it reads as it always did. And, as instruments end every record, the last
//   record of a file whose lines end in line ends but whose last line has none: a value
//   cut inside ("...,100.0000,1" for "...,100.0000,100.0000") reads as a whole one. A
//   file without any line end is one whole line, read as ever.
// - A line cut so early that its record code does not show ("C", "S") may have been
//   any record; one that begins as a station record does ("S") may have been a
//   station. With a station cut short go the observations after it up to the next
//   station, which would otherwise be worked out from the station before; the words
//   say "may" for those after a line that only may have begun one.
//
// A coordinate list, KOF file or control-point file is read as it stands: its last
// line, with a line end or without, is a point like any other; only a marked line is
// left out.
#include "conversion/RawRecordCodes.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavrelo {

constexpr std::string_view kCutShortMark = "CO,Cut short: ";

// Whether line (blanks before it aside) is marked cut short; what follows the mark
// goes to *content. Inline with a look at the first character, as every line of every
// coordinate file passes it.
bool MarkedCutShortLine(std::string_view line, std::string_view* content);
inline bool MarkedCutShort(std::string_view line, std::string_view* content = nullptr)
{
    const size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == kCutShortMark[0] && MarkedCutShortLine(line, content);
}

// Whether a record ends before its last value: it holds fewer fields, counted by its
// commas (a field after the last comma counts even when empty). Inline, as every
// record of every raw file passes it.
inline bool EndsBeforeLastValue(const RawRecordCode& record, std::string_view line)
{
    // Field n is there when n - 1 commas are.
    int commas = record.lastValue - 1;
    const char* at = line.data();
    const char* const end = at + line.size();
    while (commas > 0) {
        const void* comma = std::memchr(at, ',', static_cast<size_t>(end - at));
        if (!comma)
            return true;
        at = static_cast<const char*>(comma) + 1;
        --commas;
    }
    return false;
}

// A line of raw data that shows less than a record code: one character, the rest cut off.
bool CodeCutOff(std::string_view line);
// Such a line that may have begun a station record ("S").
bool MayBeginStation(std::string_view line);

// Whether a line of raw data, as the last line of a file whose lines before it end, is
// cut short for want of its line end: a record or comment that carries values, or a
// line cut before its code showed, by the rule every reader leaves it out by
// (RecordOfLine). The append of raw data marks such a line, unless it is marked.
bool CutShortWithoutLineEnd(std::string_view line);

// What a line of raw data holds for a reader of the given kinds.
struct RawLineRecord {
    // Its record: a marked line's is the one it holds; a line cut before its code
    // showed has the station's, as it may have been any record. nullptr for blank
    // lines and other text.
    const RawRecordCode* row = nullptr;
    bool read = false;     // the reader reads its kind (or it may be one it reads)
    bool cutShort = false; // read, and cut short
    bool marked = false;
    bool unended = false;  // the file's last line, without its line end
    bool codeCutOff = false;      // cut before its code showed (CodeCutOff)
    bool mayBeginStation = false; // and it may have begun a station record
};
RawLineRecord RecordOfLine(std::string_view line, bool lastLineUnended, RawKinds reads);

// What a run left out, for the warning after it.
struct CutShortCount {
    // What the file's lines are, for the words: records of raw data, or points.
    enum class Unit : uint8_t { Record, Point };
    Unit unit = Unit::Record;
    int64_t records = 0;      // cut short (marked ones not counted here)
    int64_t firstLine = 0;    // the line number (from 1) of the first of them
    int64_t afterStation = 0; // observations left out with the station record before them
    // Observations left out after a line cut before its code showed that may have
    // begun a station record, and the line of the first such line.
    int64_t afterPossibleStation = 0;
    int64_t possibleStationLine = 0;
    int64_t unendedLine = 0;  // the line of the last record, cut short without a line end; 0 none
    int64_t marked = 0;       // lines marked cut short (kCutShortMark)
    int64_t firstMarkedLine = 0;

    void add(int64_t line, bool lastLineUnended = false)
    {
        if (records++ == 0)
            firstLine = line;
        if (lastLineUnended)
            unendedLine = line;
    }
    void addMarked(int64_t line)
    {
        if (marked++ == 0)
            firstMarkedLine = line;
    }
    bool any() const { return records > 0 || afterStation > 0 || afterPossibleStation > 0 || marked > 0; }
    int64_t linesLeftOut() const { return records + marked; }
};

// The rule of one pass over a raw file, record by record in file order: which records
// the reader takes values from, and the count of those it leaves out.
class CutShortRecords {
public:
    explicit CutShortRecords(CutShortCount::Unit unit = CutShortCount::Unit::Record) { m_count.unit = unit; }

    // A line that holds a record (RecordOfLine), on line lineNumber: false, and
    // counted, for a record cut short and for an observation after a station record
    // cut short; true for a record to read. Lines of kinds the reader does not read
    // are passed over (an observation after a station cut short is counted as left out
    // with it all the same, so that every reader of stations counts the same ones).
    bool take(const RawLineRecord& record, int64_t lineNumber)
    {
        if (!record.read) {
            if (m_stationCut != StationCut::None && kRawObservations.has(record.row->kind))
                leaveOutAfterStation();
            return false;
        }
        const bool station = record.row->kind == RawKind::Station;
        if (record.cutShort) {
            if (record.marked)
                m_count.addMarked(lineNumber);
            else
                m_count.add(lineNumber, record.unended);
            if (station && m_readsStations && (!record.codeCutOff || record.mayBeginStation))
                stationCut(record.codeCutOff ? StationCut::Possible : StationCut::Sure, lineNumber);
            return false;
        }
        if (station)
            m_stationCut = StationCut::None;
        else if (m_stationCut != StationCut::None && kRawObservations.has(record.row->kind)) {
            leaveOutAfterStation();
            return false;
        }
        return true;
    }
    void readsStations(bool reads) { m_readsStations = reads; }
    const CutShortCount& count() const { return m_count; }

private:
    // What the station whose observations come is: cut short, or perhaps one.
    enum class StationCut : uint8_t { None, Sure, Possible };
    void stationCut(StationCut cut, int64_t lineNumber)
    {
        m_stationCut = cut;
        if (cut == StationCut::Possible && m_count.possibleStationLine == 0)
            m_count.possibleStationLine = lineNumber;
    }
    void leaveOutAfterStation()
    {
        ++(m_stationCut == StationCut::Sure ? m_count.afterStation : m_count.afterPossibleStation);
    }

    CutShortCount m_count;
    StationCut m_stationCut = StationCut::None;
    bool m_readsStations = true;
};

} // namespace tavrelo

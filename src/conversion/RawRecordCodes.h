#pragma once
// The record codes of a raw data file, one row each: the kind of record, the field of
// its last value (a record that ends before it is cut short, CutShortRecords.h), where
// an observation keeps its values, and the kind of point it gives the map tables. The
// comments that carry values (weather, angle unit, coordinate order) have rows of
// their own, each with the one rule by which every reader reads its values.
// Every raw-data reader finds its codes here and names the kinds it reads.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrelo {

enum class RawKind : uint8_t {
    Comment,        // CO: free text; some comment lines carry settings
    Station,        // ST
    SideShot,       // SS
    PointShot,      // CP (to a control point) and SO (of the set-out kind): SS with one field more
    FaceReading,    // F1, F2: the backsight readings that orient a station
    Coordinates,     // UP, MP, CC, RE
    MoreCoordinates, // UC, MC: coordinate records only the calculator and the MAPA 2 writer read
    // Comments that carry values. A reader that takes no values from one but reads
    // comments gets it as a comment.
    Weather,        // CO,Temp:18.4 Press:755
    AngleUnits,     // CO,Angle Units: GON
    CoordinateOrder // CO,Coord Order: ENZ
};

// A set of kinds: those a reader takes values from.
class RawKinds {
public:
    constexpr RawKinds() = default;
    constexpr RawKinds(std::initializer_list<RawKind> kinds)
    {
        for (const RawKind kind : kinds)
            m_bits = static_cast<uint16_t>(m_bits | bit(kind));
    }
    constexpr bool has(RawKind kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool any() const { return m_bits != 0; }

private:
    static constexpr uint16_t bit(RawKind kind) { return static_cast<uint16_t>(1u << static_cast<unsigned>(kind)); }
    uint16_t m_bits = 0;
};

// The observations: a station record cut short takes them with it.
constexpr RawKinds kRawObservations = {RawKind::SideShot, RawKind::PointShot, RawKind::FaceReading};
// The comments that carry values.
constexpr RawKinds kValueComments = {RawKind::Weather, RawKind::AngleUnits, RawKind::CoordinateOrder};
// Every kind: what a line is to a reader of all of them.
constexpr RawKinds kEveryRawKind = {RawKind::Comment,     RawKind::Station,         RawKind::SideShot,
                                    RawKind::PointShot,   RawKind::FaceReading,     RawKind::Coordinates,
                                    RawKind::MoreCoordinates, RawKind::Weather,     RawKind::AngleUnits,
                                    RawKind::CoordinateOrder};

// Whether a kind is a comment's, plain or one that carries values.
constexpr bool IsCommentKind(RawKind kind) { return kind == RawKind::Comment || kValueComments.has(kind); }

// Where an observation record (SS, CP, SO, F1, F2) keeps its values: SS, F1 and F2 have
// the point name followed by target height, slope distance and the two angles; CP and
// SO have one field more after the name.
struct RawObservationFields {
    int name;
    int targetHeight;
    int slopeDistance;
    int horizontalAngle;
    int verticalAngle;
    int pointCode; // 0: the record carries no code
};

// What a comment that carries values holds.
struct CommentValues {
    std::string_view setting; // angle unit, coordinate order: the text after its name, trimmed
    double temperature = 0.0; // weather: the 4 characters after "Temp:"
    double pressure = 0.0;    // and the 5 after "Press:", when the line has it
    bool hasPressure = false;
};

struct RawRecordCode {
    char code[3];
    RawKind kind;
    int lastValue;                   // the field of the record's last value; 0 for plain comments
    RawObservationFields observation; // observations only; all 0 otherwise
    int16_t pointType;               // the map tables' PointType of its point; -1 none
    // A comment that carries values: the text that follows "CO," ("Temp:"), and how its
    // values are read from its line; "" and nullptr for every other row.
    std::string_view valueName = {};
    CommentValues (*readValues)(std::string_view line) = nullptr;
    bool anyCase = false; // the name is found in any letter case
};

// The row of a record code ("SS", not " SS"); nullptr for any other text. "CO" is the
// plain comment's.
const RawRecordCode* FindRawRecord(std::string_view code);

// The row of a line's record code: its first field as SplitComma gives it (the text
// before the first comma, trimmed), and for a comment that carries values (one whose
// text holds the name of one anywhere: "CO,Job 7 Temp:18.4") its own row; nullptr for
// any other text.
const RawRecordCode* FindRawRecordOfLine(std::string_view line);

// For a plain comment line that was cut ("CO,Coord Ord", "CO,Job 7 Te"): the first
// comment that carries values, of the kinds given, whose name the line's text ends in
// the start of, as the line may have gone on to be that comment; nullptr when it cannot
// have been one of them.
const RawRecordCode* ValueCommentCutInItsName(std::string_view line, RawKinds kinds);

// The values of a line of a comment row that carries them (readValues).
inline CommentValues ReadCommentValues(const RawRecordCode& row, std::string_view line)
{
    return row.readValues ? row.readValues(line) : CommentValues{};
}

// The order of the two plane coordinates in a raw file's coordinate records (fields 4
// and 5): a "Coord Order:" comment sets it for the records after it, "NEZ" northing
// first, "ENZ" easting first, up to the next such comment; any other text leaves it.
// Every reader of coordinate records keeps it so. The first comment that changes the
// order after coordinate records were read while the file had stated none is remembered,
// to be told: it may have been meant for the whole file. (A file that states its order
// and later another, as downloads appended one after the other do, is no news.)
class RawCoordinateOrder {
public:
    explicit RawCoordinateOrder(bool eastingFirst = false) : m_eastingFirst(eastingFirst) {}
    // Takes the order a comment of the CoordinateOrder row on lineNumber sets.
    void read(const RawRecordCode& row, std::string_view line, int64_t lineNumber);
    // A coordinate record on lineNumber is read in the order in force.
    void recordAt(int64_t lineNumber)
    {
        if (m_firstRecordLine == 0) {
            m_firstRecordLine = lineNumber;
            m_firstRecordUnstated = !m_stated;
        }
    }
    bool eastingFirst() const { return m_eastingFirst; }
    int northingField() const { return m_eastingFirst ? 5 : 4; }
    int eastingField() const { return m_eastingFirst ? 4 : 5; }
    // The first comment that changed the order after a coordinate record: its line (0
    // none), the line of the first record, and whether the records before it were read
    // easting first.
    int64_t lateChangeLine() const { return m_lateChangeLine; }
    int64_t firstRecordLine() const { return m_firstRecordLine; }
    bool eastingFirstBeforeLateChange() const { return !m_lateChangeToEastingFirst; }

private:
    bool m_eastingFirst;
    bool m_stated = false; // a comment has set the order
    int64_t m_firstRecordLine = 0;
    bool m_firstRecordUnstated = false;
    int64_t m_lateChangeLine = 0;
    bool m_lateChangeToEastingFirst = false;
};

// What the warning after a run says of a comment that changed the order of the plane
// coordinates after coordinate records were read; "" when none did.
std::string LateCoordinateOrderText(const RawCoordinateOrder& order);

// The field numbers of an observation record; nullptr for any other record code.
inline const RawObservationFields* FindRawObservation(std::string_view code)
{
    const RawRecordCode* row = FindRawRecord(code);
    return row && kRawObservations.has(row->kind) ? &row->observation : nullptr;
}

} // namespace tavrelo

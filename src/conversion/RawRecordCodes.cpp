#include "conversion/RawRecordCodes.h"

#include "conversion/CutShortRecords.h"
#include "map/core/MapTables.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <string>

namespace tavrelo {

namespace {

// The last values: an observation's vertical angle; a station's backsight reading
// (field 8, after the instrument height and the backsight azimuth); a coordinate
// record's elevation (field 6, after the two plane coordinates).
constexpr RawObservationFields kNoObservation = {0, 0, 0, 0, 0, 0};
constexpr RawObservationFields kSideShot = {2, 3, 4, 5, 6, 8};
constexpr RawObservationFields kPointShot = {2, 4, 5, 6, 7, 9};
constexpr RawObservationFields kFaceReading = {2, 3, 4, 5, 6, 0};

const RawRecordCode kRawRecords[] = {
    {"SS", RawKind::SideShot, 6, kSideShot, PointType::SideShot},
    {"ST", RawKind::Station, 8, kNoObservation, -1},
    {"F1", RawKind::FaceReading, 6, kFaceReading, -1},
    {"F2", RawKind::FaceReading, 6, kFaceReading, -1},
    {"CP", RawKind::PointShot, 7, kPointShot, PointType::Control},
    {"SO", RawKind::PointShot, 7, kPointShot, PointType::Control},
    {"CO", RawKind::Comment, 0, kNoObservation, -1},
    {"UP", RawKind::Coordinates, 6, kNoObservation, PointType::UP},
    {"MP", RawKind::Coordinates, 6, kNoObservation, PointType::MP},
    {"CC", RawKind::Coordinates, 6, kNoObservation, PointType::CC},
    {"RE", RawKind::Coordinates, 6, kNoObservation, PointType::RE},
    {"UC", RawKind::MoreCoordinates, 6, kNoObservation, PointType::Station},
    {"MC", RawKind::MoreCoordinates, 6, kNoObservation, PointType::MC},
};

// The text of a comment line after "CO,": "Job 7 Temp:18.4 Press:755" from
// "  CO,Job 7 Temp:18.4 Press:755"; "" when the line has no comma.
std::string_view CommentText(std::string_view line)
{
    const size_t comma = line.find(',');
    return comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
}

bool SameLetter(char a, char b, bool anyCase)
{
    if (!anyCase || a == b)
        return a == b;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(a) == upper(b);
}

bool SameText(std::string_view a, std::string_view b, bool anyCase)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameLetter(a[i], b[i], anyCase))
            return false;
    return true;
}

// Where a comment's text holds a name, wherever it stands; npos when it holds none.
size_t FindName(std::string_view text, std::string_view name, bool anyCase)
{
    if (!anyCase)
        return text.find(name);
    const char first = name[0];
    const char firsts[] = {first, static_cast<char>(first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first)};
    const std::string_view starts(firsts, 2);
    for (size_t at = text.find_first_of(starts); at != std::string_view::npos; at = text.find_first_of(starts, at + 1))
        if (SameText(text.substr(at, name.size()), name, true))
            return at;
    return std::string_view::npos;
}

double NumberAfter(std::string_view text, std::string_view name, size_t characters, bool* found = nullptr)
{
    const size_t at = text.find(name);
    if (found)
        *found = at != std::string_view::npos;
    if (at == std::string_view::npos)
        return 0.0;
    return Val(std::string(text.substr(at + name.size(), characters)));
}

// "Temp:18.4 Press:755", wherever in the comment they stand: 4 characters of
// temperature, 5 of pressure, as the instrument writes them.
CommentValues ReadWeather(std::string_view line)
{
    const std::string_view text = CommentText(line);
    CommentValues values;
    values.temperature = NumberAfter(text, "Temp:", 4);
    values.pressure = NumberAfter(text, "Press:", 5, &values.hasPressure);
    return values;
}

constexpr std::string_view kWeatherName = "Temp:";
constexpr std::string_view kAngleUnitsName = "Angle Units:";
constexpr std::string_view kCoordinateOrderName = "Coord Order:";

// "Angle Units: GON", "Job 7 Coord Order: ENZ": the text after the name, trimmed; ""
// for a line that does not hold the name.
template <const std::string_view& kName, bool kAnyCase>
CommentValues ReadSetting(std::string_view line)
{
    const std::string_view text = CommentText(line);
    const size_t at = FindName(text, kName, kAnyCase);
    CommentValues values;
    if (at != std::string_view::npos)
        values.setting = TrimBlanks(text.substr(at + kName.size()));
    return values;
}

// Each a comment whose whole value is its last: only a line cut off inside it lacks it.
// The units are named in any letter case ("Angle units:"), so that their text is
// checked whatever the case.
const RawRecordCode kValueCommentRows[] = {
    {"CO", RawKind::Weather, 1, kNoObservation, -1, kWeatherName, ReadWeather},
    {"CO", RawKind::AngleUnits, 1, kNoObservation, -1, kAngleUnitsName, ReadSetting<kAngleUnitsName, true>, true},
    {"CO", RawKind::CoordinateOrder, 1, kNoObservation, -1, kCoordinateOrderName,
     ReadSetting<kCoordinateOrderName, false>},
};

// A comment carries values when its text holds the name of one anywhere ("Job 7
// Temp:18.4"); the name that stands first wins. A line marked cut short is the comment
// that holds the cut line, never a value comment of its own. Every name ends in a
// colon, so only the text before each colon is looked at: most comments hold none.
const RawRecordCode* ValueCommentOf(std::string_view line, std::string_view text)
{
    for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1))
        for (const RawRecordCode& row : kValueCommentRows) {
            const size_t size = row.valueName.size();
            if (colon + 1 >= size && SameText(text.substr(colon + 1 - size, size), row.valueName, row.anyCase))
                return MarkedCutShort(line) ? nullptr : &row;
        }
    return nullptr;
}

// Whether text ends with the start of name (all of text when it is shorter): a
// comment cut off there may have gone on to hold the name.
bool EndsInStartOf(std::string_view text, std::string_view name, bool anyCase)
{
    if (text.empty())
        return true;
    for (size_t n = std::min(text.size(), name.size() - 1); n > 0; --n)
        if (SameText(text.substr(text.size() - n), name.substr(0, n), anyCase))
            return true;
    return false;
}

} // namespace

const RawRecordCode* FindRawRecord(std::string_view code)
{
    if (code.size() != 2)
        return nullptr;
    // Most lines of a file are side shots, the first row.
    for (const RawRecordCode& row : kRawRecords)
        if (row.code[0] == code[0] && row.code[1] == code[1])
            return &row;
    return nullptr;
}

// Every line of every raw file passes here: the code is read where it stands, without
// a search for the comma. Only two characters followed by blanks, a comma or the end
// can be one of the table's codes.
const RawRecordCode* FindRawRecordOfLine(std::string_view line)
{
    size_t at = 0;
    while (at < line.size() && line[at] == ' ')
        ++at;
    size_t after = at + 2;
    if (after > line.size())
        return nullptr;
    while (after < line.size() && line[after] == ' ')
        ++after;
    if (after < line.size() && line[after] != ',')
        return nullptr;
    const RawRecordCode* row = FindRawRecord(line.substr(at, 2));
    if (row && row->kind == RawKind::Comment && after < line.size())
        if (const RawRecordCode* valued = ValueCommentOf(line, line.substr(after + 1)))
            return valued;
    return row;
}

const RawRecordCode* ValueCommentCutInItsName(std::string_view line, RawKinds kinds)
{
    const std::string_view text = CommentText(line);
    for (const RawRecordCode& row : kValueCommentRows)
        if (kinds.has(row.kind) && EndsInStartOf(text, row.valueName, row.anyCase))
            return &row;
    return nullptr;
}

void RawCoordinateOrder::read(const RawRecordCode& row, std::string_view line, int64_t lineNumber)
{
    const std::string_view order = ReadCommentValues(row, line).setting;
    if (order != "NEZ" && order != "ENZ")
        return;
    const bool eastingFirst = order == "ENZ";
    if (eastingFirst != m_eastingFirst && m_firstRecordUnstated && m_lateChangeLine == 0) {
        m_lateChangeLine = lineNumber;
        m_lateChangeToEastingFirst = eastingFirst;
    }
    m_eastingFirst = eastingFirst;
    m_stated = true;
}

std::string LateCoordinateOrderText(const RawCoordinateOrder& order)
{
    if (order.lateChangeLine() == 0)
        return {};
    const auto named = [](bool eastingFirst) { return eastingFirst ? std::string("ENZ") : std::string("NEZ"); };
    const bool before = order.eastingFirstBeforeLateChange();
    return "Line " + std::to_string(order.lateChangeLine()) + ": \"Coord Order: " + named(!before) +
           "\" comes after coordinate records (the first at line " + std::to_string(order.firstRecordLine()) +
           "), which were read in the order before it, " + named(before) +
           "; a \"Coord Order:\" line holds for the records after it. If it is meant for the whole file, move it"
           " to the top of the file and convert again.";
}

} // namespace tavrelo

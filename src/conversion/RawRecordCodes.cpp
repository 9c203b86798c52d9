#include "conversion/RawRecordCodes.h"

#include "map/core/MapTables.h"
#include "platform/TextRules.h"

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

// The text of a comment line after "CO," and its name: "Temp:18.4 Press:755" from
// "  CO,Temp:18.4 Press:755"; "" when the line has no comma.
std::string_view CommentText(std::string_view line)
{
    const size_t comma = line.find(',');
    return comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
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

// "Temp:18.4 Press:755": 4 characters of temperature, 5 of pressure, as the
// instrument writes them.
CommentValues ReadWeather(std::string_view line)
{
    const std::string_view text = CommentText(line);
    CommentValues values;
    values.temperature = NumberAfter(text, "Temp:", 4);
    values.pressure = NumberAfter(text, "Press:", 5, &values.hasPressure);
    return values;
}

// "Angle Units: GON", "Coord Order: ENZ": the text after the name, trimmed.
template <const std::string_view& kName>
CommentValues ReadSetting(std::string_view line)
{
    CommentValues values;
    values.setting = TrimBlanks(CommentText(TrimBlanks(line)).substr(kName.size()));
    return values;
}

constexpr std::string_view kWeatherName = "Temp:";
constexpr std::string_view kAngleUnitsName = "Angle Units:";
constexpr std::string_view kCoordinateOrderName = "Coord Order:";

// Each a comment whose whole value is its last: only a line cut off inside it lacks it.
const RawRecordCode kValueCommentRows[] = {
    {"CO", RawKind::Weather, 1, kNoObservation, -1, kWeatherName, ReadWeather},
    {"CO", RawKind::AngleUnits, 1, kNoObservation, -1, kAngleUnitsName, ReadSetting<kAngleUnitsName>},
    {"CO", RawKind::CoordinateOrder, 1, kNoObservation, -1, kCoordinateOrderName, ReadSetting<kCoordinateOrderName>},
};

const RawRecordCode* ValueCommentOf(std::string_view text)
{
    for (const RawRecordCode& row : kValueCommentRows)
        if (text.substr(0, row.valueName.size()) == row.valueName)
            return &row;
    return nullptr;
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
        if (const RawRecordCode* valued = ValueCommentOf(line.substr(after + 1)))
            return valued;
    return row;
}

const RawRecordCode* ValueCommentCutInItsName(std::string_view line, RawKinds kinds)
{
    const std::string_view text = CommentText(line);
    for (const RawRecordCode& row : kValueCommentRows)
        if (kinds.has(row.kind) && text.size() < row.valueName.size() && row.valueName.substr(0, text.size()) == text)
            return &row;
    return nullptr;
}

} // namespace tavrelo

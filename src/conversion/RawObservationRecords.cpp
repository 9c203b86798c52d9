/*
 * Turns the observation-pass lines of one piece of a block into RawObservationRecord values that
 * another thread can then work out in file order. Each line is filtered through
 * LineGate::PieceLines with the calculator's record kinds, split at commas, and its numbers read,
 * with angles turned into radians by the header's angle unit and the zenith's trig worked out in
 * advance. Records cut short are kept without values as CutShort entries. Coordinate and setting
 * records are passed over, since other passes read them.
 */
#include "conversion/RawObservationRecords.h"

#include "conversion/FastNumbers.h"
#include "conversion/LineSplitting.h"
#include "conversion/RawCoordinateCalculator.h"
#include "conversion/LineGate.h"
#include "platform/TextRules.h"

#include <cmath>

namespace tavrelo {

namespace {

// A field of nothing but blanks and tabs; a value's first character mostly ends the look.
bool blank(std::string_view field)
{
    // An empty field has no character to check and counts as blank.
    for (const char c : field)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// The field positions come from the row's own observation layout, so each of SS, CP and SO can
// place its values differently.
void readObservation(const FieldViews& f, const RawRecordCode& row, const RawHeader& header,
                     const ReductionSettings& settings, RawObservationRecord& r)
{
    const AngleUnit& unit = header.angleUnit;
    const RawObservationFields& at = row.observation;
    r.kind = row.kind == RawKind::SideShot ? RawObservationRecord::Kind::SideShot
                                           : RawObservationRecord::Kind::Observation;
    r.height = FieldValue(f[at.targetHeight]);
    r.slope = FieldValue(f[at.slopeDistance]);
    r.direction = unit.toRadians(FieldValue(f[at.horizontalAngle]));
    r.zenith = unit.toRadians(FieldValue(f[at.verticalAngle]));
    r.trig = ZenithTrigFor(settings, r.zenith);
    r.name = TrimBlanks(f[at.name]);
    r.code = TrimBlanks(f[at.pointCode]);
    // The filter can let a non-station name through, so this flag only says a lookup is worth
    // making; false means no station record carries the name.
    r.namesAStation = header.stationNameFilter.mayContain(r.name);
    // Read as 0, an empty value would put the point on its station (no distance) or
    // straight above it (no zenith angle).
    r.lacksValue = blank(f[at.slopeDistance]) || blank(f[at.horizontalAngle]) || blank(f[at.verticalAngle]);
}

} // namespace

double IntoFullCircle(double angle)
{
    // std::fmod keeps the sign of its argument: -0.5 gives -0.5, and adding 2 pi gives about 5.78.
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    // A tiny negative angle such as -1e-17 plus 2 pi rounds to exactly 2 pi, so that result is
    // mapped to 0 to keep the range half-open.
    return angle >= kTwoPi ? 0.0 : angle;
}

int64_t ReadRawObservationRecords(std::string_view piece, bool lastLineUnended, const RawHeader& header,
                                  const ReductionSettings& settings, std::vector<RawObservationRecord>& records)
{
    using Kind = RawObservationRecord::Kind;
    const AngleUnit& unit = header.angleUnit;
    LineGate::PieceLines lines(piece, lastLineUnended, kCalculatorRecords);
    LineGate::PieceLine line;
    FieldViews f;
    while (lines.next(line)) {
        const RawRecordCode* row = line.record.row;
        // Lines with no known record code, and lines the gate does not read, yield no record at
        // all.
        if (!row || !line.record.read)
            continue;
        RawObservationRecord r;
        r.record = line.record;
        r.line = static_cast<int32_t>(line.number);
        // A record cut short is recorded before any field is split, so none of its values are
        // read.
        if (line.record.cutShort) {
            r.kind = Kind::CutShort;
            records.push_back(r);
            continue;
        }
        switch (row->kind) {
        case RawKind::SideShot:
        case RawKind::PointShot:
            SplitComma(line.text, f);
            readObservation(f, *row, header, settings, r);
            break;
        case RawKind::Station:
            SplitComma(line.text, f);
            r.kind = Kind::Station;
            r.name = TrimBlanks(f[2]);
            r.code = TrimBlanks(f[4]);
            r.height = FieldValue(f[6]);
            r.direction = unit.toRadians(FieldValue(f[7]));
            // From the station record alone the backsight reading is field 8.
            r.zenith = IntoFullCircle(unit.toRadians(FieldValue(f[8])) - r.direction);
            break;
        case RawKind::FaceReading:
            SplitComma(line.text, f);
            // The second character of the code tells the face: '1' gives F1, any other gives F2.
            r.kind = row->code[1] == '1' ? Kind::FaceOne : Kind::FaceTwo;
            r.direction = unit.toRadians(FieldValue(f[row->observation.horizontalAngle]));
            r.lacksValue = blank(f[row->observation.horizontalAngle]);
            break;
        case RawKind::Weather: {
            const CommentValues weather = ReadCommentValues(*row, line.text);
            r.kind = Kind::Weather;
            r.height = weather.temperature;
            r.slope = weather.pressure;
            r.hasPressure = weather.hasPressure;
            break;
        }
        default: // coordinate records and the file's settings: passes of their own
            continue;
        }
        records.push_back(r);
    }
    // The count includes every line of the piece, skipped ones too, so the caller can number the
    // lines of the next piece.
    return lines.lines();
}

} // namespace tavrelo

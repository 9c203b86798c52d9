/*
 * Reads the raw header once for its angle unit, then passes the file through a gate that hands on
 * only station and observation records, each split at commas into views of its line. Each station
 * record replaces the station kept across the loop and goes to lines; each observation is read at
 * the field positions its record code gives and is handed on with that station.
 */
#include "conversion/ListingRecords.h"

#include "conversion/FastNumbers.h"
#include "conversion/LineSplitting.h"
#include "conversion/LineGate.h"
#include "conversion/RawPassOne.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

ListingValue valueOf(std::string_view field)
{
    // An empty field keeps the default {0, empty}; any other field is marked not empty, even when
    // it reads as 0.
    if (field.empty())
        return {};
    return {FieldValue(field), false};
}

// Side shots read every value as a number, an empty field as 0.
ListingValue numberOf(std::string_view field) { return {FieldValue(field), false}; }

ListingStation stationOf(const FieldViews& f)
{
    // The name and backsight are copied, since the station outlives the line it came from.
    return {std::string(f[2]), std::string(f[4]), valueOf(f[6]), valueOf(f[7]), valueOf(f[8])};
}

ListingObservation observationOf(const FieldViews& f, const RawRecordCode& record, const ListingStation& station,
                                 const AngleUnit& unit)
{
    const RawObservationFields& at = record.observation;
    const auto read = record.kind == RawKind::SideShot ? numberOf : valueOf;
    ListingObservation o{f[at.name], read(f[at.targetHeight]), read(f[at.slopeDistance]),
                         read(f[at.horizontalAngle]), read(f[at.verticalAngle])};
    // An empty reference direction holds 0 here, so the angle is then reduced by 0.
    o.reducedAngle = unit.reduced(o.horizontalAngle.number, station.referenceDirection.number);
    return o;
}

} // namespace

int ReadListingRecords(const std::string& input, ByteSink& out, ListingLines& lines, CutShortCount& cutShort,
                       std::string& unitNote)
{
    RawHeader header;
    {
        // The pool lives only for the header read and is ended before the gate opens.
        WorkerPool pool(1);
        if (!ReadRawHeader(input, header, pool))
            return header.error;
    }
    const AngleUnit& unit = header.angleUnit;
    unitNote = header.angleUnitLine > 0 && !unit.known()
                   ? UnknownAngleUnitText(header.angleUnitText, header.angleUnitLine)
                   : std::string();
    LineGate gate(kListingRecords);
    if (!gate.open(input))
        return gate.reader().error();
    ListingStation station;
    GateLine line;
    FieldViews f;
    // A failed sink ends the loop; a line the gate hands on without a record is passed over.
    while (!out.failed() && gate.next(line)) {
        if (!line.record)
            continue;
        SplitComma(line.text, f);
        if (line.record->kind == RawKind::Station) {
            station = stationOf(f);
            lines.station(station);
        } else {
            lines.observation(station, observationOf(f, *line.record, station, unit));
        }
    }
    cutShort = gate.cutShort();
    const int error = gate.reader().error();
    return error ? error : out.error();
}

} // namespace tavrelo

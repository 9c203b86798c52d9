/*
 * Reads the known points of a coordinate calculation. ReadControlPoints turns the output field
 * options into a PointLayout and reads point after point through a LineGate. It keeps the first
 * station of each name and notes names repeated with other coordinates. A read error or an empty
 * file is then reported as a failure, and lines left out as a warning.
 */
#include "conversion/ControlPointFile.h"

#include "conversion/ConverterReport.h"
#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "platform/RunError.h"

#include <unordered_map>
#include <unordered_set>

namespace tavrelo {

bool ReadControlPoints(ConversionContext& context, const std::string& file, const CoordinateFieldOptions& fields,
                       bool withTarget, std::vector<MapStation>& points, CutShortCount& cutShort,
                       std::vector<size_t>& repeated)
{
    LineGate reader;
    if (!reader.open(file)) {
        ReportConverterFailure(context, "Control-point file " + file + ": " + RunErrorDescription(reader.error()));
        return false;
    }
    // The field of quantity k is the first position whose list shows it.
    PointLayout layout;
    layout.separator = fields.separatorText()[0];
    layout.field = {{0, 0, 0, 0, 0}};
    // Positions run from 5 down to 1, so the lowest position choosing a quantity wins, and a
    // quantity no position chooses stays 0. Worked: lists {0,1,2,3,1} give quantity 1 position 5,
    // then position 2.
    for (int p = 5; p >= 1; --p) {
        const int item = fields.field[p - 1];
        if (item >= 0 && item <= 4)
            layout.field[item] = p;
    }
    const std::string separator = fields.separatorText();
    std::unordered_map<std::string, size_t> names; // the first point of a name
    std::unordered_set<size_t> told;
    LeftOutPoints leftOut;
    GateLine text;
    CoordinatePoint point;
    while (reader.nextPoint(layout, text, point, leftOut)) {
        std::string name(point.name);
        if (name.empty())
            continue;
        MapStation s;
        s.name = std::move(name);
        s.X = point.north;
        s.Y = point.east;
        s.H = point.height;
        s.code = point.code;
        s.type = PointType::Station;
        // A new name maps to the index it is about to take, so first->second indexes points for
        // later lines of that name.
        const auto [first, added] = names.try_emplace(s.name, points.size());
        if (added) {
            points.push_back(std::move(s));
            continue;
        }
        const MapStation& used = points[first->second];
        // Only X, Y and H are compared: a repeat differing in its code alone is passed over
        // unreported. told keeps each first point from entering repeated twice.
        if ((used.X != s.X || used.Y != s.Y || used.H != s.H) && told.insert(first->second).second)
            repeated.push_back(first->second);
    }
    cutShort = reader.cutShort();
    const std::string notPoints = LeftOutPointsText(leftOut);
    // A read error is reported ahead of an empty result; either way false returns with points
    // possibly filled in part.
    if (reader.error() != 0) {
        ReportInputFailure(context, reader.reader(), withTarget);
        return false;
    }
    if (points.empty()) {
        const std::string cut = cutShort.any() ? " " + CutShortText(cutShort) : std::string();
        ReportConverterFailure(context, "Control-point file " + file + ": no control point could be read from it"
                                        " (a line needs a name and two coordinates, separated by \"" +
                                        separator + "\")." + cut +
                                        (notPoints.empty() ? "" : "\r\n" + notPoints));
        return false;
    }
    // Told before the calculation runs: a control point left out would move the survey.
    if (!notPoints.empty())
        context.ui.message("Control-point file " + file + ":\r\n" + notPoints, MessageButtons::Ok,
                           MessageIcon::Exclamation, MessageText(context, 16, "Warning"));
    return true;
}

std::string ControlPointsCutShortText(const std::string& file, const CutShortCount& cutShort)
{
    return cutShort.any() ? "Control-point file " + file + ": " + CutShortText(cutShort) : std::string();
}

} // namespace tavrelo

/*
 * Reads a coordinate list into a separate MapTables, one point a line through a LineGate. It moves
 * that table into the caller's tables only when the read ended without error and gave at least one
 * point, so a failed or empty load leaves the map as it was. The counts of cut-short lines and
 * lines that were no point are handed out before the outcome is decided.
 */
#include "conversion/CoordinateListLoader.h"

#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "map/core/MapTables.h"

namespace tavrelo {

ListLoad LoadCoordinateList(MapTables& tables, const std::string& file, int coordinateOrder, int& runError,
                            std::string* failureText, CutShortCount* cutShort, LeftOutPoints* leftOut)
{
    runError = 0;
    LineGate reader;
    // When the file cannot be opened, failureText is left unset.
    if (!reader.open(file)) {
        runError = reader.error();
        return ListLoad::Unreadable;
    }
    const PointLayout layout = ListLayout(coordinateOrder);
    MapTables loaded;
    loaded.clearForCalculation(0, 0);
    LeftOutPoints notPoints;
    GateLine line;
    CoordinatePoint point;
    while (reader.nextPoint(layout, line, point, notPoints)) {
        MapCooPoint p;
        p.X = point.north;
        p.Y = point.east;
        p.H = point.height;
        loaded.CooPoints.push_back(p);
        loaded.PointNames.push_back(point.name);
        loaded.PointCodes.push_back(point.code);
        // Each point widens the extents, so they cover the whole list before FitViewToData.
        loaded.widenExtents(p.X, p.Y);
    }
    if (cutShort)
        *cutShort = reader.cutShort();
    if (leftOut)
        *leftOut = notPoints;
    if (reader.error() != 0) {
        runError = reader.error();
        if (failureText)
            *failureText = reader.reader().errorText();
        return ListLoad::Unreadable;
    }
    if (loaded.CooPointCount() < 1)
        return ListLoad::NoData;
    loaded.VisibleIndex.assign(static_cast<size_t>(loaded.CooPointCount()) + 1, 0);
    tables.takeDataFrom(std::move(loaded));
    FitViewToData(tables);
    return ListLoad::Loaded;
}

} // namespace tavrelo

/*
 * Builds the one warning about observations left out of a coordinate calculation. The counting
 * methods add to the counts, and warningText joins one sentence per non-zero cause with CR LF, in
 * a fixed order that ends with the records cut short. Unlocated stations are kept once each, in
 * the order they were first met, so that the warning can name them.
 */
#include "conversion/LeftOutObservations.h"

#include "conversion/ConverterReport.h"

#include <algorithm>

namespace tavrelo {

namespace {

// The stations named in the warning; the rest are counted.
constexpr size_t kStationsShown = 10;

void addLine(std::string& text, const std::string& line)
{
    // No CR LF goes before the first line, so the text never starts with a line break when there
    // is no unlocated-station sentence.
    text += (text.empty() ? "" : "\r\n") + line;
}

} // namespace

void LeftOutObservations::fromUnlocatedStation(const std::string& station)
{
    ++m_unlocated;
    // insert's second is false for a station seen before, so a station with many observations is
    // named once while m_unlocated counts all of them.
    if (m_stationsSeen.insert(station).second)
        m_stations.push_back(station);
}

std::string LeftOutObservations::warningText(const CutShortCount& cutShort, const std::string& controlFile) const
{
    std::string text;
    if (m_unlocated > 0) {
        // With a control-point file the sentence names it, as the stations were looked for there.
        const std::string known =
            controlFile.empty() ? "known" : "in control-point file " + controlFile + ", nor given coordinates,";
        text = std::to_string(m_unlocated) + " observation(s) were left out because their station is neither " +
               known + " nor observed: ";
        // With 13 stations the first 10 are named and the text ends with "and 3 more stations".
        const size_t shown = std::min(m_stations.size(), kStationsShown);
        for (size_t i = 0; i < shown; ++i)
            text += (i ? ", " : "") + m_stations[i];
        if (m_stations.size() > shown)
            text += " and " + std::to_string(m_stations.size() - shown) + " more stations";
        text += ".";
    }
    if (m_beforeStation > 0)
        addLine(text, std::to_string(m_beforeStation) +
                          " observation(s) before the first station record were left out.");
    if (m_tooLarge > 0)
        addLine(text, std::to_string(m_tooLarge) +
                          " observation(s) were left out because their coordinates are too large to compute.");
    // Only the first line is told; add sets it on the first call alone.
    if (m_lacking.count > 0)
        addLine(text, std::to_string(m_lacking.count) +
                          " observation(s) were left out because their slope distance, horizontal angle or zenith"
                          " angle is empty, the first at line " +
                          std::to_string(m_lacking.first) + ": without it they give no point.");
    if (m_faceLacking.count > 0)
        addLine(text, std::to_string(m_faceLacking.count) +
                          " face reading(s) were left out of their station's orientation because their horizontal"
                          " angle is empty, the first at line " +
                          std::to_string(m_faceLacking.first) + ".");
    if (cutShort.any())
        addLine(text, CutShortText(cutShort));
    return text;
}

} // namespace tavrelo

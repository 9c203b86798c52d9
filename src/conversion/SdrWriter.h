#pragma once
// SDR-33 text from a coordinate file: six header records (format and units, job,
// instrument, three notes), then one coordinate record per point. Records are fixed
// columns, trimmed, one per line.
#include "conversion/ConversionContext.h"
#include "conversion/CutNames.h"
#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "conversion/SdrOptions.h"
#include "platform/ByteSink.h"

#include <ctime>
#include <string>

namespace tavrelo {

class SdrWriter {
public:
    // coordinateOrder 0: the input is N-E-Z, 1: E-N-Z; now is the time the header carries.
    SdrWriter(const SdrOptions& options, int coordinateOrder, const std::string& outputPath, std::time_t now);

    void writeHeader(ByteSink& out) const;
    // The record of a point read from line lineNumber.
    void writePoint(ByteSink& out, const CoordinatePoint& point, int64_t lineNumber);
    // The header and a record per point of the lines in hands out (a line marked cut
    // short is none); returns the number of points written.
    int64_t write(LineGate& in, ByteSink& out);
    // The lines of the last write that are no point.
    const LeftOutPoints& leftOut() const { return m_leftOut; }
    // The names and codes of the last write cut to their 16 columns.
    const CutNameCount& cutNames() const { return m_cuts.count(); }

private:
    SdrOptions m_options;
    int m_coordinateOrder;
    std::string m_jobName;
    std::time_t m_now;
    std::string m_record;
    LeftOutPoints m_leftOut;
    CutNames m_cuts;
};

// The coordinate file input to the SDR-33 file output: appended to when
// OutputFileMode is 1 (a further header block before the new points), else new. A
// line marked cut short is no point (CutShortRecords.h).
void ConvertCoorToSDR33(ConversionContext& context, const std::string& input, const std::string& output);

} // namespace tavrelo

/*
 * Turns a coordinate file into KOF text. write resets the counts of the previous run and opens the
 * input through a LineGate. It then writes the header and, for each line that reads as a point,
 * passes the name and code through KofFieldRules and writes one coordinate line with KofLines.
 * ConvertCoorToKOF runs the writer inside RunKofConversion and copies the left-out, cut-short and
 * cut-name counts into the context once write has returned.
 */
#include "conversion/KofCoordinateWriter.h"

#include "conversion/FastNumbers.h"
#include "conversion/KofLines.h"
#include "conversion/KofRun.h"
#include "conversion/TextWriterRun.h"
#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "platform/TextRules.h"

#include <utility>

namespace tavrelo {

KofCoordinateWriter::KofCoordinateWriter(const KofOptions& options, int coordinateOrder,
                                         const KofPointTable& table)
    : m_options(options), m_table(table), m_coordinateOrder(coordinateOrder)
{
}

int KofCoordinateWriter::write(const std::string& input, ByteSink& out)
{
    // The counts are reset first, so a writer used twice, or one whose open fails, never reports
    // the counts of the input before.
    m_leftOut = {};
    m_cutShort = CutShortCount();
    m_cutNames = CutNameCount();
    LineGate reader;
    if (!reader.open(input))
        return reader.error();
    KofFieldRules rules(m_options, m_table);
    KofLines lines(out);
    lines.header(kKofSourceFromCoordinates, m_options);
    std::string droppedTail, name, code;
    const PointLayout layout = ListLayout(m_coordinateOrder);
    GateLine line;
    CoordinatePoint point;
    // The loop ends at the first failed write as well as at the end of the input; lines that are
    // not points never reach the body, as nextPoint counts them into m_leftOut and reads on.
    while (!out.failed() && reader.nextPoint(layout, line, point, m_leftOut)) {
        // The easting first, then the northing.
        name.assign(point.name);
        code.assign(point.code);
        rules.atLine(line.number);
        // With code conversion at 1 the part after the last dash is split into droppedTail and
        // never written, whereas a raw side shot writes its tail as a 09 line.
        lines.coordinate(rules.pointName(name), rules.splitCode(code, droppedTail), point.east, point.north,
                         point.height);
    }
    lines.finish();
    m_cutShort = reader.cutShort();
    m_cutNames = rules.cutNames();
    // A read and write without failure that gave no coordinate line, as for a file of only
    // unreadable lines, returns kNoUsableRecord; otherwise a read failure is returned before a
    // write failure.
    if (reader.error() == 0 && !out.failed() && lines.records() == 0)
        return kNoUsableRecord;
    return reader.error() ? reader.error() : out.error();
}

void ConvertCoorToKOF(ConversionContext& context, const std::string& input, const std::string& output)
{
    RunKofConversion(context, input, output,
                     [&](const KofOptions& options, const KofPointTable& table, const std::string& in, ByteSink& out) {
                         KofCoordinateWriter writer(options, context.coordinateOrder, table);
                         const int error = writer.write(in, out);
                         context.leftOutLines = writer.leftOut();
                         context.cutShort = writer.cutShort();
                         context.cutNames = writer.cutNames();
                         return error;
                     });
}

} // namespace tavrelo

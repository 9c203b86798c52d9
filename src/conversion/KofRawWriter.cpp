/*
 * Turns a raw data file into KOF text. KofRawWriter::write reads the file through a LineGate set
 * to the kinds of kKofRawRecords and skips lines without a record. It splits each remaining line
 * at its commas and hands it to a RawKofPass, which picks a handler by record kind and writes
 * through its own KofLines. The pass carries the weather, the coordinate order and the last
 * split-off code tail from record to record, so records must come in file order. After the loop,
 * write keeps the cut-short and cut-name counts and a note on a late coordinate order for
 * ConvertRawToKOF to copy into the context.
 */
#include "conversion/KofRawWriter.h"

#include "conversion/FastNumbers.h"
#include "conversion/KofLines.h"
#include "conversion/KofRun.h"
#include "conversion/TextWriterRun.h"
#include "conversion/LineSplitting.h"
#include "conversion/LineGate.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

// One pass over a raw file: the values that carry from record to record.
class RawKofPass {
public:
    // eastingFirstInFile is the starting order, which a later "Coord Order:" comment of the file
    // can change.
    RawKofPass(KofFieldRules& rules, bool eastingFirstInFile, ByteSink& out)
        : m_rules(rules), m_lines(out), m_order(eastingFirstInFile) {}

    KofLines& lines() { return m_lines; }
    const RawCoordinateOrder& order() const { return m_order; }
    // The line of the records that follow.
    void atLine(int64_t lineNumber) { m_lineNumber = lineNumber; }

    // Writes the lines of one record of kKofRawRecords, its line trimmed and split.
    void record(const RawRecordCode& record, const std::string& line, const Fields& f);

private:
    using Handle = void (RawKofPass::*)(const RawRecordCode& record, const std::string& line, const Fields& f);
    struct Handler {
        RawKind kind;
        Handle handle;
    };
    static const Handler kHandlers[];

    // Drops the record code and its comma, the first three characters, so "CO,Start" gives
    // "Start"; a line of three characters or fewer gives an empty comment.
    void comment(const RawRecordCode&, const std::string& line, const Fields&)
    {
        m_lines.comment(line.size() > 3 ? line.substr(3) : std::string());
    }

    // "Temp:18.4 Press:755": both stay in force for the later stations. A comment
    // without "Press:" changes only the temperature.
    void weather(const RawRecordCode& record, const std::string& line, const Fields& f)
    {
        // The comment line is written before the values are read, so the weather text also stays
        // in the KOF output.
        comment(record, line, f);
        const CommentValues values = ReadCommentValues(record, line);
        m_temperature = values.temperature;
        if (values.hasPressure)
            m_pressure = values.pressure;
    }

    void coordinateOrder(const RawRecordCode& record, const std::string& line, const Fields& f)
    {
        comment(record, line, f);
        // The order keeps the line of the change; with the lines given by recordAt,
        // LateCoordinateOrderText can tell of an order change that came after coordinate records.
        m_order.read(record, line, m_lineNumber);
    }

    void station(const RawRecordCode&, const std::string&, const Fields& f)
    {
        // Field 2 is the station name, 3 its code, 6 the instrument height, 4 the backsight name
        // and 7 the backsight angle; pressure and temperature are the last weather comment's, 0
        // before any.
        m_lines.station(m_rules.pointName(f[2]), m_rules.plainCode(Trim(f[3])), m_pressure, m_temperature,
                        FieldValue(f[6]));
        m_lines.backsight(m_rules.backsightName(f[4]), FieldValue(f[7]));
    }

    // SS, CP and SO; only a side shot's code may be split, and its tail goes first.
    void observation(const RawRecordCode& record, const std::string&, const Fields& f)
    {
        // The field positions of SS, CP and SO records come from the record table, not from fixed
        // numbers.
        const RawObservationFields& at = record.observation;
        const bool sideShot = record.kind == RawKind::SideShot;
        // m_tail is read only right after splitCode has cleared and set it, so a CP or SO record
        // never writes an older side shot's tail.
        const std::string code =
            sideShot ? m_rules.splitCode(f[at.pointCode], m_tail) : m_rules.plainCode(f[at.pointCode]);
        if (sideShot && !m_tail.empty())
            m_lines.codeTail(m_tail);
        m_lines.observation(m_rules.pointName(f[at.name]), code, FieldValue(f[at.horizontalAngle]),
                            FieldValue(f[at.verticalAngle]), FieldValue(f[at.slopeDistance]),
                            FieldValue(f[at.targetHeight]));
    }

    // Fields 4 and 5 hold northing and easting (easting and northing under ENZ); the
    // line always shows the easting first.
    void coordinate(const RawRecordCode&, const std::string&, const Fields& f)
    {
        // The record's line is noted before anything else, so the late-order note knows a
        // coordinate record came at this line.
        m_order.recordAt(m_lineNumber);
        std::string droppedTail;
        // A coordinate record's tail is dropped, never written as a 09 line.
        const std::string code = m_rules.splitCode(f[7], droppedTail);
        double first = FieldValue(f[4]);
        double second = FieldValue(f[5]);
        // Under NEZ a record with 1000.0 in field 4 and 2000.0 in field 5 is swapped, so 2000.0,
        // the easting, comes first; under ENZ the fields stay as they are.
        if (!m_order.eastingFirst())
            std::swap(first, second);
        m_lines.coordinate(m_rules.pointName(f[2]), code, first, second, FieldValue(f[6]));
    }

    KofFieldRules& m_rules;
    KofLines m_lines;
    RawCoordinateOrder m_order; // NEZ: field 5, the easting, goes first
    int64_t m_lineNumber = 0;
    double m_pressure = 0;
    double m_temperature = 0;
    std::string m_tail;
};

// Each kind of kKofRawRecords has one handler here; a record of any other kind writes nothing.
const RawKofPass::Handler RawKofPass::kHandlers[] = {
    {RawKind::Comment, &RawKofPass::comment},
    {RawKind::Weather, &RawKofPass::weather},
    {RawKind::CoordinateOrder, &RawKofPass::coordinateOrder},
    {RawKind::Station, &RawKofPass::station},
    {RawKind::SideShot, &RawKofPass::observation},
    {RawKind::PointShot, &RawKofPass::observation},
    {RawKind::Coordinates, &RawKofPass::coordinate},
};

void RawKofPass::record(const RawRecordCode& record, const std::string& line, const Fields& f)
{
    // The table is searched in full and every matching entry runs, so a kind listed twice would be
    // handled twice.
    for (const Handler& h : kHandlers)
        if (record.kind == h.kind)
            (this->*h.handle)(record, line, f);
}

} // namespace

KofRawWriter::KofRawWriter(const KofOptions& options, int coordinateOrder, const KofPointTable& table)
    : m_options(options), m_table(table), m_coordinateOrder(coordinateOrder)
{
}

int KofRawWriter::write(const std::string& input, ByteSink& out)
{
    // The gate matches lines to these kinds only; any other line comes back with a null record and
    // is skipped in the loop.
    LineGate gate(kKofRawRecords);
    if (!gate.open(input))
        return gate.reader().error();
    KofFieldRules rules(m_options, m_table);
    // Only order 1 means easting first; any other value is taken as NEZ.
    RawKofPass pass(rules, m_coordinateOrder == 1, out);
    pass.lines().header(kKofSourceFromRaw, m_options);
    GateLine raw;
    std::string line;
    Fields fields;
    while (!out.failed() && gate.next(raw))
        if (raw.record) {
            line.assign(raw.text);
            SplitComma(line, fields);
            // Both the rules and the pass take the line number before the record, for the cut-name
            // count and the order note.
            rules.atLine(raw.number);
            pass.atLine(raw.number);
            pass.record(*raw.record, line, fields);
        }
    pass.lines().finish();
    m_cutShort = gate.cutShort();
    m_cutNames = rules.cutNames();
    m_orderNote = LateCoordinateOrderText(pass.order());
    const int error = gate.reader().error();
    // A file that gave no station, observation or coordinate line returns kNoUsableRecord even
    // when comment lines were written; a read failure is returned before a write failure.
    if (error == 0 && !out.failed() && pass.lines().records() == 0)
        return kNoUsableRecord;
    return error ? error : out.error();
}

void ConvertRawToKOF(ConversionContext& context, const std::string& input, const std::string& output)
{
    RunKofConversion(context, input, output,
                     [&](const KofOptions& options, const KofPointTable& table, const std::string& in, ByteSink& out) {
                         KofRawWriter writer(options, context.coordinateOrder, table);
                         const int error = writer.write(in, out);
                         context.cutShort = writer.cutShort();
                         context.cutNames = writer.cutNames();
                         if (!writer.orderNote().empty())
                             context.notes.push_back(writer.orderNote());
                         return error;
                     });
}

} // namespace tavrelo

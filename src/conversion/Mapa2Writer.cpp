/*
 * Converts raw survey data to MAPA 2 text in two passes over the input. readCodes first maps point
 * names to the codes of coordinate records. write then opens a second gate, copies the leading
 * comments as a header with the source and date, writes the fixed preamble, and hands every later
 * line to Mapa2Pass. Mapa2Pass writes stations, observations and other records, and finish closes
 * the file with "/" and "-2". The counts of records cut short and names cut are kept on the
 * writer, and ConvertRawToMapa2 copies them into the context.
 */
#include "conversion/Mapa2Writer.h"

#include "conversion/CutNames.h"
#include "conversion/FastNumbers.h"
#include "conversion/LineSplitting.h"
#include "conversion/LineGate.h"
#include "conversion/TextWriterRun.h"
#include "platform/TextRules.h"

#include <ctime>
#include <utility>
#include <vector>
#include <unordered_map>

namespace tavrelo {

namespace {

using CodeList = std::unordered_map<std::string, std::string>;

// Written one per line, in this order, between the header comments and the first record.
const char* const kPreamble[] = {"9999", "999999999", "100001", "1", "3", "0", "2"};
constexpr NameColumn kObservationName{10, NameColumn::Keeps::Last};

// An rfind from position 0 matches only a prefix, never the text further on.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool isComment(const std::string& line) { return startsWith(line, "CO,"); }
std::string commentText(const std::string& line) { return line.substr(3); }

// The codes of the coordinate records MP, UP, CC and RE by point name; the first
// record of a name wins, and a record cut short gives none.
int readCodes(const std::string& input, CodeList& codes)
{
    LineGate gate({RawKind::Coordinates});
    if (!gate.open(input))
        return gate.reader().error();
    GateLine line;
    std::string text;
    Fields f;
    while (gate.next(line)) {
        if (!line.record)
            continue;
        // Copied into a string because this splitter trims and splits a std::string in place; the
        // name is field 2 and the code field 7.
        text.assign(line.text);
        SplitComma(text, f);
        const std::string code = Trim(f[7]);
        if (!code.empty())
            codes.emplace(Trim(f[2]), code);
    }
    return gate.reader().error();
}

// Writes the main pass, one raw line at a time.
class Mapa2Pass {
public:
    Mapa2Pass(const CodeList& codes, ByteSink& out) : m_codes(codes), m_out(out) {}

    // A line of the file, trimmed (text), as the gate hands it on (raw).
    void line(const std::string& text, const GateLine& raw)
    {
        // Comments are checked before the record, so they are written whether or not the gate
        // gives them one.
        if (isComment(text)) {
            m_out.writeLine("; " + commentText(text));
            return;
        }
        if (!raw.record)
            return;
        // Copied because text is const and SplitComma trims the line it splits in place.
        m_line = text;
        m_lineNumber = raw.number;
        SplitComma(m_line, m_fields);
        if (raw.record->kind == RawKind::Station)
            station();
        else if (kRawObservations.has(raw.record->kind))
            observation(raw.record->observation);
        else
            m_out.writeLine(";" + m_line);
        // Counts every record written, so records() is 0 only for a file of comments and
        // passed-over lines.
        ++m_written;
    }

    // Station, observation and coordinate records met (comments not counted).
    int64_t records() const { return m_written; }
    const CutNameCount& cutNames() const { return m_cuts.count(); }

    void finish()
    {
        m_out.writeLine("/");
        m_out.writeLine("-2");
    }

private:
    void station()
    {
        // A "/" closes the previous station's block; the first station has none before it.
        if (m_stationWritten)
            m_out.writeLine("/");
        m_stationWritten = true;
        const std::string name = Trim(m_fields[2]);
        // Written whole, and compared with the observations' names as they are cut.
        m_cuts.name(name, name, kObservationName, m_lineNumber);
        // The instrument height is field 6; a code found for the station's name follows after "
        // *".
        std::string text = "1 " + name + " " + FormatMask(FieldValue(m_fields[6]), "0.000");
        const auto code = m_codes.find(name);
        if (code != m_codes.end())
            text += " *" + code->second;
        m_out.writeLine(text);
        m_out.writeLine("-1");
    }

    void observation(const RawObservationFields& at)
    {
        const std::string name = Trim(m_fields[at.name]);
        std::string text(m_cuts.name(name, kObservationName, m_lineNumber));
        // Written in this order after the name, each after one blank: slope distance and target
        // height with mask "0.000", then both angles with "0.0000".
        const std::pair<int, const char*> values[] = {
            {at.slopeDistance, "0.000"}, {at.targetHeight, "0.000"},
            {at.horizontalAngle, "0.0000"}, {at.verticalAngle, "0.0000"}};
        for (const auto& [field, mask] : values) {
            text += ' ';
            AppendFormatMask(text, FieldValue(m_fields[field]), mask);
        }
        const std::string code = Trim(m_fields[at.pointCode]);
        // A CP record is marked " *OR", and its own point code is then not written.
        if (m_fields[1] == "CP")
            text += " *OR";
        else if (!code.empty())
            text += " *" + code;
        m_out.writeLine(text);
    }

    const CodeList& m_codes;
    ByteSink& m_out;
    std::string m_line;
    int64_t m_lineNumber = 0;
    Fields m_fields;
    CutNames m_cuts;
    int64_t m_written = 0;
    bool m_stationWritten = false;
};

} // namespace

int Mapa2Writer::write(const std::string& input, ByteSink& out)
{
    CodeList codes;
    if (const int error = readCodes(input, codes))
        return error;
    LineGate gate(kMapa2Records);
    if (!gate.open(input))
        return gate.reader().error();
    // The leading comments, but for the download and tilt notes and the job's
    // creation line; the first one kept names the source and is followed by the date.
    // A line marked cut short names no source: one before that comment follows the
    // date.
    GateLine raw;
    std::string line;
    bool haveRecord = false;
    bool firstKept = false;
    std::vector<std::string> markedBefore;
    // Stops at the first line that is no comment; that line stays in raw and line for the pass.
    while (!haveRecord && gate.next(raw)) {
        line = TrimBlanks(raw.text);
        if (line.empty())
            continue;
        if (!isComment(line))
            haveRecord = true;
        else if (startsWith(line, "CO,Downloaded") || startsWith(line, "CO,Tilt Correction") ||
                 line.find("<JOB> Created") != std::string::npos)
            continue;
        else if (!firstKept && MarkedCutShort(line))
            markedBefore.push_back("; " + commentText(line));
        else if (!firstKept) {
            firstKept = true;
            out.writeLine("; MAPA 2 format from " + commentText(line));
            out.writeLine("; Date: " + m_date);
        } else
            out.writeLine("; " + commentText(line));
        // Once the source line is written, the marked lines held before it follow the date. Later
        // marked comments reach the last branch and are written in place.
        if (firstKept) {
            for (const std::string& marked : markedBefore)
                out.writeLine(marked);
            markedBefore.clear();
        }
    }
    // With no comment kept, the held lines are written before the preamble.
    for (const std::string& marked : markedBefore) // no source named
        out.writeLine(marked);
    for (const char* number : kPreamble)
        out.writeLine(number);
    Mapa2Pass pass(codes, out);
    // The header loop already read the first record, so it must be handed on here or it is lost.
    if (haveRecord)
        pass.line(line, raw);
    // line is reassigned trimmed, while raw keeps the untrimmed view and the line number for the
    // pass.
    while (!out.failed() && gate.next(raw))
        pass.line(line = TrimBlanks(raw.text), raw);
    // Written even when the sink failed or the reader stopped on an error.
    pass.finish();
    m_cutShort = gate.cutShort();
    m_cutNames = pass.cutNames();
    const int error = gate.reader().error();
    // Only a read and write without failure that met no record gives kNoUsableRecord; comments
    // alone count as none.
    if (error == 0 && !out.failed() && pass.records() == 0)
        return kNoUsableRecord;
    // A read failure is returned before the sink's.
    return error ? error : out.error();
}

std::string Mapa2Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    // Day, month and two-digit year in local time: eight characters within the 16-byte buffer.
    std::strftime(text, sizeof text, "%d-%m-%y", &local);
    return text;
}

void ConvertRawToMapa2(ConversionContext& context, const std::string& input, const std::string& output)
{
    // The date is taken once, before the run.
    Mapa2Writer writer(Mapa2Today());
    RunTextWriter(context, input, output, [&](const std::string& in, ByteSink& out) {
        const int error = writer.write(in, out);
        // The counts are copied after every write, failed or not.
        context.cutShort = writer.cutShort();
        context.cutNames = writer.cutNames();
        return error;
    });
}

} // namespace tavrelo

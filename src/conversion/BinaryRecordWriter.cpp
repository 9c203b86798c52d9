/*
 * Turns the station and side-shot lines of a raw-data file into fixed 24-byte binary records.
 * write splits each gated line at its commas into m_fields and hands it to station or sideShot. A
 * station with a backsight builds that observation record and holds it until the next side shot
 * decides whether it goes out. convertRawToRecordFile pads an appended target to a record boundary
 * and sets "OK" only at its end.
 */
#include "conversion/BinaryRecordWriter.h"

#include "conversion/FixedColumns.h"
#include "conversion/ConverterFiles.h"
#include "conversion/ConverterReport.h"
#include "platform/FileSystem.h"
#include "platform/TextRules.h"

#include <cstdint>
#include <cstring>

namespace tavrelo {

namespace {
const char kStationMarker[] = "\x91\x92";
constexpr NameColumn kName{8};
constexpr NameColumn kStationCode{10};

void AppendSingle(std::string& record, const std::string& field)
{
    // The field is read by Val, narrowed to float, and its bits written low byte first, so the
    // bytes are little-endian whatever the machine's order.
    const float value = static_cast<float>(Val(field));
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 32; shift += 8)
        record += static_cast<char>((bits >> shift) & 0xFF);
}

// Bytes to add so that an old target that ends inside a record is not overwritten
// and the new records still start on a record boundary.
size_t PaddingAfter(const std::string& path)
{
    std::uint64_t size = 0;
    if (!IsRegularFile(path) || !FileSize(path, size))
        return 0;
    // Worked: an old target of 50 bytes has rest 50 % 24 = 2, so 22 zero bytes bring the new
    // records to offset 72.
    const size_t rest = static_cast<size_t>(size % kBinaryRecordSize);
    return rest == 0 ? 0 : kBinaryRecordSize - rest;
}
} // namespace

std::string BinaryRecordWriter::nameField(const std::string& text, int64_t line)
{
    std::string field;
    AppendInColumn(field, m_cuts.name(text, kName, line), kName.width, false);
    return field;
}

void BinaryRecordWriter::station(ByteSink& out)
{
    // Name 8, code 10, instrument height 4 and marker 2 make the 24 bytes.
    std::string record = nameField(Trim(m_fields[2]), m_line);
    AppendInColumn(record, m_cuts.code(Trim(m_fields[3]), kStationCode, m_line), kStationCode.width, false);
    AppendSingle(record, m_fields[6]);
    record += kStationMarker;
    out.write(record);

    m_backsightName = Trim(m_fields[4]);
    m_backsightPending = !m_backsightName.empty();
    m_backsightLine = m_line;
    if (m_backsightPending) {
        // Name 8 and four singles of 4 make 24 bytes. The name's cut is not counted here, only
        // when the record is written.
        m_backsight = LeftInColumn(m_backsightName, kName.width);
        AppendSingle(m_backsight, "0");
        AppendSingle(m_backsight, m_fields[7]);
        AppendSingle(m_backsight, m_fields[8]);
        AppendSingle(m_backsight, "0");
    }
}

void BinaryRecordWriter::sideShot(ByteSink& out)
{
    const std::string name = Trim(m_fields[2]);
    // The stored record holds the name cut to 8; the comparison is on the whole names.
    if (m_backsightPending && name != m_backsightName) {
        // The returned field is unused: the call only counts the backsight name's cut, at the
        // station's line.
        m_cuts.name(m_backsightName, kName, m_backsightLine);
        out.write(m_backsight);
    }
    // Cleared on every side shot, so a backsight goes out at most once per station, and not at all
    // when the first shot is to it.
    m_backsightPending = false;
    std::string record = nameField(name, m_line);
    AppendSingle(record, m_fields[4]);
    AppendSingle(record, m_fields[5]);
    AppendSingle(record, m_fields[6]);
    // Observation order: slope distance (4), horizontal angle (5), zenith angle (6), target height
    // (3).
    AppendSingle(record, m_fields[3]);
    out.write(record);
}

void BinaryRecordWriter::write(LineGate& in, ByteSink& out)
{
    GateLine line;
    std::string text;
    while (!out.failed() && in.next(line)) {
        if (!line.record)
            continue;
        text.assign(line.text);
        SplitComma(text, m_fields);
        m_line = line.number;
        if (line.record->kind == RawKind::Station)
            station(out);
        else
            sideShot(out);
    }
}

namespace {

void convertRawToRecordFile(ConversionContext& context, const std::string& input, const std::string& output)
{
    // Like every converter, a run that does not reach its end leaves "E", also one
    // that has no file names to work on.
    context.state.TransferStatus = "E";
    if (input.empty() || output.empty())
        return;
    context.ui.setBusy(true);
    LineGate in(kBinaryRecords);
    if (!in.open(input)) {
        ReportConverterFailure(context, in.reader().error());
        return;
    }
    // A target that is the input would be replaced, or grow, while it is read.
    if (RefuseOwnInput(context, output, input))
        return;
    const OutputTarget::Mode mode = OutputTarget::modeFor(context.state.OutputFileMode);
    // The old file's size is measured before OutputTarget opens it, and only on append.
    const size_t padding = mode == OutputTarget::Mode::Append ? PaddingAfter(output) : 0;
    OutputTarget target(output, mode, OutputTarget::Content::Binary);
    if (target.failed()) {
        ReportTargetFailure(context, target);
        return;
    }
    target.write(std::string(padding, '\0'));
    BinaryRecordWriter writer;
    writer.write(in, target);
    context.cutShort = in.cutShort();
    context.cutNames = writer.cutNames();
    WarnLeftOut(context);
    // A failed finish returns with "E" still set and no warning of cut names.
    if (!FinishConverterFiles(context, in.reader(), target, padding))
        return;
    WarnCutNames(context);
    context.ui.setBusy(false);
    context.state.TransferStatus = "OK";
}

} // namespace

void ConvertRawToRecordFile(ConversionContext& context, const std::string& input, const std::string& output)
{
    RunGuarded(context, [&] { convertRawToRecordFile(context, input, output); });
}

} // namespace tavrelo

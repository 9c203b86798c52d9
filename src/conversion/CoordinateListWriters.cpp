/*
 * Converters that write a coordinate list: raw data to a list separated by commas or blanks, and a
 * coordinate list to the user's field order and separator. Each public function runs its work
 * inside RunGuarded. The work sets TransferStatus to "E", opens both files through
 * OpenConverterFiles and writes lines through a CoordinateLine into a LineBlock. It then stores
 * the cut-short and left-out counts in the context, warns, and lets endRun finish the target and
 * set "OK".
 */
#include "conversion/CoordinateListWriters.h"

#include "conversion/ConverterFiles.h"
#include "conversion/ConverterReport.h"
#include "conversion/CoordinateFieldOptions.h"
#include "conversion/CoordinateLine.h"
#include "conversion/LineSplitting.h"
#include "conversion/LineGate.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

const CoordinateFieldOptions& fieldOptions(const ConversionContext& context)
{
    // Used when the context carries no field options of its own.
    static const CoordinateFieldOptions defaults(FieldSection::Coordinate);
    return context.coordinateFields ? *context.coordinateFields : defaults;
}

bool startRun(ConversionContext& context, const std::string& input, const std::string& output)
{
    // Setting "E" first makes every return before endRun count as a failed run.
    context.state.TransferStatus = "E";
    return !input.empty() && !output.empty();
}

// Ends the run: "OK" only when nothing was reported on the way.
void endRun(ConversionContext& context, LineReader& reader, OutputTarget& target, bool reported)
{
    const bool finished = FinishConverterFiles(context, reader, target);
    context.ui.setBusy(false);
    if (finished && !reported)
        context.state.TransferStatus = "OK";
}

void convertRawToCoor(ConversionContext& context, const std::string& input, const std::string& output,
                      const char* separator)
{
    if (!startRun(context, input, output))
        return;
    context.ui.setBusy(true);
    LineGate gate(kRawCoordinateListRecords);
    std::unique_ptr<OutputTarget> target = OpenConverterFiles(context, gate.reader(), input, output);
    if (!target)
        return;
    CoordinateLine line(fieldOptions(context).field, separator, CoordinateLine::Rules::Copy);
    RawCoordinateOrder order;
    Fields fields;
    {
        LineBlock block(*target);
        GateLine raw;
        std::string text;
        while (gate.next(raw)) {
            if (!raw.record)
                continue;
            // A coordinate-order record decides which comma fields hold northing and easting for
            // the records that follow. recordAt notes each coordinate record's line for
            // LateCoordinateOrderText.
            if (raw.record->kind == RawKind::CoordinateOrder) {
                order.read(*raw.record, raw.text, raw.number);
                continue;
            }
            order.recordAt(raw.number);
            text.assign(raw.text);
            SplitComma(text, fields);
            // The fields go in PointTexts order: field 2 as the name, the two plane coordinates as
            // the order says, field 6 as the elevation and field 7 as the code.
            line.append(block.text(), {fields[2], fields[order.northingField()], fields[order.eastingField()],
                                       fields[6], fields[7]});
            block.maybeFlush();
        }
    }
    context.cutShort = gate.cutShort();
    if (std::string note = LateCoordinateOrderText(order); !note.empty())
        context.notes.push_back(std::move(note));
    WarnLeftOut(context);
    endRun(context, gate.reader(), *target, false);
}

} // namespace

void ConvertCoorToUserCoor(ConversionContext& context, const std::string& input, const std::string& output)
{
    ConvertCoorToUserCoor(context, input, output, fieldOptions(context).separatorText());
}

namespace {

void convertCoorToUserCoor(ConversionContext& context, const std::string& input, const std::string& output,
                           const std::string& separator)
{
    // An empty name leaves even the result word as the caller had it.
    if (input.empty() || output.empty())
        return;
    // The result is not needed here: both names were checked just above.
    startRun(context, input, output);
    LineGate gate;
    std::unique_ptr<OutputTarget> target = OpenConverterFiles(context, gate.reader(), input, output);
    if (!target)
        return;
    CoordinateLine line(fieldOptions(context).field, separator, CoordinateLine::Rules::Copy);
    const PointLayout layout = ListLayout(context.coordinateOrder);
    LeftOutPoints leftOut;
    {
        LineBlock block(*target);
        GateLine text;
        CoordinatePoint point;
        // nextPoint skips lines that are no point and counts them in leftOut.
        while (gate.nextPoint(layout, text, point, leftOut)) {
            // The texts as the list holds them, an elevation that is a code too.
            line.append(block.text(), {point.name, point.northing, point.easting, point.elevation, point.code});
            block.maybeFlush();
        }
    }
    // These are stored before WarnLeftOut, which reads them from the context.
    context.leftOutLines = leftOut;
    context.cutShort = gate.cutShort();
    WarnLeftOut(context);
    endRun(context, gate.reader(), *target, false);
}

} // namespace

void ConvertCoorToUserCoor(ConversionContext& context, const std::string& input, const std::string& output,
                           const std::string& separator)
{
    RunGuarded(context, [&] { convertCoorToUserCoor(context, input, output, separator); });
}

void ConvertRawToCoorComma(ConversionContext& context, const std::string& input, const std::string& output)
{
    RunGuarded(context, [&] { convertRawToCoor(context, input, output, ","); });
}

void ConvertRawToCoorSpace(ConversionContext& context, const std::string& input, const std::string& output)
{
    RunGuarded(context, [&] { convertRawToCoor(context, input, output, " "); });
}

} // namespace tavrelo

/*
 * Runs one text conversion around a writer callback. It checks and opens the files, clears the
 * context's per-run counts, and lets the writer read the input and fill the target. It then
 * reports left-out lines and either reports the failure or finishes the files. RunTextWriter wraps
 * all of this in RunGuarded.
 */
#include "conversion/TextWriterRun.h"

#include "conversion/ConverterFiles.h"
#include "conversion/ConverterReport.h"

namespace tavrelo {

namespace {

void runTextWriter(ConversionContext& context, const std::string& input, const std::string& output,
                   const WriteToSink& write, const std::vector<std::string>& otherInputs)
{
    // "E" stays on every early return; only a finished run sets "OK".
    context.state.TransferStatus = "E";
    if (input.empty() || output.empty())
        return;
    context.ui.setBusy(true);
    // The checks only; the writer reads the input itself, some of them twice.
    LineReader check;
    const std::unique_ptr<OutputTarget> target = OpenConverterFiles(context, check, input, output, otherInputs);
    if (!target)
        return;
    // The check reader is closed so the writer can open the input itself.
    check.close();
    // These counts are cleared before write because the writer callback fills them for this run.
    context.leftOutLines = {};
    context.cutShort = CutShortCount{};
    context.notes.clear();
    context.cutNames = CutNameCount{};
    const int error = write(input, *target);
    // Told first: the lines left out may be why the run has nothing to deliver.
    WarnLeftOut(context);
    if (error) {
        // Any error discards the whole output, even when the writer stopped partway.
        target->discard();
        if (error == kNoUsableRecord)
            ReportNoData(context);
        else if (target->failed())
            ReportTargetFailure(context, *target);
        else
            ReportInputFailure(context, input, error);
        return;
    }
    if (!FinishConverterFiles(context, check, *target))
        return;
    WarnCutNames(context);
    context.ui.setBusy(false);
    context.state.TransferStatus = "OK";
}

} // namespace

void RunTextWriter(ConversionContext& context, const std::string& input, const std::string& output,
                   const WriteToSink& write, const std::vector<std::string>& otherInputs)
{
    RunGuarded(context, [&] { runTextWriter(context, input, output, write, otherInputs); });
}

} // namespace tavrelo

/*
 * Shared file steps of the converters: checking a target before anything is asked, opening the
 * input and the target, and finishing the run. A converter calls OpenConverterFiles first; a null
 * result means the failure was already reported and the input is left closed. It then writes into
 * the returned OutputTarget, which it owns, and ends with FinishConverterFiles, which commits the
 * target only when the input read without error and more than the filler bytes were written.
 * CheckConverterTarget and TargetRefusalText let callers refuse a target earlier, with a reason
 * the user can act on.
 */
#include "conversion/ConverterFiles.h"

#include "conversion/ConverterReport.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"

namespace tavrelo {

// Paths are compared after CanonicalPath, so two spellings of one file count as the same file.
bool SameFile(const std::string& a, const std::string& b)
{
    return CanonicalPath(a) == CanonicalPath(b);
}

bool RefuseOwnInput(ConversionContext& context, const std::string& outputName, const std::string& inputName,
                    const std::vector<std::string>& otherInputs)
{
    // The input itself is always compared; empty entries of otherInputs are skipped, as an option
    // file left unset names nothing.
    const std::string output = CanonicalPath(outputName);
    bool own = CanonicalPath(inputName) == output;
    for (const std::string& other : otherInputs)
        own = own || (!other.empty() && CanonicalPath(other) == output);
    if (own)
        ReportConverterFailure(context, "The output file may not be a file this conversion reads: " + outputName +
                                            ". Please choose another name.");
    return own;
}

int CheckConverterTarget(const std::string& outputName, int outputFileMode)
{
    // The probe only tests that a temporary file can be written beside the target, which both
    // replacing and appending need; it is discarded at once.
    AtomicFile probe(outputName); // creates its temporary file beside the target
    probe.discard();
    if (probe.failed())
        return probe.error();
    // Only appending reads the old target, so only then, and only for a regular file, is it opened
    // as a check; a name not yet taken passes with 0.
    const bool appends = OutputTarget::modeFor(outputFileMode) == OutputTarget::Mode::Append;
    return appends && IsRegularFile(outputName) ? OpenCheck(outputName) : 0;
}

std::string TargetRefusalText(const std::string& outputName, int error)
{
    switch (error) {
    case RunError::PathFileAccess:
        return IsDirectory(outputName) ? outputName + " is a folder, not a file."
                                       : outputName + " is not a file but a pipe or a device.";
    case RunError::PathNotFound: {
        // For "job?.txt" the text names "?" as the character no file name may hold.
        const size_t forbidden = outputName.find_first_of("?*");
        if (forbidden != std::string::npos)
            return "The name " + outputName + " holds \"" + outputName[forbidden] +
                   "\", which no file name may hold.";
        const std::string folder = FolderOf(outputName);
        if (!folder.empty() && !IsDirectory(folder))
            return "The folder " + folder + " does not exist.";
        return "The name " + outputName + " holds a character that no file name may hold.";
    }
    case RunError::PermissionDenied:
        // A name that is not taken and has a folder part is told as a folder that may not be
        // written.
        if (!NameTaken(outputName) && !FolderOf(outputName).empty())
            return RunErrorDescription(error) + ": " + outputName + " (the folder " + FolderOf(outputName) +
                   " may not be written).";
        break;
    default:
        break;
    }
    return RunErrorDescription(error) + ": " + outputName;
}

std::unique_ptr<OutputTarget> OpenConverterFiles(ConversionContext& context, LineReader& input,
                                                 const std::string& inputName, const std::string& outputName,
                                                 const std::vector<std::string>& otherInputs)
{
    // A failed open reports the input's error before any target is created, so nothing is left
    // beside the target.
    if (!input.open(inputName)) {
        ReportConverterFailure(context, input.error());
        return nullptr;
    }
    if (RefuseOwnInput(context, outputName, inputName, otherInputs)) {
        input.close();
        return nullptr;
    }
    auto target = std::make_unique<OutputTarget>(outputName, OutputTarget::modeFor(context.state.OutputFileMode),
                                                 OutputTarget::Content::Text);
    if (target->failed()) {
        input.close();
        target->discard();
        ReportTargetFailure(context, *target);
        return nullptr;
    }
    return target;
}

bool FinishConverterFiles(ConversionContext& context, LineReader& input, OutputTarget& target,
                          uint64_t fillerBytes)
{
    if (input.error() != 0) {
        target.discard();
        ReportInputFailure(context, input);
        input.close();
        return false;
    }
    input.close();
    // With fillerBytes 40 and 40 new bytes, nothing beyond the filler was written: reported as no
    // data. A failed target skips this and is reported by the commit below.
    if (!target.failed() && target.newBytes() <= fillerBytes) {
        target.discard();
        ReportNoData(context);
        return false;
    }
    if (!target.commit()) {
        ReportTargetFailure(context, target);
        return false;
    }
    return true;
}

} // namespace tavrelo

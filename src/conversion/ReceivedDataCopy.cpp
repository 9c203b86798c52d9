/*
 * Keeps received raw data in a lasting file. KeepReceivedData tries SaveRawCopy beside the target
 * first, then KeepInProgramFolder, which hands CopyUnderFreeName a dated base name. Every copy
 * goes through CopyLinesInto, which streams the input's lines through CopyReceivedLines into an
 * AtomicFile that is committed only after the reader reports no error.
 */
#include "conversion/ReceivedDataCopy.h"

#include "conversion/ConversionDispatch.h"
#include "conversion/CutLastLine.h"
#include "conversion/CutShortRecords.h"
#include "platform/ByteSink.h"
#include "platform/FileSystem.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"
#include "platform/TextEnding.h"

#include <ctime>

namespace tavrelo {

namespace {

// Names tried: the bare base, then base with separator plus 1 up to 19.
constexpr int kNameTries = 20;

std::string DatedName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[40];
    // Named to the second, so two copies kept within one second get "-1", "-2" from
    // CopyUnderFreeName.
    std::strftime(text, sizeof text, "Download-%Y-%m-%d-%H%M%S", &local);
    return text;
}

} // namespace

void CopyReceivedLines(LineReader& reader, const std::string& path, ByteSink& out)
{
    reader.setLineLimit(LineReader::kNoLimit); // received data is kept whatever it holds
    const bool lastEnded = FileEndsLine(path);
    // A last line with no line end is marked only when the download could not mark it in path.
    // Such a line then gets the mark in front and a line end after it.
    const bool markLast = !lastEnded && CutLineLeftUnmarked(path);
    std::string_view line;
    while (!out.failed() && reader.next(line)) {
        const bool last = reader.atEnd();
        if (last && markLast)
            out.write(kCutShortMark.data(), kCutShortMark.size());
        out.write(line.data(), line.size());
        // Every line but the last gets a line end. The last gets one when the file ended with one,
        // or when it was just marked.
        if (lastEnded || markLast || !last)
            out.writeLineEnd();
    }
}

int CopyLinesInto(const std::string& input, const std::string& target)
{
    LineReader reader(input);
    if (!reader.isOpen())
        return reader.error();
    AtomicFile copy(target);
    CopyReceivedLines(reader, input, copy);
    // A read failure returns before commit, so the copy is never committed.
    if (reader.error() != 0)
        return reader.error();
    return copy.commit() ? 0 : copy.error();
}

std::string CopyUnderFreeName(const std::string& input, const std::string& base, const std::string& separator,
                              const std::string& ending, int* error)
{
    for (int n = 0; n < kNameTries; ++n) {
        const std::string candidate = base + (n == 0 ? std::string() : separator + std::to_string(n)) + ending;
        // Only a taken name moves the search on; a failed copy under a free name ends it with that
        // error.
        if (NameTaken(candidate))
            continue;
        *error = CopyLinesInto(input, candidate);
        return *error == 0 ? candidate : std::string();
    }
    *error = RunError::FileAlreadyExists;
    return std::string();
}

std::string KeepInProgramFolder(const std::string& input, const std::string& programFolder, int* error)
{
    *error = 0;
    if (programFolder.empty())
        return std::string();
    return CopyUnderFreeName(input, JoinPath(programFolder, DatedName()), "-", ".zvk", error);
}

KeptCopy KeepReceivedData(const std::string& input, const std::string& target, const std::string& programFolder)
{
    KeptCopy kept;
    const std::string beside = SaveRawCopy(input, target, &kept.besideError);
    if (!beside.empty() && kept.besideError == 0) {
        kept.path = beside;
        kept.besideTarget = true;
        return kept;
    }
    // SaveRawCopy gave no name and no error, which is read as every name being taken.
    if (kept.besideError == 0)
        kept.besideError = RunError::FileAlreadyExists; // every name beside the target is taken
    kept.path = KeepInProgramFolder(input, programFolder, &kept.error);
    // With no program folder, KeepInProgramFolder reports no error, so the beside-target error
    // stands.
    if (kept.path.empty() && kept.error == 0)
        kept.error = kept.besideError;
    return kept;
}

} // namespace tavrelo

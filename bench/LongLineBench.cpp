/*
 * Feeds sparse files of BYTES without a line end to four readers and checks that each refuses
 * them. It writes a raw and a coordinate file that share one base path, and each road appends its
 * own extension. Every road runs in a forked child that prints its time and peak memory and
 * reports refusal by its exit code. The parent counts failed children, then times MarkCutLastLine
 * on a separate file of at most 200 MiB. Last, it removes the temporary folder.
 */
#include "LongLineBench.h"

#include "PeakMemory.h"

#include "app/ProgramState.h"
#include "conversion/ConversionContext.h"
#include "conversion/CutLastLine.h"
#include "conversion/CoordinateListLoader.h"
#include "conversion/KofCoordinateWriter.h"
#include "conversion/KofRawWriter.h"
#include "conversion/RawCoordinateCalculator.h"
#include "map/core/MapTables.h"
#include "platform/UserInteraction.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrelo::bench {

namespace {

// The first bytes of a record, then zero bytes to size.
bool WriteSparse(const std::string& path, const char* start, uintmax_t size)
{
    // The temporary stream closes at the end of this statement, before resize_file extends the
    // file with zero bytes.
    std::ofstream(path, std::ios::binary) << start;
    std::error_code error;
    std::filesystem::resize_file(path, size, error);
    return !error;
}

// One way of reading the huge file: a name for the printout and the read that tries it.
struct Road {
    const char* name;
    // Reads the file; true when it was refused. what receives the user's message.
    std::function<bool(const std::string& input, const std::string& folder, std::string& what)> read;
};

// Runs a converter with a fresh state in overwrite mode (2) and a RecordingInteraction. The first
// recorded message goes to what, or "(no message)".
bool ConvertRefused(void (*convert)(ConversionContext&, const std::string&, const std::string&),
                    const std::string& input, const std::string& output, std::string& what)
{
    ProgramState state;
    state.OutputFileMode = 2;
    RecordingInteraction ui;
    ConversionContext context(state, ui);
    MapTables tables;
    context.map = &tables;
    convert(context, input, output);
    what = ui.messages.empty() ? "(no message)" : ui.messages.front().text;
    // Refused means status "E" and no output file, so a converter that sets "E" but leaves a
    // partial output counts as not refused.
    return state.TransferStatus == "E" && !std::filesystem::exists(output);
}

const Road kRoads[] = {
    {"map File > Open, coordinate list",
     [](const std::string& input, const std::string&, std::string& what) {
         MapTables tables;
         int error = 0;
         // The map loader is called directly: it must answer Unreadable and leave the tables
         // without points.
         const bool refused = LoadCoordinateList(tables, input + ".asc", 0, error, &what) == ListLoad::Unreadable;
         return refused && !tables.hasPoints();
     }},
    {"map File > Open, raw-data file",
     [](const std::string& input, const std::string&, std::string& what) {
         return ConvertRefused(CalcRawCoordinates, input + ".raw", kTablesOnlyOutput, what);
     }},
    {"KOF conversion of a raw-data file",
     [](const std::string& input, const std::string& folder, std::string& what) {
         return ConvertRefused(ConvertRawToKOF, input + ".raw", folder + "/out.kof", what);
     }},
    {"KOF conversion of a coordinate file",
     [](const std::string& input, const std::string& folder, std::string& what) {
         return ConvertRefused(ConvertCoorToKOF, input + ".asc", folder + "/out.kof", what);
     }},
};

// Runs only in a forked child.
void RunRoad(const Road& road, const std::string& input, const std::string& folder)
{
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    std::string what;
    const bool refused = road.read(input, folder, what);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peak = PeakKilobytes();
    std::fprintf(stderr, "%-36s %s in %.3f s, peak %ld KiB (%ld KiB before, %+ld KiB)\n  %s\n", road.name,
                 refused ? "refused" : "NOT REFUSED", seconds, peak, before, peak - before, what.c_str());
    // _Exit ends the child without returning into the parent's loop or running exit handlers, and
    // its code (0 when refused) is all the parent sees.
    std::_Exit(refused ? 0 : 1);
}

// The longest line the mark of a download's cut last line is timed on.
constexpr uintmax_t kLongestMarked = 200ull << 20;

// A download that ended inside a line of up to kLongestMarked of those bytes: the line
// marked as the download's end marks it, read from the end and written back.
bool MarkTimed(const std::string& folder, uintmax_t size)
{
    const std::string path = folder + "/Pemdrix.tem";
    // With the default 1 000 000 000 bytes this caps the file at 209 715 200 bytes (200 << 20).
    const uintmax_t bytes = std::min(size, kLongestMarked);
    // The first line ends, and the second starts a record that never ends, so the cut last line is
    // the one to mark.
    if (!WriteSparse(path, "CO,Zarel RAW data\r\nSS,P1,1.5,", bytes))
        return false;
    const auto start = std::chrono::steady_clock::now();
    const CutLastLine line = MarkCutLastLine(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Anything but Outcome::Marked counts as a failure.
    const bool marked = line.outcome == CutLastLine::Outcome::Marked;
    std::fprintf(stderr, "%-36s %s in %.3f s (a line of %ju bytes)\n", "a download's cut last line",
                 marked ? "marked" : "NOT MARKED", seconds, line.length);
    return marked;
}

} // namespace

int LongLineBench(int argc, char** argv)
{
    // Without a second argument the size is 1 000 000 000 bytes, a decimal gigabyte.
    const uintmax_t size = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1'000'000'000;
    // mkdtemp fills the Xs in place, so the pattern must be a writable array, not a literal.
    char pattern[] = "/tmp/tavrelo-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return 1;
    const std::string folder = made;
    const std::string input = folder + "/huge";
    if (!WriteSparse(input + ".raw", "SS,P1,1.5,", size) || !WriteSparse(input + ".asc", "P1,1000,2000,", size)) {
        std::fprintf(stderr, "cannot write %s\n", input.c_str());
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::fprintf(stderr, "a file of %ju bytes without a line end (sparse):\n", size);
    int failures = 0;
    for (const Road& road : kRoads) {
        // The child never comes back from RunRoad, as RunRoad always ends with _Exit.
        const pid_t child = fork();
        if (child == 0)
            RunRoad(road, input, folder);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that crashed or was killed also counts as a failure, not just one that exited
        // non-zero.
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Runs in the parent, after every road has finished.
    failures += !MarkTimed(folder, size);
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}

} // namespace tavrelo::bench

#pragma once
// The last line of received data that a download ended inside (a hang-up, Cancel, a
// silence in the middle of a record, the temporary file's own write failure): the
// program knows that line was cut, so it marks it where the data is received, before
// anything copies, stores or converts it. The line becomes the one cut-short mark
// (kCutShortMark, "CO,Cut short: ") followed by every byte of the line as it came and
// by CR LF; every copy of the file then carries the mark, after any number of appends,
// and no reader takes the line for a record or a point.
//
// A line the download ended inside is marked whatever it holds, blanks too (a KOF line
// begins with one). Not marked: a file that ends a line, and a last line that ends in
// a Ctrl-Z followed by nothing but Ctrl-Z bytes, blanks and tabs: the instrument ended its
// data with that end-of-file mark of DOS, so the download did not end inside a line.
//
// No received byte is lost when the process ends in the middle of the mark (killed,
// the power lost): the line's bytes are first kept, on the disk, in a copy beside the
// file (MarkingCopyOf), removed once the mark is written; the next start finds such a
// copy and puts the line back (FinishAbandonedMark).
#include <cstdint>
#include <string>

namespace tavrelo {

struct CutLastLine {
    enum class Outcome {
        None,   // the file ends a line, or its last line holds no data
        Marked, // the last line is marked
        Failed, // it could not be marked: the file is as it was (error says why)
    };
    Outcome outcome = Outcome::None;
    std::string start;   // the line's first characters, as they came (kShownStart of them)
    uint64_t length = 0; // all of its characters, Ctrl-Z bytes after it not counted
    int error = 0;       // RunError number when Failed

    static constexpr size_t kShownStart = 80;
    bool found() const { return outcome != Outcome::None; }
};

// Marks the last line of the file at path when it has no line end. Only the bytes
// after the file's last CR or LF are read and rewritten. When they cannot be written
// (a full disk), the file's old bytes and size are put back exactly, and the result
// is Failed with the reason; a file that cannot be opened is Failed too.
CutLastLine MarkCutLastLine(const std::string& path);

// Whether the last line of the file at path is one a download ended inside that
// could not be marked there (the last MarkCutLastLine of path found it and Failed, its
// disk full, say): every copy made of the file marks it (CopyReceivedLines), so that
// every file that keeps the data carries the mark, whichever could be written.
bool CutLineLeftUnmarked(const std::string& path);
// Forgets that, for a file emptied for new data.
void ForgetCutLine(const std::string& path);

// The copy of the line being marked, beside the file: path + ".marking".
std::string MarkingCopyOf(const std::string& path);

// For the start: a marking copy of path left by a process that ended in the middle of
// the mark puts the line's bytes back where they were, and the line is marked again;
// the copy then goes. A copy that was not written whole (the process ended before the
// file was touched) just goes. The new mark's result when a line was put back (None
// when none was).
CutLastLine FinishAbandonedMark(const std::string& path);

} // namespace tavrelo

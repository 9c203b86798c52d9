#pragma once
// The last line of received data that a download ended inside (a hang-up, Cancel, a
// silence in the middle of a record, the temporary file's own write failure): the
// program knows that line was cut, so it marks it where the data is received, before
// anything copies, stores or converts it. The line becomes the one cut-short mark
// (kCutShortMark, "CO,Cut short: ") followed by every byte of the line as it came and
// by CR LF; every copy of the file then carries the mark, after any number of appends,
// and no reader takes the line for a record or a point.
//
// Not marked: a last line that is empty or only blanks, and Ctrl-Z bytes that end the
// file (the end-of-file mark of DOS: no line). Ctrl-Z bytes after a cut line stay at
// the very end of the file, after the marked line, so a reader that stops at them
// still sees all data.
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

// Marks the last line of the file at path when it has no line end and holds more
// than blanks. Only the bytes after the file's last CR or LF are read (from the end)
// and rewritten. When they cannot be written (a full disk), the file's old bytes and
// size are put back exactly, and the result is Failed with the reason; a file that
// cannot be opened is Failed too.
CutLastLine MarkCutLastLine(const std::string& path);

} // namespace tavrelo

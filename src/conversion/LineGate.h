#pragma once
// The one way a reader gets the lines of a survey file: raw data, read for the kinds of
// record the reader takes values from, or a coordinate list, KOF file or control-point
// file. The gate hands on only what may be read (CutShortRecords.h): a line cut short
// is left out and counted, so that every reader leaves out the same lines and its run
// tells them in the same words (CutShortText). The gate itself tells nothing.
//
// Its reader takes a marked line as long as the longest line and the mark together,
// and ends the file at a DOS end-of-file mark (LineReader::endAtCtrlZ).
#include "conversion/CutShortRecords.h"
#include "conversion/LineSplitting.h"
#include "conversion/RawRecordCodes.h"
#include "platform/LineReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrelo {

// One line as the gate hands it on.
struct GateLine {
    std::string_view text;                 // without its line end, untrimmed
    int64_t number = 0;                    // from 1
    const RawRecordCode* record = nullptr; // raw data: the record to read; nullptr for any other line
};

class LineGate {
public:
    // Raw data, read for the kinds given.
    explicit LineGate(RawKinds reads);
    // A coordinate list, KOF file or control-point file: every line but a marked one.
    LineGate();

    // Opens path for a new pass, its count started afresh; false with error().
    bool open(const std::string& path);
    // The next line to hand on; false at the end of the file or on a failure.
    bool next(GateLine& line);
    // A coordinate file: the next line that is a point, read by layout (ReadPointLine)
    // into point; the lines before it that are none are counted in leftOut. False at
    // the end of the file or on a failure.
    bool nextPoint(const PointLayout& layout, GateLine& line, CoordinatePoint& point, LeftOutPoints& leftOut);
    bool next(std::string& line);
    // What was left out so far.
    const CutShortCount& cutShort() const { return m_records.count(); }
    int error() const { return m_reader.error(); }
    // The file's reader, for the converters' file checks and failure reports.
    LineReader& reader() { return m_reader; }

    // For a reader whose threads read pieces of blocks: the next block of whole lines
    // (LineReader::nextBlock), and whether it ends with the file's last line, unended.
    // nextBlock and take touch no state of each other: one thread may read the next
    // block while another hands the records of the block before to take.
    bool nextBlock(std::string_view& block, size_t want, bool& lastLineUnended);
    // Whether to read a record of a piece (PieceLines), handed on in file order.
    bool take(const RawLineRecord& record, int64_t lineNumber) { return m_records.take(record, lineNumber); }
    RawKinds reads() const { return m_reads; }

    // The lines of a piece of a block, each with what it holds; a thread of its own may
    // read each piece.
    struct PieceLine {
        std::string_view text;
        int64_t number = 0; // within the piece, from 1
        RawLineRecord record;
    };
    class PieceLines {
    public:
        // lastLineUnended: the block ends with the file's last line, unended.
        PieceLines(std::string_view piece, bool lastLineUnended, RawKinds reads);
        bool next(PieceLine& line);
        int64_t lines() const { return m_lines; }

    private:
        std::string_view m_rest;
        bool m_lastLineUnended;
        RawKinds m_reads;
        int64_t m_lines = 0;
    };

    // Sets up a reader of survey data as the gate's own is set up.
    static void Prepare(LineReader& reader);

private:
    void leaveOutMarked(int64_t lineNumber);

    bool m_raw;
    RawKinds m_reads;
    LineReader m_reader;
    CutShortRecords m_records;
};

} // namespace tavrelo

/*
 * Reads an input file line by line for the converters and holds back lines that were cut short. In
 * raw mode each line is matched to a record of the kinds asked for and passed to CutShortRecords,
 * whose take decides whether it is used. In coordinate mode lines pass as text, and only lines
 * carrying the cut-short mark are left out, counted as points. open resets the counts and comes
 * before any reading; PieceLines splits a block from nextBlock into lines with the same record
 * matching.
 */
#include "conversion/LineGate.h"

#include "platform/LineEnds.h"

namespace tavrelo {

LineGate::LineGate(RawKinds reads)
    : m_raw(true), m_reads(reads)
{
    m_records.readsStations(reads.has(RawKind::Station));
    Prepare(m_reader);
}

LineGate::LineGate()
    : m_raw(false), m_records(CutShortCount::Unit::Point)
{
    Prepare(m_reader);
}

void LineGate::Prepare(LineReader& reader)
{
    // Both constructors prepare the reader in the same way, so the two modes see the same lines
    // and the same end of input.
    reader.allowLongerWith(kCutShortMark);
    reader.endAtCtrlZ();
}

bool LineGate::open(const std::string& path)
{
    // A new CutShortRecords for each open drops the counts of a file read before; the unit is
    // records in raw mode and points in coordinate mode.
    m_records = CutShortRecords(m_raw ? CutShortCount::Unit::Record : CutShortCount::Unit::Point);
    m_records.readsStations(m_reads.has(RawKind::Station));
    return m_reader.open(path);
}

bool LineGate::next(GateLine& line)
{
    while (m_reader.next(line.text)) {
        line.number = m_reader.linesRead();
        line.record = nullptr;
        if (!m_raw) {
            if (!MarkedCutShort(line.text))
                return true;
            leaveOutMarked(line.number);
            continue;
        }
        const RawLineRecord record = RecordOfLine(line.text, m_reader.lastLineUnended(), m_reads);
        // A record that take refuses, and a line of no kind asked for, come back with a null
        // record, so callers see every line but use only the records.
        if (record.row && m_records.take(record, line.number))
            line.record = record.row;
        // A comment cut short is left out as a record, and is the comment it is.
        else if (record.cutShort && m_reads.has(RawKind::Comment) && (record.marked || IsCommentKind(record.row->kind)))
            line.record = FindRawRecord("CO");
        return true;
    }
    return false;
}

bool LineGate::nextPoint(const PointLayout& layout, GateLine& line, CoordinatePoint& point, LeftOutPoints& leftOut)
{
    while (next(line)) {
        const PointLine kind = ReadPointLine(line.text, layout, point);
        if (kind == PointLine::Point)
            return true;
        // Every line that is not a point is counted with its line number, and the loop reads on.
        leftOut.add(kind, line.number);
    }
    return false;
}

bool LineGate::next(std::string& line)
{
    // In raw mode this goes through the record matching above, so the cut-short counts are the
    // same whichever next is used.
    if (m_raw) {
        GateLine gateLine;
        const bool more = next(gateLine);
        line.assign(gateLine.text.data(), gateLine.text.size());
        return more;
    }
    // The lines of a coordinate file straight from the reader: every point of a list
    // of millions passes here.
    std::string_view text;
    while (m_reader.next(text)) {
        if (!MarkedCutShort(text)) {
            line.assign(text.data(), text.size());
            return true;
        }
        leaveOutMarked(m_reader.linesRead());
    }
    line.clear();
    return false;
}

void LineGate::leaveOutMarked(int64_t lineNumber)
{
    // A marked line is counted through the same take as a cut-short comment record, so it falls
    // under the unit set in open.
    m_records.take({FindRawRecord("CO"), true, true, true, false}, lineNumber);
}

bool LineGate::nextBlock(std::string_view& block, size_t want, bool& lastLineUnended)
{
    const bool more = m_reader.nextBlock(block, want);
    lastLineUnended = m_reader.lastLineUnended();
    return more;
}

LineGate::PieceLines::PieceLines(std::string_view piece, bool lastLineUnended, RawKinds reads)
    : m_rest(piece), m_lastLineUnended(lastLineUnended && !EndsLine(piece)), m_reads(reads)
{
}

bool LineGate::PieceLines::next(PieceLine& line)
{
    if (!NextLine(m_rest, line.text))
        return false;
    WithoutEndingCtrlZ(line.text); // as the reader's lines (LineReader::endAtCtrlZ)
    line.number = ++m_lines;
    // Only the piece's last line, the one after which nothing remains, can be unended.
    line.record = RecordOfLine(line.text, m_lastLineUnended && m_rest.empty(), m_reads);
    return true;
}

} // namespace tavrelo

#include "conversion/CutShortRecords.h"

#include "platform/TextRules.h"

namespace tavrelo {

bool MarkedCutShortLine(std::string_view line, std::string_view* content)
{
    line = TrimBlanks(line);
    if (line.substr(0, kCutShortMark.size()) != kCutShortMark)
        return false;
    if (content)
        *content = line.substr(kCutShortMark.size());
    return true;
}

bool CodeCutOff(std::string_view line)
{
    return TrimBlanks(line).size() == 1;
}

bool MayBeginStation(std::string_view line)
{
    return CodeCutOff(line) && TrimBlanks(line)[0] == FindRawRecord("ST")->code[0];
}

// The readers' own rule for the last line without its line end, as a reader of every
// kind meets it; a line marked already is not cut short anew.
bool CutShortWithoutLineEnd(std::string_view line)
{
    const RawLineRecord record = RecordOfLine(line, true, kEveryRawKind);
    return record.cutShort && !record.marked;
}

RawLineRecord RecordOfLine(std::string_view line, bool lastLineUnended, RawKinds reads)
{
    RawLineRecord record;
    record.unended = lastLineUnended;
    record.row = FindRawRecordOfLine(line);
    // The mark is a comment's start: only comments are looked at for it. A marked line
    // that holds no record ("CO,Cut short: the tripod fell") is the comment it reads as.
    std::string_view content = line;
    std::string_view marked;
    if (record.row && record.row->kind == RawKind::Comment && MarkedCutShort(line, &marked))
        if (const RawRecordCode* held = FindRawRecordOfLine(marked); held || CodeCutOff(marked)) {
            record.marked = true;
            record.row = held;
            content = marked;
        }
    if (!record.row) {
        if (!(record.marked || lastLineUnended) || !CodeCutOff(content))
            return record;
        // It may have been any record: every reader counts it, and one of stations
        // leaves out the observations after one that may have begun a station.
        record.row = FindRawRecord("ST");
        record.read = record.cutShort = record.codeCutOff = true;
        record.mayBeginStation = MayBeginStation(content);
        return record;
    }
    // A comment cut inside the name of one that carries values ("CO,Coord Ord") may
    // have been that one: its reader leaves it out and tells it, as it would the whole
    // name cut inside its value.
    if (record.row->kind == RawKind::Comment && (record.marked || lastLineUnended))
        if (const RawRecordCode* valued = ValueCommentCutInItsName(content, reads)) {
            record.row = valued;
            record.read = record.cutShort = true;
            return record;
        }
    // A comment that carries values, to a reader that takes none from it, is a comment.
    if (kValueComments.has(record.row->kind) && !reads.has(record.row->kind))
        record.row = FindRawRecord("CO");
    record.read = reads.has(record.row->kind);
    record.cutShort = record.read && (record.marked || (lastLineUnended && record.row->lastValue > 0) ||
                                      EndsBeforeLastValue(*record.row, content));
    return record;
}

} // namespace tavrelo

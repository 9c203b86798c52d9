/*
 * Reads the header facts of a raw data file block by block. Each block is cut at line ends into
 * twice as many pieces as the pool has threads. Each piece is counted on its own thread into a
 * PieceCounts whose line numbers start at 1 within the piece. The pieces are then added to the
 * RawHeader in file order, turning those numbers into file line numbers. The angle unit text kept
 * last is parsed only after the whole file has been read.
 */
#include "conversion/RawPassOne.h"

#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "conversion/RawRecordCodes.h"
#include "map/core/NameList.h"
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/TextRules.h"

#include <string_view>

namespace tavrelo {

namespace {

// The records the header pass reads: those it counts, the angle unit of the file and
// where the coordinate order is set.
constexpr RawKinds kHeaderRecords = {RawKind::Station,         RawKind::SideShot,   RawKind::PointShot,
                                     RawKind::Coordinates,     RawKind::MoreCoordinates, RawKind::AngleUnits,
                                     RawKind::CoordinateOrder};

bool IsComment(const RawLineRecord& record)
{
    // A line is a comment when the gate marked it or when its row's kind is a comment kind.
    return record.marked || (record.row && IsCommentKind(record.row->kind));
}

// What one piece of the file holds for the header; the pieces are added up in file order.
struct PieceCounts {
    int64_t lines = 0;
    int64_t records = 0;
    int64_t stationRecords = 0;
    int64_t coordinateRecords = 0;
    int64_t lastCoordinateLine = 0; // within the piece
    int64_t lastCoordinateOrderLine = 0;
    int64_t observations = 0;
    int64_t pointNameBytes = 0;
    int64_t pointCodeBytes = 0;
    int64_t stationNameBytes = 0;
    int64_t backsightNameBytes = 0;
    bool angleUnitSeen = false;
    std::string_view angleUnitText; // the piece's last
    int64_t angleUnitLine = 0;      // its line within the piece
    std::vector<std::string_view> stationNames;
};

int64_t storedSize(std::string_view field)
{
    return static_cast<int64_t>(NameList::StoredSize(TrimBlanks(field).size()));
}

// The names are taken from the fields as the calculator splits them: bounds for the
// tables, records cut short counted with the others.
void countRecord(std::string_view line, const RawRecordCode* row, PieceCounts& counts, FieldViews& f)
{
    ++counts.records;
    // A line with no known code, blank ones included, still counts as a record.
    if (!row)
        return;
    switch (row->kind) {
    case RawKind::SideShot:
    case RawKind::PointShot:
        ++counts.observations;
        SplitComma(line, f);
        counts.pointNameBytes += storedSize(f[row->observation.name]);
        counts.pointCodeBytes += storedSize(f[row->observation.pointCode]);
        break;
    case RawKind::Station:
        ++counts.stationRecords;
        SplitComma(line, f);
        counts.stationNameBytes += storedSize(f[2]);
        counts.backsightNameBytes += storedSize(f[4]);
        // The name is trimmed as the calculator compares it; the view points into the block and
        // must reach the filter before the next block is read.
        counts.stationNames.push_back(TrimBlanks(f[2]));
        break;
    case RawKind::Coordinates:
    case RawKind::MoreCoordinates:
        ++counts.coordinateRecords;
        // counts.lines was already raised for this line, so this is the line's 1-based number
        // within the piece.
        counts.lastCoordinateLine = counts.lines;
        break;
    default:
        break;
    }
}

// The angle unit of its comment, or where the coordinate order is set; one cut short is
// never read.
void readSetting(const LineGate::PieceLine& line, PieceCounts& counts)
{
    const RawLineRecord& record = line.record;
    // Settings cut short, or not read by the gate, leave the counts as they were.
    if (record.cutShort || !record.read)
        return;
    if (record.row->kind == RawKind::CoordinateOrder)
        counts.lastCoordinateOrderLine = counts.lines;
    if (record.row->kind != RawKind::AngleUnits)
        return;
    counts.angleUnitSeen = true;
    counts.angleUnitText = ReadCommentValues(*record.row, line.text).setting;
    counts.angleUnitLine = counts.lines;
}

void countPiece(std::string_view piece, bool lastLineUnended, PieceCounts& counts)
{
    // The pieces vector is reused for every block, so each piece starts from zero.
    counts = PieceCounts{};
    LineGate::PieceLines lines(piece, lastLineUnended, kHeaderRecords);
    LineGate::PieceLine line;
    FieldViews f;
    while (lines.next(line)) {
        ++counts.lines;
        if (IsComment(line.record))
            readSetting(line, counts);
        else
            countRecord(TrimBlanks(line.text), line.record.row, counts, f);
    }
}

void addPiece(const PieceCounts& piece, int64_t linesBefore, RawHeader& header)
{
    header.records += piece.records;
    header.stationRecords += piece.stationRecords;
    header.coordinateRecords += piece.coordinateRecords;
    if (piece.lastCoordinateLine > 0)
        header.lastCoordinateLine = linesBefore + piece.lastCoordinateLine;
    if (piece.lastCoordinateOrderLine > 0)
        header.lastCoordinateOrderLine = linesBefore + piece.lastCoordinateOrderLine;
    header.observations += piece.observations;
    header.pointNameBytes += piece.pointNameBytes;
    header.pointCodeBytes += piece.pointCodeBytes;
    header.stationNameBytes += piece.stationNameBytes;
    header.backsightNameBytes += piece.backsightNameBytes;
    // A later piece overwrites an earlier one, so the last angle unit comment of the file wins.
    if (piece.angleUnitSeen) {
        // The text is copied because the view points into a block that the next read replaces.
        header.angleUnitText = std::string(piece.angleUnitText);
        header.angleUnitLine = linesBefore + piece.angleUnitLine;
    }
    // The filter takes the names now, while the block they point into is still the current one.
    for (const std::string_view name : piece.stationNames) {
        header.stationNameFilter.add(name);
    }
}

} // namespace

bool ReadRawHeader(const std::string& path, RawHeader& header, WorkerPool& pool, size_t blockBytes)
{
    header = RawHeader{};
    LineGate gate(kHeaderRecords);
    LineReader& reader = gate.reader();
    if (!gate.open(path)) {
        header.error = reader.error();
        return false;
    }
    // Twice as many pieces as threads is the number every block is cut into.
    std::vector<std::string_view> pieceTexts(pool.size() * 2);
    std::vector<PieceCounts> pieces(pieceTexts.size());
    int64_t lines = 0;
    std::string_view block;
    bool lastLineUnended = false;
    while (gate.nextBlock(block, blockBytes, lastLineUnended)) {
        CutAtLineEnds(block, pieceTexts);
        pool.run(pieces.size(), [&](size_t i) { countPiece(pieceTexts[i], lastLineUnended, pieces[i]); });
        // The pieces are added one after another in file order, since line offsets depend on the
        // lines of the pieces before.
        for (const PieceCounts& piece : pieces) {
            addPiece(piece, lines, header);
            lines += piece.lines;
        }
    }
    // A read error also ends the block loop, so it is taken from the reader once the loop is done.
    header.error = reader.error();
    // The unit is parsed once, from the last text kept, and from an empty text when the file has
    // no such comment.
    header.angleUnit = AngleUnit::FromText(header.angleUnitText);
    return header.error == 0;
}

} // namespace tavrelo

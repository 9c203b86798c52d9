#include "conversion/LineSplitting.h"

#include "conversion/FastNumbers.h"
#include "platform/FileSystem.h"
#include "platform/TextRules.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavrelo {

namespace {

void trimInPlace(std::string& line)
{
    const std::string_view t = TrimBlanks(line);
    if (t.size() != line.size())
        line = std::string(t);
}

// Every splitter's start: the line trimmed in place; a blank line counts no fields and
// keeps the old ones (false), any other empties the first slots for the new ones.
bool beginSplit(std::string& line, Fields& fields, int slots)
{
    trimInPlace(line);
    if (line.empty()) {
        fields.setCount(0);
        return false;
    }
    fields.reset(slots);
    return true;
}

} // namespace

void Fields::reset(int slots)
{
    if (static_cast<int>(m_fields.size()) < slots)
        m_fields.resize(slots);
    for (int i = 0; i < slots; ++i)
        m_fields[i].clear();
    m_count = 0;
}

std::string& Fields::slot(int n)
{
    if (static_cast<int>(m_fields.size()) < n)
        m_fields.resize(n);
    return m_fields[n - 1];
}

// One scan of the line: the converters split millions of lines with it. Sixteen
// bytes are searched for commas at a time; the few bytes after them one by one.
int SplitComma(std::string_view line, FieldViews& fields)
{
    const std::string_view trimmed = TrimBlanks(line);
    const char* fieldStart = trimmed.data();
    const char* scan = fieldStart;
    const char* const end = scan + trimmed.size();
    int count = 0;
    const auto endField = [&](const char* comma) {
        fields.m_views[count++] = TrimBlanks(std::string_view(fieldStart, static_cast<size_t>(comma - fieldStart)));
        fieldStart = comma + 1;
    };
#ifdef __SSE2__
    const __m128i commas = _mm_set1_epi8(',');
    while (count < 12 && end - scan >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scan));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas)));
        for (; found != 0 && count < 12; found &= found - 1)
            endField(scan + __builtin_ctz(found));
        scan += 16;
    }
#endif
    for (; count < 12 && scan != end; ++scan)
        if (*scan == ',')
            endField(scan);
    const std::string_view rest(fieldStart, static_cast<size_t>(end - fieldStart));
    if (!TrimBlanks(rest).empty())
        fields.m_views[count++] = rest;
    fields.m_count = count;
    return count;
}

int SplitBlanksAndTabs(std::string_view line, FieldViews& fields)
{
    const auto separates = [](char c) { return c == ' ' || c == '\t'; };
    const char* p = line.data();
    const char* const end = p + line.size();
    int count = 0;
    for (;;) {
        while (p != end && separates(*p))
            ++p;
        if (p == end)
            break;
        const char* const start = p;
        if (count == FieldViews::kMax - 1) {
            fields.m_views[count++] = TrimBlanksAndTabs(std::string_view(start, static_cast<size_t>(end - start)));
            break;
        }
        while (p != end && !separates(*p))
            ++p;
        fields.m_views[count++] = std::string_view(start, static_cast<size_t>(p - start));
    }
    fields.m_count = count;
    return count;
}

int SplitComma(std::string& line, Fields& fields)
{
    if (!beginSplit(line, fields, 16))
        return 0;
    FieldViews views;
    const int count = SplitComma(std::string_view(line), views);
    for (int n = 1; n <= count; ++n)
        fields.slot(n).assign(views[n]);
    fields.setCount(count);
    return count;
}

int SplitSpace(std::string& line, Fields& fields)
{
    if (!beginSplit(line, fields, 9))
        return 0;
    std::string_view rest(line);
    int count = 0;
    for (;;) {
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            if (!rest.empty())
                fields.slot(++count).assign(TrimBlanks(rest));
            break;
        }
        fields.slot(++count).assign(TrimBlanks(rest.substr(0, blank)));
        rest.remove_prefix(blank + 1);
        const size_t next = rest.find_first_not_of(' ');
        rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
    }
    fields.setCount(count);
    return count;
}

int SplitBySeparator(std::string& line, Fields& fields, const std::string& separator)
{
    if (!beginSplit(line, fields, 12))
        return 0;
    std::string_view rest(line);
    int count = 0;
    while (count < 11 && !separator.empty()) {
        const size_t at = rest.find(separator);
        if (at == std::string_view::npos)
            break;
        fields.slot(++count).assign(TrimBlanks(rest.substr(0, at)));
        // The rest starts after the separator's first character, then is trimmed.
        rest = TrimBlanks(rest.substr(at + 1));
    }
    if (!TrimBlanks(rest).empty())
        fields.slot(++count).assign(TrimBlanks(rest));
    fields.setCount(count);
    return count;
}

bool EmptyFieldBetweenTabs(std::string_view line)
{
    // Blanks before the first field are no field; tabs after the last end empty columns.
    const std::string_view text = TrimBlanks(line);
    const size_t end = text.find_last_not_of(" \t");
    if (end == std::string_view::npos)
        return false;
    const std::string_view used = text.substr(0, end + 1);
    if (used.front() == '\t')
        return true;
    // Every tab has a character other than a blank after it: the last one of used.
    for (size_t tab = used.find('\t'); tab != std::string_view::npos; tab = used.find('\t', tab + 1))
        if (used[used.find_first_not_of(' ', tab + 1)] == '\t')
            return true;
    return false;
}

PointLayout ListLayout(int coordinateOrder)
{
    PointLayout layout;
    if (coordinateOrder == 1)
        layout.field = {{1, 3, 2, 4, 5}};
    return layout;
}

namespace {

// The line read in its layout alone; fieldCount receives the number of its fields.
PointLine ReadInLayout(std::string_view line, const PointLayout& layout, CoordinatePoint& point, int& fieldCount)
{
    FieldViews fields;
    if (layout.separator == ',')
        SplitComma(line, fields);
    else if (EmptyFieldBetweenTabs(line))
        return PointLine::EmptyBetweenTabs;
    else
        SplitBlanksAndTabs(line, fields);
    fieldCount = fields.count();
    std::string_view* const quantities[] = {&point.name, &point.northing, &point.easting, &point.elevation,
                                            &point.code};
    bool empty = true;
    for (size_t k = 0; k < layout.field.size(); ++k) {
        *quantities[k] = TrimBlanksAndTabs(fields[layout.field[k]]);
        empty = empty && quantities[k]->empty();
    }
    // A line of nothing but separators (an empty row of a spreadsheet) is no line.
    if (empty && line.find_first_not_of(layout.separator == ',' ? " \t," : " \t") == std::string_view::npos)
        return PointLine::Blank;
    return JudgePoint(point);
}

// Why a line that is no point in its layout is none when its fields stand between the
// other layout's separators: a list saved with tabs or blanks where commas are read
// (its values are there, not empty, and its heading holds text), or with commas where
// blanks are read.
PointLine SeparatedOtherwise(std::string_view line, const PointLayout& layout, PointLine kind, int fieldCount)
{
    const bool commas = layout.separator == ',';
    const bool looked = commas ? kind == PointLine::EmptyCoordinate && fieldCount == 1
                               : (kind == PointLine::EmptyCoordinate || kind == PointLine::TextCoordinate) &&
                                     line.find(',') != std::string_view::npos;
    if (!looked)
        return kind;
    PointLayout other = layout;
    other.separator = commas ? ' ' : ',';
    CoordinatePoint point;
    int otherCount = 0;
    const PointLine asOther = ReadInLayout(line, other, point, otherCount);
    if (asOther == PointLine::Point)
        return commas ? PointLine::NoCommas : PointLine::Commas;
    return commas && asOther == PointLine::TextCoordinate ? asOther : kind;
}

} // namespace

PointLine ReadPointLine(std::string_view line, const PointLayout& layout, CoordinatePoint& point)
{
    int fieldCount = 0;
    const PointLine kind = ReadInLayout(line, layout, point, fieldCount);
    return SeparatedOtherwise(line, layout, kind, fieldCount);
}

PointLine JudgePoint(CoordinatePoint& point)
{
    point.height = 0;
    point.heightIsText = false;
    PointLine kind = PointLine::Point;
    if (point.northing.empty() || point.easting.empty())
        kind = PointLine::EmptyCoordinate;
    else if (!CoordinateValue(point.northing, point.north) || !CoordinateValue(point.easting, point.east))
        kind = PointLine::TextCoordinate;
    else if (!point.elevation.empty() && !CoordinateValue(point.elevation, point.height)) {
        point.height = 0;
        // Text without a number is a code in the elevation's place; one that begins
        // like a number ("12abc") is no height.
        point.heightIsText = !HoldsNumber(point.elevation);
        if (!point.heightIsText)
            kind = PointLine::TextCoordinate;
    }
    if (kind == PointLine::Point)
        return kind;
    for (const std::string_view field : {point.name, point.northing, point.easting, point.elevation})
        if (field.find(';') != std::string_view::npos)
            return PointLine::Semicolons;
    return kind;
}

void LeftOutPoints::add(PointLine kind, int64_t lineNumber)
{
    if (kind == PointLine::Point || kind == PointLine::Blank)
        return;
    Lines& lines = kind == PointLine::EmptyCoordinate    ? empty
                   : kind == PointLine::Semicolons       ? semicolons
                   : kind == PointLine::EmptyBetweenTabs ? tabs
                   : kind == PointLine::NoCommas         ? noCommas
                   : kind == PointLine::Commas           ? commas
                                                         : text;
    if (lines.count++ == 0)
        lines.first = lineNumber;
}

std::string GetFileNameOnly(const std::string& path)
{
    std::string name = Trim(path);
    const size_t cut = name.find_last_of(kPathSeparator == '/' ? "\\/" : "\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

} // namespace tavrelo

#pragma once
// Cutting a record line into fields, as every converter does it. Fields are numbered
// from 1; a field past the last one reads as empty.
#include "platform/TextRules.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrelo {

class Fields {
public:
    // Field n (1-based); "" for n < 1 or beyond the last field stored.
    const std::string& operator[](int n) const
    {
        static const std::string empty;
        return n >= 1 && n <= static_cast<int>(m_fields.size()) ? m_fields[n - 1] : empty;
    }
    int count() const { return m_count; }

    // For the splitters: empty the first n slots (keeping their capacity) and count 0.
    void reset(int slots);
    void setCount(int count) { m_count = count; }
    std::string& slot(int n);

private:
    std::vector<std::string> m_fields;
    int m_count = 0;
};

// The fields of one line as views into it, for readers that keep no field beyond
// the line; field n past the last one is "".
class FieldViews {
public:
    static constexpr int kMax = 13;
    std::string_view operator[](int n) const
    {
        return n >= 1 && n <= m_count ? m_views[n - 1] : std::string_view();
    }
    int count() const { return m_count; }

private:
    friend int SplitComma(std::string_view line, FieldViews& fields);
    friend int SplitBlanksAndTabs(std::string_view line, FieldViews& fields);
    std::string_view m_views[kMax];
    int m_count = 0;
};

// Trims the line in place and splits it at ",": up to 12 comma-ended fields, each
// trimmed, then the untrimmed remainder (which keeps any later commas). A trailing
// comma adds no field. A blank line gives count 0 and leaves the fields as they were.
int SplitComma(std::string& line, Fields& fields);
// The same fields as views into the trimmed line; a blank line gives count 0.
int SplitComma(std::string_view line, FieldViews& fields);

// The line's fields at blanks and tabs, a run of them one separator: up to kMax - 1
// fields, then the rest as the last; a blank line gives count 0.
int SplitBlanksAndTabs(std::string_view line, FieldViews& fields);

// Trims the line in place and splits it at blanks, runs of blanks counting as one.
// No limit on the number of fields.
int SplitSpace(std::string& line, Fields& fields);

// Trims the line in place and splits it at separator: up to 11 fields, then the
// trimmed remainder as the 12th; every field trimmed.
int SplitBySeparator(std::string& line, Fields& fields, const std::string& separator);

// One line of a coordinate list, KOF file or control-point file read as a point, the
// same way by every reader of such files. Each field is taken without the blanks and
// tabs around it. A line is a point only when its northing and easting are numbers
// (CoordinateValue): an empty one is no 0, and text there (a heading line, "12abc",
// "000;600200" of a list saved with semicolons) is no number read from its first
// characters. The elevation may be empty (0), or text without a number: a list without
// heights may hold the code in its place ("P1,100,200,TREE"), elevation 0. An elevation
// that only begins like a number ("12abc") makes the line no point either.
enum class PointLine {
    Point,
    Blank,           // nothing but blanks and tabs: passed over
    EmptyCoordinate, // the northing or the easting is empty
    TextCoordinate,  // a coordinate holds text that is no number
    Semicolons,      // no point, and its fields are separated by ";"
    EmptyBetweenTabs, // separated by blanks and tabs: an empty field between two tabs
    NoCommas,        // in a comma list, a line without a comma that read at blanks and tabs is a point
    Commas,          // in a list of blanks, a line that read at commas is a point
};

struct CoordinatePoint {
    std::string_view name, northing, easting, elevation, code; // trimmed of blanks and tabs
    double north = 0, east = 0, height = 0;
    bool heightIsText = false; // the elevation holds text without a number: height 0
};

// Whether a tab-separated line holds an empty field before its last value (two tabs
// with at most blanks between them, or a tab first): split like blanks, the fields
// after it would move up one.
bool EmptyFieldBetweenTabs(std::string_view line);

// Where a file's lines keep the five quantities: the separator, "," or " " (blanks and
// tabs, a run of them one separator; a line with an empty field between two tabs is
// none), and the field number (from 1) of the name, northing, easting, elevation and
// code; 0 for a quantity the line does not hold.
struct PointLayout {
    char separator = ',';
    std::array<int, 5> field{{1, 2, 3, 4, 5}};
};
// A comma-separated coordinate list: name, the two plane coordinates in the order of
// the coordinate-order setting (0 "NEZ", 1 "ENZ"), elevation, code.
PointLayout ListLayout(int coordinateOrder);

// Reads line by layout into point.
PointLine ReadPointLine(std::string_view line, const PointLayout& layout, CoordinatePoint& point);
// Judges a point whose fields are already in place (trimmed): its values, or why it is none.
PointLine JudgePoint(CoordinatePoint& point);

// The lines a reader left out as no point, by why: how many, and the first (from 1).
struct LeftOutPoints {
    struct Lines {
        int64_t count = 0;
        int64_t first = 0;
    };
    Lines empty, text, semicolons, tabs, noCommas, commas;

    // Counts a line of any kind but Point and Blank.
    void add(PointLine kind, int64_t lineNumber);
};

// The trimmed path without its folder part (a backslash or the native separator).
std::string GetFileNameOnly(const std::string& path);

template <typename T>
void SwapValues(T& a, T& b) { std::swap(a, b); }
inline void SwapString(std::string& a, std::string& b) { std::swap(a, b); }
inline void SwapSingle(float& a, float& b) { std::swap(a, b); }

} // namespace tavrelo

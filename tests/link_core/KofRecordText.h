#pragma once
// The five texts of a point as a test writes them into a coordinate line, and the KOF
// coordinate record that holds them.
#include <string>

namespace tavrelo::testing {

struct PointTexts5 {
    std::string name, north, east, height, code;
};

// A KOF coordinate record: point 5-14, code 16-23, easting 25-36, northing 38-48,
// elevation 50-57, each value ending at its column.
inline std::string KofRecord(const PointTexts5& p)
{
    std::string line = " 05" + std::string(54, ' ');
    const auto put = [&](size_t column, const std::string& text) { line.replace(column - 1, text.size(), text); };
    put(5, p.name);
    put(16, p.code);
    put(37 - p.east.size(), p.east);
    put(49 - p.north.size(), p.north);
    put(58 - p.height.size(), p.height);
    return line;
}

} // namespace tavrelo::testing

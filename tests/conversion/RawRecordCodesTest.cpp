// A line's record code is its first field as the split gives it, read where it stands.
#include "conversion/LineSplitting.h"
#include "conversion/RawRecordCodes.h"

#include <gtest/gtest.h>

#include <string>

using namespace tavrelo;

TEST(RawRecordCodes, ALinesCodeIsItsFirstFieldAsTheSplitGivesIt)
{
    for (const std::string line : {"SS,P1,1.5", "  ST  ,S1", "SS", "SS  ", " F2", "UC,", "S ,x", "S,x", "SSS,x",
                                   "SS\t,x", "CO,Coord Order: ENZ", "CO", ",SS", "", "   ", "S", "  MC,,1,2,3"}) {
        FieldViews fields;
        SplitComma(line, fields);
        const RawRecordCode* row = FindRawRecordOfLine(line);
        const RawRecordCode* byField = FindRawRecord(fields[1]);
        ASSERT_EQ(row == nullptr, byField == nullptr) << '"' << line << '"';
        if (row)
            EXPECT_EQ(std::string(row->code), byField->code) << '"' << line << '"';
    }
    EXPECT_EQ(FindRawRecordOfLine(" SS ,P1")->kind, RawKind::SideShot);
    EXPECT_EQ(FindRawRecordOfLine("UC,K1")->kind, RawKind::MoreCoordinates);
}

// The comments that carry values have rows of their own, found wherever the comment's
// text holds the name (the units' in any letter case) and each read by one rule
// whatever reads it; any other comment is a plain one, and so is a marked line.
TEST(RawRecordCodes, CommentsThatCarryValuesAreReadByTheirRow)
{
    const struct {
        const char* line;
        RawKind kind;
        const char* setting;
        double temperature, pressure;
        bool hasPressure;
    } cases[] = {
        {"CO,Temp:18.4 Press:755", RawKind::Weather, "", 18.4, 755, true},
        {"  CO,Temp:-10.5 Press:1013.25", RawKind::Weather, "", -10, 1013, true}, // 4 and 5 characters
        {"CO,Temp:20", RawKind::Weather, "", 20, 0, false},
        {"CO,Angle Units:  gons ", RawKind::AngleUnits, "gons", 0, 0, false},
        {"CO,Coord Order: ENZ", RawKind::CoordinateOrder, "ENZ", 0, 0, false},
        {"CO,Coord Order:ENZ", RawKind::CoordinateOrder, "ENZ", 0, 0, false},
        {"CO,Coord Order:", RawKind::CoordinateOrder, "", 0, 0, false},
        {"CO,Job Temp:18 Press:755", RawKind::Weather, "", 18, 755, true},
        {"CO,Press:700 Temp:15 reversed", RawKind::Weather, "", 15, 700, true},
        {"CO, Coord Order: ENZ", RawKind::CoordinateOrder, "ENZ", 0, 0, false},
        {"CO,Job 7 Coord Order: ENZ", RawKind::CoordinateOrder, "ENZ", 0, 0, false},
        {"CO,Angle units: DEG", RawKind::AngleUnits, "DEG", 0, 0, false},
        {"CO,Job Coord order: ENZ", RawKind::Comment, "", 0, 0, false},
        {"CO,Cut short: CO,Temp:18.4 Press:7", RawKind::Comment, "", 0, 0, false},
        {"CO", RawKind::Comment, "", 0, 0, false},
    };
    for (const auto& c : cases) {
        const RawRecordCode* row = FindRawRecordOfLine(c.line);
        ASSERT_NE(row, nullptr) << c.line;
        EXPECT_EQ(row->kind, c.kind) << c.line;
        const CommentValues values = ReadCommentValues(*row, c.line);
        EXPECT_EQ(values.setting, c.setting) << c.line;
        EXPECT_DOUBLE_EQ(values.temperature, c.temperature) << c.line;
        EXPECT_DOUBLE_EQ(values.pressure, c.pressure) << c.line;
        EXPECT_EQ(values.hasPressure, c.hasPressure) << c.line;
    }
}

/*
 * Checks the fast number routines against the reference routines they stand in for. FieldValue
 * must match Val on fixed edge texts and on random formatted values. CoordinateValue must accept
 * only whole numbers and then give Val's value. Fixed3 must match FormatMask with "0.000".
 * AngleUnit must read unit texts, and packed degrees-minutes-seconds must convert both ways. The
 * random cases use fixed seeds, so a failing value repeats on every run.
 */
#include "conversion/AngleUnit.h"
#include "conversion/FastNumbers.h"
#include "platform/TextRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace tavrelo;

TEST(FastNumbers, FieldValueAgreesWithVal)
{
    // Empty text, a lone sign, trailing letters, a hex prefix, both exponent letters, a 20-digit
    // run and a second decimal point are all here, so agreement must hold on partial and invalid
    // input, not only on clean numbers.
    const char* texts[] = {"123.456", "-0.5", "+7", ".25", "1.", "", "-", "12a", " 4 2", "&H10", "1e3", "0.0000",
                           "99999999999999999999", "123456789012.345", "1.5D2", "abc", "-0", "5.000.1"};
    for (const char* t : texts)
        EXPECT_EQ(FieldValue(t), Val(t)) << t;
    // ASSERT stops at the first random mismatch instead of reporting up to 20000 of them.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> d(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // Odd i gives four decimals and even i gives three, on values spread over ±1e7.
        const std::string t = FormatMask(d(random), i % 2 ? "0.0000" : "0.000");
        ASSERT_EQ(FieldValue(t), Val(t)) << t;
    }
}

// A coordinate is a number as a surveyor types it, blanks and tabs around it aside, and
// then the value Val gives; anything that only begins like one is none.
TEST(FastNumbers, ACoordinateIsANumberWhole)
{
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"6500100.5", true}, {" -12 ", true}, {"\t+1.5E3\t", true}, {"1.", true}, {".5", true}, {"1e-3", true},
        {"", false}, {" \t", false}, {"12abc", false}, {"000;600200", false}, {"6500100,000", false},
        {"100 .5", false}, {"&H1F", false}, {".", false}, {"-", false}, {"1e", false}, {"1e999", false},
        {"1.2.3", false}, {"1D3", false}, {"1 e3", false},
    };
    for (const auto& c : cases) {
        // The -1 start lets a success that never writes the value show up as a mismatch; on a
        // rejection the value is not checked at all.
        double value = -1;
        EXPECT_EQ(CoordinateValue(c.text, value), c.number) << c.text;
        if (c.number)
            EXPECT_EQ(value, Val(c.text)) << c.text;
    }
}

TEST(FastNumbers, Fixed3AgreesWithFormatMask)
{
    // Signed zero, values on either side of half the last place (0.0004, 0.0005), the tie 2.3455,
    // 999999.9995 which carries into the integer part, huge and tiny magnitudes, and 0.1 + 0.2,
    // which is not exactly 0.3.
    const double values[] = {0.0, -0.0, 0.0004, -0.0004, -0.0005, 0.0005, 2.3455, 1234.5675, -1234.5675,
                             70.71067811865476, 1e12, -1e15, 999999.9995, 1e-20, 0.1 + 0.2};
    for (double v : values)
        EXPECT_EQ(Fixed3(v), FormatMask(v, "0.000")) << v;
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> d(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        // When i is a multiple of 3 the value is rounded to four decimals, so its fourth digit can
        // be an exact 5 and tie rounding gets tested; the other two thirds are arbitrary doubles.
        const double v = i % 3 ? d(random) : std::round(d(random) * 10000) / 10000; // also exact ties
        ASSERT_EQ(Fixed3(v), FormatMask(v, "0.000")) << v;
    }
}

TEST(AngleUnit, UnitTexts)
{
    // 100 gon is a right angle, so an unknown text, read as gon, gives kPi / 2.
    constexpr double kPi = 3.14159265358979323846;
    // A text is known whole; any other is read as gon.
    const struct { const char* text; double radiansOf100; bool known; } rows[] = {
        {"", kPi / 2, false}, {"GONS", kPi / 2, true}, {"DEGREES", 100 * kPi / 180, true},
        {"MILS", 100 * kPi / 3200, true}, {"DEGREES MILS", kPi / 2, false}, {"DDDMMSS", 100 * kPi / 180, true},
        {"RADIANS", kPi / 2, false}};
    for (const auto& r : rows) {
        // DDDMMSS converts like degrees here: 100 is taken as plain degrees, not unpacked.
        EXPECT_NEAR(AngleUnit::FromText(r.text).toRadians(100.0), r.radiansOf100, 1e-15) << r.text;
        EXPECT_EQ(AngleUnit::FromText(r.text).known(), r.known) << r.text;
    }
}

TEST(AngleUnit, PackedDegreesMinutesSeconds)
{
    // The packed form is D.MMSS: 329.1428 is 329° 14' 28", 0.15 is 15' = 0.25°, and 0.00005 is
    // half a second; a minus sign applies to the whole angle.
    const struct { double packed; double degrees; } rows[] = {
        {329.1428, 329 + 14 / 60.0 + 28 / 3600.0}, {0.15, 0.25}, {10.3000, 10.5}, {359.5959, 359 + 59 / 60.0 + 59 / 3600.0},
        {-45.3030, -(45 + 30 / 60.0 + 30 / 3600.0)}, {90.0000, 90.0}, {0.00005, 0.5 / 3600}};
    for (const auto& r : rows) {
        EXPECT_NEAR(PackedDmsToDegrees(r.packed), r.degrees, 1e-9) << r.packed;
        // The same rows run backwards, so packing must invert unpacking within 1e-9.
        EXPECT_NEAR(DegreesToPackedDms(r.degrees), r.packed, 1e-9) << r.packed;
    }
}

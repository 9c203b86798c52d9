/*
 * Reads an angle unit from its text and converts angles between that unit and radians. A factor
 * unit keeps its radians per unit and its full circle. A packed unit (DDDMMSS) goes through
 * degrees with PackedDmsToDegrees and DegreesToPackedDms, which split and rebuild the degree,
 * minute and second digits. An unknown text keeps gon and clears known.
 */
#include "conversion/AngleUnit.h"

#include "platform/TextRules.h"

#include <cmath>

namespace tavrelo {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Absorbs the binary error of a packed fraction: 329.15 is 329.149999...; without it
// the minutes would read 14 and the seconds 99.99.
constexpr double kPackedSlack = 1e-8;

// The unit texts the program knows, whole; gon is also the unit of a file without one.
struct UnitText {
    std::string_view text;
    AngleUnit::Kind kind;
    double fullCircle;
};
// This order is also the order in which UnknownAngleUnitText lists the names.
constexpr UnitText kUnitTexts[] = {
    {"GONS", AngleUnit::Kind::Factor, 400.0},    {"GON", AngleUnit::Kind::Factor, 400.0},
    {"DEGREES", AngleUnit::Kind::Factor, 360.0}, {"DEGREE", AngleUnit::Kind::Factor, 360.0},
    {"MILS", AngleUnit::Kind::Factor, 6400.0},   {"MIL", AngleUnit::Kind::Factor, 6400.0},
    {"DDDMMSS", AngleUnit::Kind::PackedDms, 360.0},
};

} // namespace

AngleUnit AngleUnit::FromText(std::string_view text)
{
    const std::string upper = ToUpperAscii(std::string(TrimBlanksAndTabs(text)));
    AngleUnit unit;
    for (const UnitText& known : kUnitTexts) {
        if (upper == known.text) {
            unit.m_kind = known.kind;
            unit.m_fullCircle = known.fullCircle;
            // For gon 2*pi/400 = pi/200 radians per unit, the same as the default; for mils
            // 2*pi/6400.
            unit.m_factor = 2.0 * kPi / known.fullCircle;
            return unit;
        }
    }
    unit.m_known = false;
    return unit;
}

double AngleUnit::reduced(double direction, double reference) const
{
    if (m_kind == Kind::PackedDms) {
        // Packed angles are subtracted as degrees: 10.3000 less 350.0000 is 10.5 - 350 = -339.5,
        // plus 360 gives 20.5, packed back as 20.3000.
        double degrees = PackedDmsToDegrees(direction) - PackedDmsToDegrees(reference);
        if (degrees < 0)
            degrees += m_fullCircle;
        return DegreesToPackedDms(degrees);
    }
    double value = direction - reference;
    // Only one circle is added: 50 less 350 gon gives -300 + 400 = 100.
    if (value < 0)
        value += m_fullCircle;
    return value;
}

std::string UnknownAngleUnitText(std::string_view text, int64_t line)
{
    std::string names;
    for (const UnitText& known : kUnitTexts)
        names += std::string(names.empty() ? "" : ", ") + std::string(known.text);
    return "Line " + std::to_string(line) + ": the angle unit \"" + std::string(TrimBlanksAndTabs(text)) +
           "\" is not one the program knows (" + names + "); the angles were read as gon, as in a file"
           " without a unit. Write one of these after \"CO,Angle Units:\" and convert again.";
}

double AngleUnit::toRadians(double value) const
{
    if (m_kind == Kind::PackedDms)
        return PackedDmsToDegrees(value) * (kPi / 180.0);
    return value * m_factor;
}

double AngleUnit::fromRadians(double radians) const
{
    if (m_kind == Kind::PackedDms)
        return DegreesToPackedDms(radians * (180.0 / kPi));
    return radians / m_factor;
}

double PackedDmsToDegrees(double packed)
{
    const double a = std::fabs(packed);
    // Worked: 329.1428 gives degrees 329, rest 14.28, minutes 14, seconds 28, so 329 + 14/60 +
    // 28/3600 = 329.2411 degrees.
    const double degrees = std::floor(a + kPackedSlack);
    const double rest = (a - degrees) * 100.0;
    const double minutes = std::floor(rest + kPackedSlack);
    const double seconds = (rest - minutes) * 100.0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return packed < 0 ? -value : value;
}

double DegreesToPackedDms(double value)
{
    const double a = std::fabs(value);
    double degrees = std::floor(a);
    double minutes = std::floor((a - degrees) * 60.0);
    double seconds = ((a - degrees) * 60.0 - minutes) * 60.0;
    // Seconds within 1e-9 of 60 carry into the minutes, and then 60 minutes carry into the
    // degrees, so the packed form never shows 60 in either place.
    if (seconds >= 60.0 - 1e-9) {
        seconds = 0.0;
        minutes += 1.0;
    }
    if (minutes >= 60.0) {
        minutes = 0.0;
        degrees += 1.0;
    }
    const double packed = degrees + minutes / 100.0 + seconds / 10000.0;
    return value < 0 ? -packed : packed;
}

} // namespace tavrelo

#pragma once
// The angle unit of a raw data file, from its "CO,Angle Units:" line.
//
// Mended against the original reader: "DDDMMSS" angles are packed degrees, minutes
// and seconds (329.1428 is 329 deg 14' 28") instead of falling through to gon, and
// "MILS" has 6400 units to the full circle (pi/3200), not 1000. A unit is known by
// its whole text only: "DEGREES MINUTES SECONDS" holds "MI" but names no mils, and a
// text the program does not know is read as gon and told (UnknownAngleUnitText).
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrelo {

class AngleUnit {
public:
    enum class Kind { Factor, PackedDms };

    // Gon until a unit line says otherwise.
    AngleUnit() = default;
    // From the unit text, blanks around it and letter case aside: "GON(S)", "DEGREE(S)",
    // "MIL(S)" or "DDDMMSS"; any other text gives gon, not known().
    static AngleUnit FromText(std::string_view text);

    double toRadians(double value) const;
    double fromRadians(double radians) const;
    Kind kind() const { return m_kind; }
    double factor() const { return m_factor; } // radians per unit (Factor kind)
    bool known() const { return m_known; }

    // A direction less a reference direction, both in this unit, brought into the full
    // circle once when below 0 (400 gon, 360 degrees, 6400 mils); packed angles are
    // subtracted as the angles they stand for.
    double reduced(double direction, double reference) const;

private:
    Kind m_kind = Kind::Factor;
    double m_factor = 3.14159265358979323846 / 200.0;
    double m_fullCircle = 400.0;
    bool m_known = true;
};

// What the warning after a run says of a unit line whose text the program does not
// know: the text, its line and the unit the angles were read in.
std::string UnknownAngleUnitText(std::string_view text, int64_t line);

// 329.1428 -> 329 + 14/60 + 28/3600 degrees; the sign applies to the whole angle.
double PackedDmsToDegrees(double packed);
double DegreesToPackedDms(double degrees);

} // namespace tavrelo

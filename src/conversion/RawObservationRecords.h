#pragma once
// The records of the coordinate calculator's observation pass as the reading threads
// leave them: the fields split, the numbers read, the angles in radians, the zenith's
// sines worked out. What depends on the records before one (the station and its
// orientation, the weather) is left to the thread that works them out in file order.
#include "conversion/CutShortRecords.h"
#include "conversion/RawPassOne.h"
#include "conversion/RawRecordCodes.h"
#include "conversion/SlopeReduction.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrelo {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// An angle in radians brought into 0 <= angle < 2 pi.
double IntoFullCircle(double angle);

// Views point into the text read.
struct RawObservationRecord {
    // CutShort: a record of any kind cut short, handed on for the rule of the records
    // after it and for the count.
    enum class Kind : uint8_t { SideShot, Observation, Station, FaceOne, FaceTwo, Weather, CutShort };
    Kind kind = Kind::SideShot;
    bool namesAStation = false; // an observed point whose name a station record may carry
    bool hasPressure = false;   // weather: the line gives the pressure too
    bool lacksValue = false;    // an observation whose slope distance or an angle is empty, a face
                                // reading whose horizontal angle is
    int32_t line = 0;           // its line within its piece, from 1 (a piece is a part of
                                // one block of a few megabytes)
    RawLineRecord record;       // what the gate decides by, in file order (LineGate::take)
    std::string_view name;      // the point; the station
    std::string_view code;      // the point's code; the station's backsight
    double height = 0.0;        // target height; the station's instrument height; the temperature
    double slope = 0.0;         // slope distance; the pressure
    double direction = 0.0;     // horizontal reading; the station's backsight azimuth
    double zenith = 0.0;        // the station's orientation from its own record
    ZenithTrig trig;
};

// The records of one piece of a block of whole lines (LineGate::PieceLines), in their
// order, appended to records: SS, CP, SO, ST, F1, F2 and the weather, and every record
// cut short (Kind::CutShort), to be handed in file order to the gate that decides which
// are read; blank lines, other text and whole records of the other passes are passed
// over. lastLineUnended: the block ends with the file's last line, unended. Returns the
// count of lines of the piece.
int64_t ReadRawObservationRecords(std::string_view piece, bool lastLineUnended, const RawHeader& header,
                                  const ReductionSettings& settings, std::vector<RawObservationRecord>& records);

} // namespace tavrelo

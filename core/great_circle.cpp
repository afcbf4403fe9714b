// SPDX-License-Identifier: MIT
// Beam heading by Napier's rules and distance by the spherical law of cosines.
//
// Notation: latH, lonH home; latT, lonT target (degrees, longitude positive west);
// L = lonH - lonT, positive for a target to the east; X the arc from the pole along the home
// meridian to the foot of the perpendicular great circle through the target; H the heading.
//
// The factors 0.0174533 and 57.2958 are deliberately not pi/180 and 180/pi: every heading and
// distance Bazvik shows rests on these figures, to the mile. Every product is written in the
// order it is meant to be taken, and the build forbids fused multiply-add, so the truncations at
// whole miles and the rounding at half degrees fall exactly where the rules put them.
#include "core/great_circle.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/number_text.h"

namespace bazvik {

namespace {

constexpr double kRadiansPerDegree = 0.0174533;  // radians per degree (not exactly pi/180)
constexpr double kDegreesPerRadian = 57.2958;    // degrees per radian (not exactly 180/pi)
// Put in place of a quantity that is exactly zero before it is divided by or its cotangent taken.
constexpr double kZeroSubstitute = 0.000001;
constexpr double kNauticalMilesPerDegree = 60;  // nautical miles per degree of great-circle arc
constexpr double kStatuteMilesPerNautical = 1.1508;  // statute miles per nautical mile
constexpr double kRoundingOffset = 0.5;              // degrees added before truncating the heading

constexpr double kHalfTurn = 180;         // degrees
constexpr double kFullTurn = 360;         // degrees
constexpr std::int32_t kWholeTurn = 360;  // whole degrees, for folding a heading into 0..359
constexpr double kPole = 90;    // degrees of latitude at the North Pole (negated: South Pole)
constexpr double kNorth = 0;    // heading, degrees
constexpr double kSouth = 180;  // heading, degrees

double DegToRad(double degrees) {
  return degrees * kRadiansPerDegree;
}
double RadToDeg(double radians) {
  return radians * kDegreesPerRadian;
}

double GuardZero(double x) {
  return x == 0 ? kZeroSubstitute : x;
}

double Tangent(double radians) {
  return std::sin(radians) / GuardZero(std::cos(radians));
}

// Arc-cosine in degrees, 0..180, from the arctangent: z = 0 gives 89.99997 through the guard.
double ArcCosDegrees(double z) {
  z = GuardZero(z);
  if (z < -1) z = -1;
  if (z > 1) z = 1;
  double r = RadToDeg(std::atan(std::sqrt(1 - z * z) / z));
  if (z < 0) r += kHalfTurn;
  return r;
}

// Truncates toward zero. Only inputs that are themselves infinite or NaN, or a longitude
// difference that overflows, can make x non-finite; those give 0 rather than undefined
// behaviour in the conversion.
std::int32_t TruncateToWhole(double x) {
  if (!std::isfinite(x)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (x <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (x >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(x);
}

double QuadrantCorrected(double L, double H) {
  if (L >= 0) return H >= 0 ? H : H + kHalfTurn;
  return H >= 0 ? H + kHalfTurn : H + kFullTurn;
}

// Napier's rules give the opposite direction in two exact cases, because 90 and 180 degrees
// convert to slightly more than pi/2 and pi: a target standing exactly on a pole, and a great
// circle that runs over a pole (longitude difference exactly +-180). There the heading is
// plainly due north or due south. Judged on the latitudes as given, before any guard.
std::optional<double> PolarHeading(double latH, double latT, double L) {
  if ((latT == kPole || latT == -kPole) && latH != latT) return latT > 0 ? kNorth : kSouth;
  const double latitudeSum = latH + latT;
  if ((L == kHalfTurn || L == -kHalfTurn) && latitudeSum != 0) {
    return latitudeSum > 0 ? kNorth : kSouth;
  }
  return std::nullopt;
}

// The heading before its rounding and the distance in miles before its truncation.
struct RealPath {
  double heading;  // degrees
  double miles;    // statute miles along the great circle
};

RealPath RealShortPath(double homeLatitude, double homeLongitude, double targetLatitude,
                       double targetLongitude) {
  const double latH = homeLatitude;
  double L = GuardZero(homeLongitude - targetLongitude);
  const double latT = GuardZero(targetLatitude);

  // One normalisation only: differences beyond +-540 stay outside +-180.
  if (L > kHalfTurn) {
    L -= kFullTurn;
  } else if (L < -kHalfTurn) {
    L += kFullTurn;
  }
  // A difference of exactly +-360 lands on 0 here, where cot L has no finite value.
  L = GuardZero(L);

  const double cotT = 1 / Tangent(DegToRad(latT));
  const double cotL = 1 / Tangent(DegToRad(L));
  const double X = RadToDeg(std::atan(std::cos(DegToRad(L)) * cotT));
  const double s = GuardZero(std::sin(DegToRad(X)));
  const double k = std::cos(DegToRad(latH + X));
  const double q = GuardZero((cotL * k) / s);
  double H = QuadrantCorrected(L, RadToDeg(std::atan(1 / q)));
  if (const auto polar = PolarHeading(homeLatitude, targetLatitude, L)) H = *polar;

  const double z = std::sin(DegToRad(latH)) * std::sin(DegToRad(latT)) +
                   std::cos(DegToRad(latH)) * std::cos(DegToRad(latT)) * std::cos(DegToRad(L));
  const double arc = ArcCosDegrees(z);
  return RealPath{H, arc * kNauticalMilesPerDegree * kStatuteMilesPerNautical};
}

}  // namespace

HeadingAndDistanceResult HeadingAndDistance(GeoPoint home, GeoPoint target) {
  const RealPath path =
      RealShortPath(home.latitude, home.longitude, target.latitude, target.longitude);
  HeadingAndDistanceResult result;
  result.heading = TruncateToWhole(path.heading + kRoundingOffset);
  result.distance = TruncateToWhole(path.miles);
  return result;
}

GreatCirclePaths ShortAndLongPath(GeoPoint home, GeoPoint target, DistanceUnit unit) {
  const RealPath path =
      RealShortPath(home.latitude, home.longitude, target.latitude, target.longitude);
  const double factor = unit == DistanceUnit::kKilometres ? kKilometresPerMile : 1;
  GreatCirclePaths paths;
  paths.shortPath.heading = TruncateToWhole(path.heading + kRoundingOffset);
  paths.shortPath.distance = TruncateToWhole(path.miles * factor);
  if (!std::isfinite(path.heading) || !std::isfinite(path.miles)) return paths;
  constexpr double kCircumferenceMiles =
      kFullTurn * kNauticalMilesPerDegree * kStatuteMilesPerNautical;
  paths.longPath.heading = (paths.shortPath.heading % kWholeTurn + kWholeTurn / 2) % kWholeTurn;
  paths.longPath.distance = TruncateToWhole((kCircumferenceMiles - path.miles) * factor);
  return paths;
}

HeadingAndDistanceResult HeadingAndDistanceOfTexts(std::string_view homeLatitude,
                                                   std::string_view homeLongitude,
                                                   std::string_view targetLatitude,
                                                   std::string_view targetLongitude) {
  return HeadingAndDistance({TextToReal(homeLatitude), TextToReal(homeLongitude)},
                            {TextToReal(targetLatitude), TextToReal(targetLongitude)});
}

HeadingAndDistanceTexts HeadingAndDistanceText(std::string_view homeLatitude,
                                               std::string_view homeLongitude,
                                               std::string_view targetLatitude,
                                               std::string_view targetLongitude) {
  const HeadingAndDistanceResult result =
      HeadingAndDistanceOfTexts(homeLatitude, homeLongitude, targetLatitude, targetLongitude);
  return HeadingAndDistanceTexts{LongToText(result.heading), LongToText(result.distance)};
}

}  // namespace bazvik

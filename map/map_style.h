// SPDX-License-Identifier: MIT
// The colours and proportions of the azimuthal map, named once: the renderer paints with them and
// the tests tell land from sea and day from night by them.
#pragma once

#include <QColor>

namespace bazvik::map_style {

inline const QColor kSea{0xa6, 0xc8, 0xe4};              // the sea: light blue
inline const QColor kLand{0xe8, 0xdc, 0xb0};             // the land: pale sand
inline const QColor kCoast{0x6a, 0x75, 0x5a};            // the coastline
inline const QColor kPaper{0xff, 0xff, 0xff};            // round the disc
inline const QColor kRim{0x2f, 0x3e, 0x52};              // the rim, its marks and labels
inline const QColor kGraticule{0xff, 0xff, 0xff, 0x8c};  // meridians and parallels
inline const QColor kDistanceRing{0x3c, 0x5a, 0x7a, 0x90};
inline const QColor kHome{0x10, 0x10, 0x10};
inline const QColor kTarget{0xd0, 0x1c, 0x1c};   // the target and its paths
inline const QColor kRotator{0xe0, 0x70, 0x00};  // the needle of the rotator's heading
inline const QColor kWanted{0x1a, 0x8a, 0x2a};   // the heading the rotator is to turn to
// The marks of the entities by how far they stand in the log, and of a needed station heard (and
// the rim's count of them), each with a white edge so that it reads on sea, land and night alike.
inline const QColor kNotWorkedMark{0x8e, 0x24, 0xaa};    // purple
inline const QColor kWorkedMark{0xc2, 0x8b, 0x00};       // dark gold
inline const QColor kConfirmedMark{0x2e, 0x7d, 0x32};    // green
inline const QColor kNeededHeardMark{0xd8, 0x1b, 0x60};  // deep pink
inline const QColor kMarkEdge{0xff, 0xff, 0xff};
// The shade laid over the grey line (sun between -0.833 and -6 degrees) and once more over the
// night beyond it.
inline const QColor kTwilightShade{0x10, 0x18, 0x48, 0x30};
inline const QColor kNightShade{0x10, 0x18, 0x48, 0x38};

// The sun's elevation, degrees, below which a place has no daylight (the sun's upper edge under
// the horizon, with refraction), and below which civil twilight ends.
inline constexpr double kSunsetElevation = -0.833;
inline constexpr double kCivilTwilightElevation = -6;

inline constexpr double kGraticuleStepDegrees = 15;  // between meridians, between parallels
inline constexpr double kRingStepMiles = 2000;       // between distance rings, in miles
inline constexpr double kRingStepKilometres = 2500;  // between distance rings, in kilometres
inline constexpr int kRimLabelStepDegrees = 30;      // between the rim's labels
inline constexpr int kRimTickStepDegrees = 10;       // between the rim's small marks

}  // namespace bazvik::map_style

// The golden fraction g = phi - 1 = 1 / phi. std::numbers::phi - 1 is
// subtracted exactly and is the double nearest g, 0.6180339887498949 (the
// double 1 / phi is one unit in the last place lower).
#pragma once

#include <numbers>

// Turns per serial number: point n sits at n * g turns, so that neighbours
// in the sequence are the golden angle apart.
inline constexpr double kGoldenFraction = std::numbers::phi - 1.0;

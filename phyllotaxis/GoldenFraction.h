// The golden fraction g = phi - 1 = 1 / phi = 0.6180339887498949 (the double
// nearest it; phi - 1 is exact in binary, so this is the same value the
// point set and the drawing have always used).
#pragma once

#include <numbers>

// Turns of the golden angle per serial number: point n sits at n * g turns.
inline constexpr double kGoldenFraction = std::numbers::phi - 1.0;

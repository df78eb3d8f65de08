// The divergence angle: how far round each new point sits from the one born
// before it, in degrees in (0, 180], and the numbers the pattern's spirals
// follow from it. The parastichy numbers are the denominators of the
// convergents of the angle's fraction of a turn; at the golden angle they
// are the Fibonacci numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "phyllotaxis/GoldenFraction.h"

class DivergenceAngle {
  public:
    // 360 (2 - phi) = 137.50776405...: the default, turning kGoldenFraction
    // exactly (a point n sits at n * kGoldenFraction turns, as it always has).
    static constexpr double kGoldenDegrees = 360.0 * (1.0 - kGoldenFraction);
    // 360 / (3 + 1 / phi) = 99.50155...: the Lucas numbers 1, 3, 4, 7, 11, ...
    static constexpr double kLucasDegrees = 360.0 / (3.0 + kGoldenFraction);
    // The noble angle 360 / (t + 1 / phi) whose spirals start 1, t, t + 1, ...
    // (t >= 2; t = 2 is the golden angle itself).
    static double noble(int t);

    // An angle in (0, 180]; false for 0, negatives, above 180 and NaN.
    static bool valid(double degrees) { return degrees > 0.0 && degrees <= 180.0; }

    struct Convergent {
        std::int64_t p = 0, q = 1;  // p / q turns
    };

    DivergenceAngle() : DivergenceAngle(kGoldenDegrees) {}
    // degrees must be valid(); anything else gives the golden angle.
    explicit DivergenceAngle(double degrees);

    double degrees() const { return degrees_; }
    bool golden() const { return degrees_ == kGoldenDegrees; }
    // Turns per serial number, the other way round from the angle:
    // kGoldenFraction exactly at the golden angle, else 1 - degrees / 360.
    double turnFraction() const { return fraction_; }

    // The continued fraction [a0; a1, a2, ...] of degrees / 360 (a0 = 0), as
    // far as a double tells it and a ring can use it, and its convergents.
    const std::vector<std::int64_t>& terms() const { return terms_; }
    const std::vector<Convergent>& convergents() const { return convergents_; }
    // The fraction ends within the largest ring: the points lie on straight
    // rays (as many as the last denominator) and no spirals are in contact.
    bool rational() const { return rational_; }
    // "[0; 2, 1, 1, 1, ...]": the first `shown` terms.
    std::string continuedFractionText(std::size_t shown = 10) const;

    // The spiral sequence, indexed as the Fibonacci numbers are: step(0) = 0,
    // step(1) = 1, step(k) = the (k - 2)-th convergent's denominator, so that
    // at the golden angle step(k) = F(k). Past the computed terms it goes on
    // as if every further term were 1; 0 outside 0 .. steps() - 1.
    std::int32_t step(int k) const {
        return k >= 0 && k < int(steps_.size()) ? steps_[std::size_t(k)] : 0;
    }
    int steps() const { return int(steps_.size()); }
    // step(2) onwards, the first `shown` (a rational angle's end at its last
    // denominator), and as text: "1, 2, 3, 5, 8, …".
    std::vector<int> sequence(std::size_t shown) const;
    std::string sequenceText(std::size_t shown = 12) const;

    // Every step below `limit` a nearest neighbour can be at: the principal
    // and intermediate convergents' denominators (and, for a rational angle,
    // multiples of its last denominator, along the rays), ascending.
    std::vector<int> contactSteps(int limit) const;

    friend bool operator==(const DivergenceAngle& a, const DivergenceAngle& b) {
        return a.degrees_ == b.degrees_;
    }

  private:
    double degrees_;
    double fraction_;
    bool rational_ = false;
    std::vector<std::int64_t> terms_;
    std::vector<Convergent> convergents_;
    std::vector<std::int32_t> steps_;
};

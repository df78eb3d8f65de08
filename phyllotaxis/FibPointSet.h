// The growing phyllotaxis pattern: at most N points, each with a serial
// number and an age, placed on the unit disc or the unit sphere. Ring
// position 0 is the newest point (centre / north pole); position i was born
// i births before it. Once N points live, every birth retires the oldest.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "phyllotaxis/DivergenceAngle.h"
#include "phyllotaxis/FibPoint.h"
#include "phyllotaxis/GrowthState.h"
#include "view/Vec.h"

class FibPointSet {
  public:
    FibPointSet();

    // Ages every point by dt (births included), then places all points.
    // A step that is not > 0 only places them (creating point 0 when empty).
    void advance(double dt);
    // The ageing and breeding of advance() alone: positions stay as they
    // were until the next advance (one with dt = 0 only places).
    void age(double dt);
    // New capacity n (ignored below 2); keeps the newest min(n, size) points
    // with their numbers and ages. Positions follow at the next advance.
    void setCount(int n);
    // Drops every point; the next advance starts again from number 0.
    void restart();
    // The ring's length and newest point, and the ring set back to them (the
    // length clamped to the capacity, an age outside -1 .. 0 taken as 0).
    // Positions follow at the next advance.
    GrowthState growth() const { return {size_, frontIndex_, frontAge_}; }
    void setGrowth(const GrowthState& g);

    int size() const { return size_; }
    int count() const { return count_; }       // N, the capacity
    double maxAge() const { return maxAge_; }  // N - 2: placement clamps ages to it

    // Outside 0 <= i < size: the origin.
    const Vec<double, 3>& position(int i) const;
    // Inside 1 <= i <= size - 2 only; the newest and the oldest point, and any
    // position outside the live range, read as 0.
    const std::int32_t& number(int i) const;
    // The whole record of live element i; a zero record outside the live range.
    FibPoint point(int i) const;
    // The serial numbers of all live elements, newest first; number() reads
    // the same inside 1 <= i <= size - 2 (for loops over the whole ring).
    std::span<const std::int32_t> numbers() const { return {index_.data(), std::size_t(size_)}; }
    // All live positions, newest first (for loops that scan the whole ring).
    std::span<const Vec<double, 3>> positions() const { return {pos_.data(), std::size_t(size_)}; }

    // The angle between consecutive points (the golden angle unless set);
    // like the flags below, positions follow at the next advance.
    const DivergenceAngle& divergence() const { return divergence_; }
    void setDivergence(const DivergenceAngle& angle);

    // These only store flags; the layout changes at the next advance.
    void setSphere();
    void setPlane();
    void setUniformDensity();
    void setNaturalDensity();
    void setSlowCentre();

    bool sphere = false;
    bool plane = true;  // always !sphere
    // Density law; exactly one is true. Placement tests uniform, then natural.
    bool uniform = true;
    bool natural = false;
    bool slowCentre = false;

    // Points handled per sincos of the divergence phase; see placeAll().
    static constexpr int kBlock = 128;

  private:
    void placeAll();
    void makeTurnTable();

    DivergenceAngle divergence_;
    std::int32_t count_ = 4181;
    double maxAge_ = 4179.0;
    // The ring. Consecutive elements always differ by exactly one in serial
    // number and in age, so the ring is its length plus its front record;
    // the positions and numbers of all elements are laid out newest first.
    int size_ = 0;
    std::int32_t frontIndex_ = 0;
    double frontAge_ = 0.0;
    std::vector<Vec<double, 3>> pos_;
    std::vector<std::int32_t> index_;
    // cos and sin of t divergence turns, t = 0 .. kBlock - 1.
    std::array<double, kBlock> turnCos_{};
    std::array<double, kBlock> turnSin_{};
};

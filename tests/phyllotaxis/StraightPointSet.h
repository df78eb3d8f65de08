// The point set and the family search written the plain way: a circular
// buffer of FibPoint records, every age stepped on its own, every position
// from the formulas with one libm call per function, lengths with sqrt. The
// yardstick for the library's fast forms in the tests and the benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <span>
#include <vector>

#include "phyllotaxis/FibPoint.h"
#include "phyllotaxis/GoldenFraction.h"
#include "phyllotaxis/SpiralFamily.h"
#include "view/Vec.h"

// Keeps up to count() points in a ring, newest at position 0 (slot head_), with size_ of them
// live. advance ages every live point, adds newer points at the front while the newest has a
// positive age, then places every point again with place(). The family search reads positions by
// ring position, from this ring or from a given list.
class StraightPointSet {
  public:
    bool sphere = false;
    bool uniform = true;
    // uniform wins over natural in place(); when neither is set the quadratic law is used.
    bool natural = false;

    int size() const { return size_; }
    int count() const { return int(ring_.size()); }
    const FibPoint& at(int i) const { return ring_[slot(i)]; }

    void advance(double dt) {
        // Seeds an empty ring with one default point, so that at(0) exists.
        if (size_ == 0) pushFront(FibPoint{});
        if (dt > 0.0) {
            for (int i = 0; i < size_; ++i) ring_[slot(i)].age += dt;
            // Each new point takes the newest index plus one (wrapping through unsigned
            // arithmetic) and its age minus one. Example: newest age 0, dt 2.5, so ages 2.5, 1.5,
            // 0.5, then -0.5 stops the loop after three births.
            while (at(0).age > 0.0) {
                const FibPoint& f = at(0);
                FibPoint born;
                born.index = std::int32_t(std::uint32_t(f.index) + 1u);
                born.age = f.age - 1.0;
                pushFront(born);
            }
        }
        // Positions are placed again even when dt is not positive, so changes to sphere, uniform,
        // natural or the count show up.
        for (int i = 0; i < size_; ++i) {
            FibPoint& p = ring_[slot(i)];
            p.pos = place(p.index, p.age);
        }
    }

    void setCount(int n) {
        if (n < 2 || n == size_) return;
        // Shrinking keeps the newest n points; the new ring starts with the newest at slot 0.
        const int kept = std::min(n, size_);
        std::vector<FibPoint> ring(static_cast<std::size_t>(n));
        for (int i = 0; i < kept; ++i) ring[std::size_t(i)] = at(i);
        ring_ = std::move(ring);
        head_ = 0;
        size_ = kept;
    }

    void restart() {
        std::fill(ring_.begin(), ring_.end(), FibPoint{});
        size_ = 0;
    }

    // The angle is the index times the golden fraction times 2π; age is clamped to [0, count - 2].
    // With count 4181 and age 1044.75, u = 0.25, so r = 0.5 (uniform), 0.25 (natural) or 0.0625.
    // On the sphere, uniform gives theta 0 at age 0 (z = 1) and π at the oldest age; count 2 gives
    // 0 to avoid dividing by zero.
    Vec<double, 3> place(std::int32_t number, double age) const {
        const double pi = std::numbers::pi;
        const double halfPi = pi / 2;
        const double g = kGoldenFraction;
        const int n = count();
        const double maxAge = n - 2;
        const double phi = number * g * 2 * pi;
        const double a = age < 0 ? 0 : std::min(age, maxAge);
        if (sphere) {
            const double e = n == 2 ? 0.0 : 2 * a / (n - 2);
            const double theta = uniform   ? std::asin(e - 1) + halfPi
                                 : natural ? e * halfPi
                                           : (1 - std::cos(e * halfPi)) * halfPi;
            return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                    std::cos(theta)};
        }
        const double u = n == 2 ? 0.0 : a / (n - 2);
        const double r = uniform ? std::sqrt(u) : natural ? u : u * u;
        return {r * std::cos(phi), r * std::sin(phi), 0.0};
    }

    // Like the point set's: the origin outside the live range.
    const Vec<double, 3>& position(int i) const {
        static const Vec<double, 3> origin;
        return i >= 0 && i < size_ ? at(i).pos : origin;
    }

    // The family search on this ring's own positions.
    std::vector<SpiralFamily> families() const {
        return search([this](int i) -> const Vec<double, 3>& { return position(i); }, size_, sphere,
                      count());
    }

    // The family search on given positions (ring position 0 first).
    static std::vector<SpiralFamily> families(std::span<const Vec<double, 3>> p, bool sphere,
                                              int count) {
        return search([p](int i) -> const Vec<double, 3>& { return p[std::size_t(i)]; },
                      int(p.size()), sphere, count);
    }

  private:
    // Lengths compared directly, as the search is written.
    template <class Position>
    static std::vector<SpiralFamily> search(Position P, int n, bool sphere, int count) {
        std::vector<SpiralFamily> f{{5, 1, -1}, {6, 1, -1}, {7, 1, -1}};
        // On the sphere only the first (count + 1) / 2 positions are searched: 2091 of 4181.
        if (sphere && n > (count + 1) / 2) n = (count + 1) / 2;
        for (;;) {
            SpiralFamily& q = f[f.size() - 3];
            const int k = q.fib;
            // For k = 5 the steps are F(6) = 8, F(7) = 13 and F(8) = 21: the test is i → i + 21
            // against i + 8 → i + 13.
            const int f1 = fibonacci(k + 1), f2 = fibonacci(k + 2), f3 = fibonacci(k + 3);
            int i = q.first;
            // The limit keeps i + f3 below n.
            const int limit = n - f3;
            bool found = false;
            for (; i < limit; ++i) {
                // Strictly shorter: equal lengths start no family.
                if (length(P(i + f3) - P(i)) < length(P(i + f1) - P(i + f2))) {
                    found = true;
                    break;
                }
            }
            if (!found) return f;
            // Closes family k where the new one begins, plus F(k + 2) - 1, and appends family k +
            // 3 from i; the next round searches the family after q, from its own first.
            q.last = i + f2 - 1;
            f.push_back({k + 3, i, -1});
        }
    }

    std::size_t slot(int i) const {
        const std::size_t k = head_ + std::size_t(i);
        // With i in [0, capacity), one subtraction is enough to wrap.
        return k < ring_.size() ? k : k - ring_.size();
    }

    void pushFront(const FibPoint& p) {
        // Adding the ring size before the modulo keeps head_ 0 from underflowing.
        head_ = (head_ + ring_.size() - 1) % ring_.size();
        ring_[head_] = p;
        // A full ring keeps its size, and the new point overwrites the oldest.
        if (size_ < count()) ++size_;
    }

    std::vector<FibPoint> ring_ = std::vector<FibPoint>(4181);
    std::size_t head_ = 0;
    int size_ = 0;
};

// Readable failure messages for family lists.
inline void PrintTo(const SpiralFamily& f, std::ostream* os) {
    *os << "{" << f.fib << ", " << f.first << ", " << f.last << "}";
}

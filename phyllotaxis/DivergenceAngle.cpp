#include "phyllotaxis/DivergenceAngle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "phyllotaxis/SpiralFamily.h"

namespace {

// Denominators beyond this say nothing about a ring of at most 99999 points,
// and a double's 53 bits no longer tell the terms apart much past it.
constexpr std::int64_t kMaxDenominator = 100000000;
// The largest ring: a fraction that ends within it draws rays, not spirals.
constexpr std::int64_t kLargestRing = 99999;
// Whole numbers wide enough for 360 * 2^k, a double's angle as a fraction.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

double DivergenceAngle::noble(int t) {
    return t == 2 ? kGoldenDegrees : 360.0 / (double(t) + kGoldenFraction);
}

DivergenceAngle::DivergenceAngle(double degrees)
    : degrees_(valid(degrees) ? degrees : kGoldenDegrees) {
    fraction_ = golden() ? kGoldenFraction : 1.0 - degrees_ / 360.0;

    // The continued fraction of x = degrees / 360, with p/q the convergents:
    // p(-1) = 1, q(-1) = 0, p(0) = a0 = 0, q(0) = 1. The terms come from
    // Euclid's algorithm on the double's exact value m / (360 * 2^k), in
    // whole numbers: taken from 1 / (r - floor(r)) in floating point, a term
    // that should be exactly 2 can come out as 1.999... (and it did, with
    // aarch64's long double), which turns a rational angle's last terms into
    // noise. Only the end test below is in floating point.
    const long double x = static_cast<long double>(degrees_) / 360.0L;
    int exponent = 0;
    const double mantissa = std::frexp(degrees_, &exponent);  // degrees = f * 2^e
    auto m = static_cast<Wide>(std::ldexp(mantissa, 53));
    int k = 53 - exponent;  // degrees = m / 2^k, k >= 45 for degrees <= 180
    while (k > 0 && (m & 1u) == 0) {
        m >>= 1;
        --k;
    }
    // 360 * 2^k must fit in 128 bits, which holds down to about 1e-19
    // degrees; a smaller angle keeps the fraction [0] alone.
    if (k > 118) {
        k = 0;
        m = 0;
    }
    Wide a = static_cast<Wide>(360) << k, b = m;
    std::int64_t pPrev = 1, qPrev = 0, p = 0, q = 1;
    terms_.push_back(0);
    convergents_.push_back({0, 1});
    while (b != 0) {
        const Wide whole = a / b;  // x in (0, 1/2]: first term >= 2
        if (whole > static_cast<Wide>(kMaxDenominator)) break;
        const auto t = static_cast<std::int64_t>(whole);
        const std::int64_t pNext = t * p + pPrev, qNext = t * q + qPrev;
        if (qNext > kMaxDenominator) break;
        terms_.push_back(t);
        pPrev = p;
        qPrev = q;
        p = pNext;
        q = qNext;
        convergents_.push_back({p, q});
        // Ends here when what is left is below what x itself can tell.
        if (std::fabs(x * static_cast<long double>(q) - static_cast<long double>(p)) <
            1e-12L * static_cast<long double>(q)) {
            rational_ = q <= kLargestRing;
            break;
        }
        const Wide rest = a % b;
        a = b;
        b = rest;
    }

    if (golden()) {
        for (unsigned k = 0; k <= 46; ++k) steps_.push_back(fibonacci(k));
        return;
    }
    steps_.push_back(0);
    steps_.push_back(1);
    for (const Convergent& c : convergents_) steps_.push_back(std::int32_t(c.q));
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    while (steps_.size() < 48) {
        const std::int64_t next = std::int64_t(steps_.back()) + steps_[steps_.size() - 2];
        if (next > kMax) break;
        steps_.push_back(std::int32_t(next));
    }
}

std::vector<int> DivergenceAngle::contactSteps(int limit) const {
    std::vector<int> out;
    std::int64_t qPrev = 0;
    for (std::size_t n = 1; n < convergents_.size(); ++n) {
        const std::int64_t q0 = convergents_[n - 1].q;
        // Intermediate denominators qPrev + j q0, j = 1 .. a_n (the last is q_n).
        for (std::int64_t j = 1; j <= terms_[n]; ++j) {
            const std::int64_t s = qPrev + j * q0;
            if (s >= limit) break;
            out.push_back(int(s));
        }
        qPrev = q0;
    }
    const std::int64_t last = convergents_.back().q;
    if (rational_) {
        for (std::int64_t s = 2 * last; s < limit; s += last) out.push_back(int(s));
    } else {
        // Past the computed terms, as the sequence: every further term 1.
        std::int64_t a = convergents_.size() > 1 ? convergents_[convergents_.size() - 2].q : 0;
        std::int64_t b = last;
        while (a + b < limit) {
            out.push_back(int(a + b));
            a = b;
            b = out.back();
        }
    }
    out.insert(out.begin(), 1);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove_if(out.begin(), out.end(), [limit](int s) { return s >= limit; }),
              out.end());
    return out;
}

std::string DivergenceAngle::continuedFractionText(std::size_t shown) const {
    std::string s = "[";
    s += std::to_string(terms_.front());
    s += ';';
    for (std::size_t i = 1; i < terms_.size() && i <= shown; ++i) {
        s += i > 1 ? ", " : " ";
        s += std::to_string(terms_[i]);
    }
    if (terms_.size() > shown + 1 || !rational_) s += ", …";
    return s + "]";
}

std::vector<int> DivergenceAngle::sequence(std::size_t shown) const {
    // A rational angle's sequence ends with its last denominator.
    const int end = rational_ ? int(convergents_.size()) + 2 : steps();
    std::vector<int> out;
    for (int k = 2; k < end && out.size() < shown; ++k) out.push_back(step(k));
    return out;
}

std::string DivergenceAngle::sequenceText(std::size_t shown) const {
    std::string s;
    for (const int step : sequence(shown)) {
        if (!s.empty()) s += ", ";
        s += std::to_string(step);
    }
    if (!rational_ || int(convergents_.size()) > int(shown)) s += ", …";
    return s;
}

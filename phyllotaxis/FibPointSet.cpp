#include "phyllotaxis/FibPointSet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "phyllotaxis/CpuFeatures.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// What position() and number() hand out outside the live range.
const Vec<double, 3> kOrigin;
const std::int32_t kNoNumber = 0;

// Serial number arithmetic wraps like two's-complement 32-bit integers, so
// a program left running for 2^31 births carries on from -2^31.
std::int32_t minus(std::int32_t number, std::uint32_t k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) - k);
}
std::int32_t plus(std::int32_t number, std::uint32_t k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + k);
}

// Angle of a serial number at `fraction` turns per number, in the order
// number * fraction * 2 * pi (at the golden angle, fraction is g exactly).
double turnAngle(std::int32_t number, double fraction) {
    return number * fraction * 2.0 * kPi;
}

enum class Law { Uniform, Natural, SlowCentre };

// What the placement needs of the ring.
struct Ring {
    Vec<double, 3>* pos;
    int size;
    std::uint32_t front;  // serial number of element 0
    double frontAge;
    double maxAge;
    bool spread;      // false for N = 2, whose age scale N - 2 is 0
    double fraction;  // turns per serial number
    const double* turnCos;
    const double* turnSin;

    // Computed the same way everywhere, so that the clamping below sees the
    // very ages the placement used.
    double age(int i) const { return frontAge + double(i); }
};

// Taylor coefficients 1/k! for the sine and cosine series below.
constexpr double inverseFactorial(int k) {
    double f = 1.0;
    for (int i = 2; i <= k; ++i) f *= i;
    return 1.0 / f;
}

// sin x and cos x for x in [0, pi], written so that loops over points
// vectorise: from h = x / 2 in [0, pi/2], whose sine and cosine series to
// h^19 and h^20 are within 3e-16 of the functions, by the double-angle
// formulas. Exact at x = 0 (sine 0, cosine 1).
inline void sinCosHalfTurn(double x, double& sinX, double& cosX) {
    const double h = 0.5 * x;
    const double z = h * h;
    double s = inverseFactorial(19);
    double c = inverseFactorial(20);
    s = inverseFactorial(17) - z * s;
    c = inverseFactorial(18) - z * c;
    s = inverseFactorial(15) - z * s;
    c = inverseFactorial(16) - z * c;
    s = inverseFactorial(13) - z * s;
    c = inverseFactorial(14) - z * c;
    s = inverseFactorial(11) - z * s;
    c = inverseFactorial(12) - z * c;
    s = inverseFactorial(9) - z * s;
    c = inverseFactorial(10) - z * c;
    s = inverseFactorial(7) - z * s;
    c = inverseFactorial(8) - z * c;
    s = inverseFactorial(5) - z * s;
    c = inverseFactorial(6) - z * c;
    s = inverseFactorial(3) - z * s;
    c = inverseFactorial(4) - z * c;
    s = h * (1.0 - z * s);
    c = inverseFactorial(2) - z * c;
    c = 1.0 - z * c;
    sinX = 2.0 * s * c;
    cosX = 1.0 - 2.0 * s * s;
}

// sin and cos of the polar angle of age a (0 <= a <= maxAge) on the sphere.
template <Law kLaw>
inline void polar(double a, double maxAge, double& sinT, double& cosT) {
    const double e = 2.0 * a / maxAge;  // 0 .. 2, exactly 2 at maxAge
    if constexpr (kLaw == Law::Uniform) {
        // theta = asin(e - 1) + pi/2: cos theta = 1 - e and
        // sin theta = sqrt(1 - (1 - e)^2) = sqrt(e (2 - e)), both >= 0 terms.
        cosT = 1.0 - e;
        sinT = std::sqrt(e * (2.0 - e));
    } else if constexpr (kLaw == Law::Natural) {
        sinCosHalfTurn(e * kHalfPi, sinT, cosT);
    } else {
        double sinPsi, cosPsi;
        sinCosHalfTurn(e * kHalfPi, sinPsi, cosPsi);
        sinCosHalfTurn((1.0 - cosPsi) * kHalfPi, sinT, cosT);
    }
}

// Distance from the centre on the plane of age a (0 <= a <= maxAge).
template <Law kLaw>
inline double radius(double a, double maxAge) {
    const double u = a / maxAge;  // 0 .. 1, exactly 1 at maxAge
    if constexpr (kLaw == Law::Uniform) return std::sqrt(u);
    if constexpr (kLaw == Law::Natural) return u;
    return u * u;
}

// Position of age a (already clamped) at angle phi.
template <bool kSphere, Law kLaw>
Vec<double, 3> placed(double a, double maxAge, double cosPhi, double sinPhi) {
    if constexpr (kSphere) {
        double sinT, cosT;
        polar<kLaw>(a, maxAge, sinT, cosT);
        return {sinT * cosPhi, sinT * sinPhi, cosT};
    } else {
        const double r = radius<kLaw>(a, maxAge);
        return {r * cosPhi, r * sinPhi, 0.0};
    }
}

// Places every point of the ring. The divergence phase of consecutive
// serial numbers steps by a constant, so each block of kBlock points needs
// one sin and cos (of its first number, by the plain formula) and rotates
// it by the table of t divergence turns; a block whose numbers wrap past -2^31
// is computed point by point. The density law runs on the ages (front age
// + i) with no library call but a square root, in branch-free loops; the
// points whose ages lie outside 0 .. maxAge are placed again afterwards
// with clamped ages. Only the ring's ends can be such: the newest point may
// be younger than 0, the oldest of N older than N - 2.
// Inlined into one plain and one AVX2 copy below, so its loops are compiled
// for both instruction sets. AVX2 brings no fused multiply-add, so both
// copies compute the same results.
template <bool kSphere, Law kLaw>
[[gnu::always_inline]] inline void placeRingBody(const Ring& r) {
    if (!r.spread) {  // N = 2: every point at the start
        for (int i = 0; i < r.size; ++i) r.pos[i] = {0.0, 0.0, kSphere ? 1.0 : 0.0};
        return;
    }
    constexpr int kBlock = FibPointSet::kBlock;
    alignas(64) double cosPhi[kBlock];
    alignas(64) double sinPhi[kBlock];
    alignas(64) double x[kBlock];
    alignas(64) double y[kBlock];
    alignas(64) double z[kBlock];
    const auto phase = [&r](int i, double& c, double& s) {
        const double phi = turnAngle(minus(std::int32_t(r.front), std::uint32_t(i)), r.fraction);
        c = std::cos(phi);
        s = std::sin(phi);
    };
    for (int b = 0; b < r.size; b += kBlock) {
        const int len = std::min(kBlock, r.size - b);
        const std::int32_t first = minus(std::int32_t(r.front), std::uint32_t(b));
        if (std::int64_t(first) - (len - 1) >= INT32_MIN) {
            double c0, s0;
            phase(b, c0, s0);
            for (int t = 0; t < len; ++t) {
                cosPhi[t] = c0 * r.turnCos[t] + s0 * r.turnSin[t];
                sinPhi[t] = s0 * r.turnCos[t] - c0 * r.turnSin[t];
            }
        } else {
            for (int t = 0; t < len; ++t) phase(b + t, cosPhi[t], sinPhi[t]);
        }
        for (int t = 0; t < len; ++t) {
            const double a = r.age(b + t);
            if constexpr (kSphere) {
                double sinT, cosT;
                polar<kLaw>(a, r.maxAge, sinT, cosT);
                x[t] = sinT * cosPhi[t];
                y[t] = sinT * sinPhi[t];
                z[t] = cosT;
            } else {
                const double rad = radius<kLaw>(a, r.maxAge);
                x[t] = rad * cosPhi[t];
                y[t] = rad * sinPhi[t];
                z[t] = 0.0;
            }
        }
        Vec<double, 3>* out = r.pos + b;
        for (int t = 0; t < len; ++t) out[t] = {x[t], y[t], z[t]};
    }
    for (int i = 0; i < r.size && r.age(i) < 0.0; ++i) {
        double c, s;
        phase(i, c, s);
        r.pos[i] = placed<kSphere, kLaw>(0.0, r.maxAge, c, s);
    }
    for (int i = r.size - 1; i >= 0 && r.age(i) > r.maxAge; --i) {
        double c, s;
        phase(i, c, s);
        r.pos[i] = placed<kSphere, kLaw>(r.maxAge, r.maxAge, c, s);
    }
}

template <bool kSphere, Law kLaw>
void placeRingPlain(const Ring& r) {
    placeRingBody<kSphere, kLaw>(r);
}

#ifdef QUILLOW_X86_AVX2
template <bool kSphere, Law kLaw>
[[gnu::target("avx2")]] void placeRingAvx2(const Ring& r) {
    placeRingBody<kSphere, kLaw>(r);
}
#endif

template <bool kSphere, Law kLaw>
void placeRing(const Ring& r) {
#ifdef QUILLOW_X86_AVX2
    if (CpuFeatures::avx2()) return placeRingAvx2<kSphere, kLaw>(r);
#endif
    placeRingPlain<kSphere, kLaw>(r);
}

}  // namespace

FibPointSet::FibPointSet() : pos_(std::size_t(count_)), index_(std::size_t(count_)) {
    makeTurnTable();
}

void FibPointSet::makeTurnTable() {
    for (int t = 0; t < kBlock; ++t) {
        const double a = turnAngle(t, divergence_.turnFraction());
        turnCos_[t] = std::cos(a);
        turnSin_[t] = std::sin(a);
    }
}

void FibPointSet::setDivergence(const DivergenceAngle& angle) {
    if (angle == divergence_) return;
    divergence_ = angle;
    makeTurnTable();
}

void FibPointSet::advance(double dt) {
    age(dt);
    placeAll();
}

void FibPointSet::age(double dt) {
    if (size_ == 0) {  // a slot of an empty ring is a zero record
        size_ = 1;
        frontIndex_ = 0;
        frontAge_ = 0.0;
    }
    // A non-finite step would never finish breeding; it only re-places.
    if (dt > 0.0 && std::isfinite(dt)) {
        frontAge_ += dt;
        if (frontAge_ > 0.0) {
            // One birth per unit of age while the front is older than 0: the
            // newborn is the front's number + 1 and the front's age - 1.
            // Subtracting 1 from an age >= 1 is exact, so the births are
            // counted in one step, and the last subtraction rounds as it would.
            const double births = std::ceil(frontAge_);
            frontAge_ -= births;
            frontIndex_ =
                plus(frontIndex_, static_cast<std::uint32_t>(std::fmod(births, 4294967296.0)));
            const double room = double(count_) - size_;
            size_ = births >= room ? count_ : size_ + int(births);
        }
    }
}

void FibPointSet::setCount(int n) {
    if (n < 2 || n == size_) return;
    // A ring still filling up keeps every point at the same capacity: nothing
    // to rebuild (this is called every frame).
    if (n == count_ && n > size_) return;
    const int kept = std::min(n, size_);
    std::vector<Vec<double, 3>> pos(static_cast<std::size_t>(n));
    std::vector<std::int32_t> index(static_cast<std::size_t>(n));
    std::copy_n(pos_.begin(), kept, pos.begin());
    std::copy_n(index_.begin(), kept, index.begin());
    pos_ = std::move(pos);
    index_ = std::move(index);
    size_ = kept;
    count_ = n;
    maxAge_ = n - 2.0;
}

void FibPointSet::restart() {
    size_ = 0;
    frontIndex_ = 0;
    frontAge_ = 0.0;
    std::fill(pos_.begin(), pos_.end(), Vec<double, 3>{});
    std::fill(index_.begin(), index_.end(), 0);
}

void FibPointSet::setGrowth(const GrowthState& g) {
    restart();
    size_ = std::clamp(g.livePoints, 0, count_);
    if (size_ == 0) return;
    frontIndex_ = g.newestNumber;
    frontAge_ = g.newestAge >= -1.0 && g.newestAge <= 0.0 ? g.newestAge : 0.0;
}

const Vec<double, 3>& FibPointSet::position(int i) const {
    return i >= 0 && i < size_ ? pos_[std::size_t(i)] : kOrigin;
}

const std::int32_t& FibPointSet::number(int i) const {
    return i >= 1 && i <= size_ - 2 ? index_[std::size_t(i)] : kNoNumber;
}

FibPoint FibPointSet::point(int i) const {
    if (i < 0 || i >= size_) return {};
    return {minus(frontIndex_, std::uint32_t(i)), frontAge_ + double(i), pos_[std::size_t(i)]};
}

void FibPointSet::setSphere() {
    sphere = true;
    plane = false;
}

void FibPointSet::setPlane() {
    sphere = false;
    plane = true;
}

void FibPointSet::setUniformDensity() {
    uniform = true;
    natural = false;
    slowCentre = false;
}

void FibPointSet::setNaturalDensity() {
    uniform = false;
    natural = true;
    slowCentre = false;
}

void FibPointSet::setSlowCentre() {
    uniform = false;
    natural = false;
    slowCentre = true;
}

void FibPointSet::placeAll() {
    const Ring ring{pos_.data(),    size_,      std::uint32_t(frontIndex_), frontAge_,
                    maxAge_,        count_ > 2, divergence_.turnFraction(), turnCos_.data(),
                    turnSin_.data()};
    const std::uint32_t front = std::uint32_t(frontIndex_);
    for (int i = 0; i < size_; ++i) index_[std::size_t(i)] = std::int32_t(front - std::uint32_t(i));
    if (sphere) {
        if (uniform)
            placeRing<true, Law::Uniform>(ring);
        else if (natural)
            placeRing<true, Law::Natural>(ring);
        else
            placeRing<true, Law::SlowCentre>(ring);
    } else {
        if (uniform)
            placeRing<false, Law::Uniform>(ring);
        else if (natural)
            placeRing<false, Law::Natural>(ring);
        else
            placeRing<false, Law::SlowCentre>(ring);
    }
}

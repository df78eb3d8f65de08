#include "phyllotaxis/FibPointSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kGolden = 0.6180339887498949;  // golden fraction, turns per serial number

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

// Angle of a serial number, in the order number * g * 2 * pi.
double turnAngle(std::int32_t number) {
    return number * kGolden * 2.0 * kPi;
}

}  // namespace

FibPointSet::FibPointSet() : pos_(std::size_t(count_)), index_(std::size_t(count_)) {
    for (int t = 0; t < kBlock; ++t) {
        const double a = turnAngle(t);
        turnCos_[t] = std::cos(a);
        turnSin_[t] = std::sin(a);
    }
}

void FibPointSet::advance(double dt) {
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
    placeAll();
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

const Vec<double, 3>& FibPointSet::position(int i) const {
    return i >= 0 && i < size_ ? pos_[std::size_t(i)] : kOrigin;
}

const std::int32_t& FibPointSet::number(int i) const {
    return i >= 1 && i <= size_ - 2 ? index_[std::size_t(i)] : kNoNumber;
}

FibPoint FibPointSet::point(int i) const {
    if (i < 0 || i >= size_) return {};
    return {minus(frontIndex_, std::uint32_t(i)), frontAge_ + i, pos_[std::size_t(i)]};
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
    // With N = 2 the age scale N - 2 is 0: every point sits at the start
    // (centre or north pole) instead of at 0/0.
    for (int i = 0; i < size_; ++i) {
        const std::int32_t number = minus(frontIndex_, std::uint32_t(i));
        index_[std::size_t(i)] = number;
        const double phi = turnAngle(number);
        const double age = frontAge_ + i;
        const double a = age < 0.0 ? 0.0 : std::min(age, maxAge_);
        Vec<double, 3>& p = pos_[std::size_t(i)];
        if (sphere) {
            const double e = count_ > 2 ? 2.0 * a / maxAge_ : 0.0;
            double theta;
            if (uniform)
                theta = std::asin(e - 1.0) + kHalfPi;
            else if (natural)
                theta = e * kHalfPi;
            else
                theta = (1.0 - std::cos(e * kHalfPi)) * kHalfPi;
            p = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        } else {
            const double u = count_ > 2 ? a / maxAge_ : 0.0;
            const double r = uniform ? std::sqrt(u) : natural ? u : u * u;
            p = {r * std::cos(phi), r * std::sin(phi), 0.0};
        }
    }
}

// The palette's value fields: the fuzzer's bytes choose a field (one of the
// palette's four, or any finite range and step) and then the texts that
// successive edits leave in it, as any key sequence or paste could. Each
// edit that gives a value gives one inside the range, a whole multiple of a
// whole step, exactly the number typed when that is allowed, and only when
// the text is a number other than the value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/Require.h"
#include "ui/ValueText.h"

namespace {

struct Field {
    double minimum, maximum, step, value;
};

// As the palette builds them: count, "Inicial", "Incr.", "Origen".
constexpr Field kPaletteFields[] = {
    {50, 99999, 1, 4181},
    {0, 1000, 0.00001, 0.618},
    {-1, 1, 0.00000001, 0.000001},
    {0, 1, 0.0001, 0},
};

double finite(FuzzedDataProvider& in) {
    const double v = in.ConsumeFloatingPoint<double>();
    return std::isfinite(v) ? v : 0.0;
}

bool isWhole(double v) {
    return v == std::floor(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t choice = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    Field f{};
    if (choice < 4)
        f = kPaletteFields[choice];
    else
        f = {finite(in), finite(in), std::fmod(std::abs(finite(in)), 1e6), finite(in)};
    const ValueText text(f.minimum, f.maximum, f.step);
    const double low = std::fmin(f.minimum, f.maximum), high = std::fmax(f.minimum, f.maximum);
    double value = f.value;

    while (in.remaining_bytes() > 0) {
        const std::string typed = in.ConsumeRandomLengthString(40);
        const std::optional<double> number = ValueText::read(typed.c_str());
        const std::optional<double> sent = text.edited(typed.c_str(), value);
        require(sent.has_value() == (number && *number != value),
                "a value exactly when the text is a number other than the value");
        if (!sent) continue;
        require(*sent >= low && *sent <= high, "the value inside the range");
        // (For the palette's own whole step, 1, exactly; a made-up step's
        // multiples may round.)
        if (text.wholeSteps() && choice < 4)
            require(*sent == low || *sent == high || isWhole(*sent / f.step),
                    "a whole step's value a whole multiple of it");
        // A number is allowed inside the range, and for a whole step when it
        // is an exact multiple of it by a count that a double holds exactly
        // (beyond 2^53 the division itself rounds).
        const bool allowed = *number >= low && *number <= high &&
                             (!text.wholeSteps() || (std::fmod(*number, f.step) == 0.0 &&
                                                     std::abs(*number / f.step) < 0x1p53));
        require(!allowed || *sent == *number, "an allowed number is taken as typed");
        if (choice == 0) {
            const int count = static_cast<int>(*sent);  // as the palette sends it
            require(count >= 50 && count <= 99999, "a point count of 50 to 99999");
        }
        value = *sent;
    }
    return 0;
}

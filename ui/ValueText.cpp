#include "ui/ValueText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

ValueText::ValueText(double minimum, double maximum, double step)
    : low_(std::min(minimum, maximum)), high_(std::max(minimum, maximum)), step_(step) {}

std::optional<double> ValueText::read(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || std::isnan(v)) return std::nullopt;
    return v;
}

std::optional<double> ValueText::edited(const char* text, double current) const {
    // As the toolkit does, an edit counts when the number typed differs from
    // the value, even when held to the range it gives the same value again.
    const std::optional<double> typed = read(text);
    if (!typed || *typed == current) return std::nullopt;
    double v = *typed;
    // Whole multiples of the step, the nearest (an infinity stays one and
    // is then held to the range).
    if (wholeSteps()) v = std::round(v / step_) * step_;
    return std::clamp(v, low_, high_);
}

bool ValueText::wholeSteps() const {
    return step_ != 0.0 && step_ == std::floor(step_);
}

// What the text typed into a value field means for its value, apart from
// the widget: the number the whole text reads as, held to the field's range
// and, when the field's step is a whole number, to whole multiples of it.
#pragma once

#include <optional>

class ValueText {
  public:
    // The field's range (either way round) and step (0: any value).
    ValueText(double minimum, double maximum, double step);

    // The value an edit that leaves `text` gives the field whose value is
    // `current`: what the text reads as, held to the range and the step.
    // Nothing when the text is no number ("", "-", "1e", "0x", NaN, anything
    // after the number) or reads as `current` itself.
    std::optional<double> edited(const char* text, double current) const;
    // Whole steps: the field takes digits only, its values are whole.
    bool wholeSteps() const;

    // The number the whole text reads as (decimal, or hexadecimal after
    // "0x"; spaces around it allowed), if any.
    static std::optional<double> read(const char* text);

  private:
    double low_, high_, step_;
};

#include "ui/ValueField.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The number that the whole text reads as (decimal, or hexadecimal after
// "0x"); nothing for empty or unfinished text such as "-", "1e" or "0x", for
// text with anything after the number, and for NaN.
std::optional<double> readNumber(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || std::isnan(v)) return std::nullopt;
    return v;
}

bool isEnter(int key) {
    return key == FL_Enter || key == FL_KP_Enter;
}

}  // namespace

ValueField::ValueField(int x, int y, int w, int h, const char* label)
    : Fl_Value_Input(x, y, w, h, label) {
    input.callback(onEdit, this);
    soft(0);  // a drag stops at the ends of the range
}

int ValueField::handle(int event) {
    // The key filter of the text (digits only, or a decimal number) follows
    // the step; set it before the user can type, whichever way the focus came.
    input.type(wholeSteps() ? FL_INT_INPUT : FL_FLOAT_INPUT);
    // Keys the text did not use come up to here: Enter commits the edit.
    if (event == FL_KEYBOARD && isEnter(Fl::event_key())) {
        commit();
        return 1;
    }
    const int used = Fl_Value_Input::handle(event);
    if (event == FL_UNFOCUS) commit();
    return used;
}

void ValueField::onEdit(Fl_Widget*, void* field) {
    static_cast<ValueField*>(field)->edited();
}

void ValueField::edited() {
    // As the toolkit does, an edit counts when the number typed differs from
    // the value; the value is then what was typed, held to the range.
    const std::optional<double> typed = readNumber(input.value());
    if (!typed || *typed == value()) return;
    set_value(clamp(wholeSteps() ? Fl_Valuator::round(*typed) : *typed));  // text as typed
    set_changed();
    if (when()) do_callback();
}

void ValueField::commit() {
    char shown[128];
    format(shown);
    if (std::strcmp(shown, input.value()) == 0) return;
    input.value(shown);
    input.mark(input.position());  // no selection left over
}

// As the toolkit decides between a whole-number and a decimal text field.
bool ValueField::wholeSteps() const {
    return step() != 0.0 && step() == std::floor(step());
}

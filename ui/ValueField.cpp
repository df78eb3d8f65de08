#include "ui/ValueField.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include <cstring>
#include <optional>

#include "ui/ValueText.h"

namespace {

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
    input.type(text().wholeSteps() ? FL_INT_INPUT : FL_FLOAT_INPUT);
    // Keys the text did not use come up to here: Enter commits the edit.
    if (event == FL_KEYBOARD && isEnter(Fl::event_key())) {
        commit();
        return 1;
    }
    // Escape abandons the edit. Taken here, it never reaches the window,
    // which the toolkit would close.
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Escape) {
        abandon();
        return 1;
    }
    if (event == FL_PUSH) clicks_ = Fl::event_clicks();
    const int used = Fl_Value_Input::handle(event);
    if (event == FL_UNFOCUS) commit();
    // A triple click selects the whole text, as number fields do everywhere;
    // the toolkit takes it for a click into the word the double click
    // selected, drops the selection and counts the clicks from 0 again
    // (hence the count kept from the press).
    if (event == FL_RELEASE && Fl::event_is_click() && clicks_ >= 2 && Fl::focus() == &input) {
        input.insert_position(input.size(), 0);
        input.copy(0);  // the X primary selection, as any selection made by the mouse
    }
    return used;
}

void ValueField::onEdit(Fl_Widget*, void* field) {
    static_cast<ValueField*>(field)->edited();
}

void ValueField::edited() {
    const std::optional<double> v = text().edited(input.value(), value());
    if (!v) return;
    if (!valueBeforeEdit_) valueBeforeEdit_ = value();
    set_value(*v);  // the text stays as typed
    set_changed();
    if (when()) do_callback();
}

void ValueField::abandon() {
    if (valueBeforeEdit_ && *valueBeforeEdit_ != value()) {
        set_value(*valueBeforeEdit_);
        set_changed();
        if (when()) do_callback();
    }
    commit();
}

void ValueField::commit() {
    valueBeforeEdit_.reset();
    char shown[128];
    format(shown);
    if (std::strcmp(shown, input.value()) == 0) return;
    input.value(shown);
    input.mark(input.insert_position());  // no selection left over
}

ValueText ValueField::text() const {
    return ValueText(minimum(), maximum(), step());
}

// A value input that leaves the user's text alone while it is being typed.
// Each edit whose whole text reads as a number other than the value takes
// that number, held to the field's range (and to whole numbers when the step
// is whole), as the value and runs the callback; text that is not a number
// ("", "-", "1e") changes nothing. Only when the edit is committed,
// by Enter or by the focus leaving the field, does the text show the value,
// so the callback never sees an out-of-range value and the user's next key
// always lands in the text the user typed. Escape abandons the edit: the
// value the field had before it comes back (through the callback), and the
// key goes no further (the window would close). Dragging the value with the
// mouse is held to the range as well. A triple click selects the whole text.
#pragma once

#include <FL/Fl_Value_Input.H>

#include <optional>

#include "ui/ValueText.h"

class ValueField : public Fl_Value_Input {
  public:
    ValueField(int x, int y, int w, int h, const char* label = nullptr);

    int handle(int event) override;

  private:
    static void onEdit(Fl_Widget*, void* field);
    void edited();
    void commit();           // the text shows the value again
    void abandon();          // the value before the edit back, then commit()
    ValueText text() const;  // what the text means under the current range and step

    int clicks_ = 0;  // Fl::event_clicks() of the last press: 2 for a triple click
    // The value when the edit now being typed began; none between edits.
    std::optional<double> valueBeforeEdit_;
};

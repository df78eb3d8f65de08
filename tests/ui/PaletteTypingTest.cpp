// Typing into the palette's value fields key by key: the text stays as the
// user types it, every edit that changes the number sends it held to the
// field's range, and committing the edit (Enter, or the focus leaving) shows
// the value that was sent.
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/ShownPaletteFixture.h"

namespace {

class PaletteTypingTest : public ShownPaletteTest {
  protected:
    // Clicks into `field` and selects its text as a user would (Ctrl+A), or
    // puts the cursor at the end of it (End).
    void startEditing(Fl_Value_Input* field, bool selectAll) {
        click(field);
        if (selectAll)
            key('a', "\x01", FL_CTRL);
        else
            key(FL_End);
    }

    // `n` left clicks in quick succession in the middle of `w`, numbered as
    // the toolkit's X event handling numbers them (Fl::event_clicks() is 0
    // for the first, 1 for the second, ...).
    void clicks(Fl_Widget* w, int n) {
        for (int i = 0; i < n; ++i) {
            Fl::e_x = w->x() + w->w() / 2;
            Fl::e_y = w->y() + w->h() / 2;
            Fl::e_x_root = window->x() + Fl::e_x;
            Fl::e_y_root = window->y() + Fl::e_y;
            Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
            Fl::e_is_click = 1;
            Fl::e_clicks = i;
            Fl::e_state = FL_BUTTON1;
            Fl::handle(FL_PUSH, window);
            Fl::flush();
            Fl::e_state = 0;
            Fl::handle(FL_RELEASE, window);
            Fl::flush();
        }
    }

    // The selected part of `field`'s text.
    static std::string selected(Fl_Value_Input* field) {
        const int from = std::min(field->input.insert_position(), field->input.mark());
        const int to = std::max(field->input.insert_position(), field->input.mark());
        return std::string(field->input.value()).substr(std::size_t(from), std::size_t(to - from));
    }

    std::vector<double> sent(const std::string& signal) const {
        std::vector<double> values;
        for (const Emission& e : log.emissions) {
            EXPECT_EQ(e.signal, signal);
            values.push_back(e.args.at(0));
        }
        return values;
    }
};

struct Typing {
    const char* keys;  // '\b' is Backspace
    bool selectAll;
    std::vector<double> sent;
    const char* shown;      // the text while typing: what was typed
    const char* committed;  // the text after Enter: the value sent last
};

}  // namespace

TEST_F(PaletteTypingTest, CountTypedKeyByKey) {
    // From 4181 each time. The field takes digits only, so "1e9" and "abc"
    // lose their letters; out-of-range numbers send the nearest end.
    const std::vector<Typing> cases = {
        {"4181", true, {50, 50, 418, 4181}, "4181", "4181"},
        {"50", true, {50}, "50", "50"},
        {"99999", true, {50, 99, 999, 9999, 99999}, "99999", "99999"},
        {"100000", true, {50, 50, 100, 1000, 10000, 99999}, "100000", "99999"},
        {"-5", true, {50}, "-5", "50"},
        {"1e9", true, {50, 50}, "19", "50"},
        {"abc", true, {}, "4181", "4181"},
        {"\b", true, {}, "", "4181"},
        {"\b\b\b\b", false, {418, 50, 50}, "", "50"},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.keys);
        palette.pointCountInput->value(4181);
        palette.pointCountSlider->value(std::log(4181.0));
        log.clear();

        startEditing(palette.pointCountInput, c.selectAll);
        type(c.keys);
        EXPECT_EQ(sent("pointCount"), c.sent);
        EXPECT_EQ(std::string(palette.pointCountInput->input.value()), c.shown);
        key(FL_Enter);
        EXPECT_EQ(std::string(palette.pointCountInput->input.value()), c.committed);
        // The slider shows the count sent last; Enter sends nothing more.
        const double count = c.sent.empty() ? 4181 : c.sent.back();
        EXPECT_DOUBLE_EQ(palette.pointCountSlider->value(), std::log(count));
        EXPECT_EQ(log.emissions.size(), c.sent.size());
    }
}

TEST_F(PaletteTypingTest, PeriodFieldsTypedKeyByKey) {
    struct Case {
        Fl_Value_Input* field;
        const char* signal;
        Typing typing;
    };
    ControlPalette& p = palette;
    const std::vector<Case> cases = {
        {p.periodInitialInput, "colourPeriod", {"1e9", true, {1, 1000}, "1e9", "1000.00000"}},
        {p.periodInitialInput, "colourPeriod", {"-5", true, {0}, "-5", "0.00000"}},
        {p.periodInitialInput, "colourPeriod", {"2.5", true, {2, 2.5}, "2.5", "2.50000"}},
        {p.periodStepInput, "colourPeriodStep", {"-5", true, {-1}, "-5", "-1.00000000"}},
        {p.periodStepInput, "colourPeriodStep", {"\b", true, {}, "", "0.00000100"}},
        {p.periodOriginInput, "colourPeriodOrigin", {"0.5", true, {0.5}, "0.5", "0.5000"}},
        {p.periodOriginInput, "colourPeriodOrigin", {"abc", true, {}, "0.0000", "0.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signal) + " " + c.typing.keys);
        p.periodInitialInput->value(0.618);
        p.periodStepInput->value(0.000001);
        p.periodOriginInput->value(0);
        log.clear();

        startEditing(c.field, c.typing.selectAll);
        type(c.typing.keys);
        EXPECT_EQ(sent(c.signal), c.typing.sent);
        EXPECT_EQ(std::string(c.field->input.value()), c.typing.shown);
        key(FL_Enter);
        EXPECT_EQ(std::string(c.field->input.value()), c.typing.committed);
    }
}

// Leaving the field by Tab or by clicking elsewhere commits the edit as
// Enter does.
TEST_F(PaletteTypingTest, LeavingTheFieldCommitsTheEdit) {
    startEditing(palette.pointCountInput, true);
    type("7");
    EXPECT_EQ(std::string(palette.pointCountInput->input.value()), "7");
    key(FL_Tab);
    EXPECT_NE(Fl::focus(), &palette.pointCountInput->input);
    EXPECT_EQ(std::string(palette.pointCountInput->input.value()), "50");

    startEditing(palette.pointCountInput, true);
    type("-");
    click(palette.periodOriginInput);
    EXPECT_EQ(std::string(palette.pointCountInput->input.value()), "50");
    EXPECT_EQ(log.emissions, (std::vector<Emission>{{"pointCount", {50}}}));
}

// A triple click selects the whole text, so what is typed next replaces it
// (it used to leave the caret at the end: 4181 and 99999 gave 418199999).
// A double click selects the word under the mouse, which in these fields is
// the whole number, decimal point included.
TEST_F(PaletteTypingTest, MultipleClicksSelectAsInEveryNumberField) {
    ControlPalette& p = palette;
    clicks(p.pointCountInput, 3);
    EXPECT_EQ(selected(p.pointCountInput), "4181");
    type("99999");
    EXPECT_EQ(std::string(p.pointCountInput->input.value()), "99999");
    EXPECT_EQ(sent("pointCount"), (std::vector<double>{50, 99, 999, 9999, 99999}));
    key(FL_Enter);
    log.clear();

    clicks(p.periodInitialInput, 3);
    EXPECT_EQ(selected(p.periodInitialInput), "0.61800");
    type("2.5");
    EXPECT_EQ(std::string(p.periodInitialInput->input.value()), "2.5");
    key(FL_Enter);
    log.clear();

    clicks(p.pointCountInput, 2);
    EXPECT_EQ(selected(p.pointCountInput), "99999");
    clicks(p.periodInitialInput, 2);
    EXPECT_EQ(selected(p.periodInitialInput), "2.50000");
    // Typing over a double click's selection replaces it as well.
    type("7");
    EXPECT_EQ(std::string(p.periodInitialInput->input.value()), "7");
    EXPECT_EQ(log.emissions, (std::vector<Emission>{{"colourPeriod", {7}}}));
}

// What the text typed into a value field gives its value, for the palette's
// fields: numbers held to the range (and to whole numbers for the count),
// nothing for text that is no number or reads as the value itself.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/ValueText.h"

namespace {

struct Case {
    const char* text;
    double current;
    std::optional<double> sent;
};

void expectSent(const ValueText& field, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(field.edited(c.text, c.current), c.sent);
    }
}

}  // namespace

TEST(ValueText, CountFieldHoldsWholeNumbersToItsRange) {
    const ValueText count(50, 99999, 1);
    EXPECT_TRUE(count.wholeSteps());
    expectSent(count, {
                          {"4181", 4181, std::nullopt},  // the value itself
                          {"4182", 4181, 4182},
                          {"50", 4181, 50},
                          {"99999", 4181, 99999},
                          {"100000", 4181, 99999},
                          {"100000", 99999, 99999},  // differs from the value: sent again
                          {"49", 4181, 50},
                          {"-5", 4181, 50},
                          {"0x10", 4181, 50},
                          {" 77 ", 4181, 77},
                          {"77.6", 4181, 78},
                          {"inf", 4181, 99999},
                          {"-inf", 4181, 50},
                          {"1e999", 4181, 99999},
                          {"", 4181, std::nullopt},
                          {"-", 4181, std::nullopt},
                          {"1e", 4181, std::nullopt},
                          {"0x", 4181, std::nullopt},
                          {"nan", 4181, std::nullopt},
                          {"12abc", 4181, std::nullopt},
                      });
}

TEST(ValueText, DecimalFieldsTakeTheNumberAsTyped) {
    const ValueText initial(0, 1000, 0.00001);
    EXPECT_FALSE(initial.wholeSteps());
    expectSent(initial, {
                            {"2.5", 0.618, 2.5},
                            {"0.123456789", 0.618, 0.123456789},
                            {"1e9", 0.618, 1000},
                            {"-5", 0.618, 0},
                            {"-0", 0, std::nullopt},  // -0 == 0
                        });
    const ValueText increment(-1, 1, 0.00000001);
    expectSent(increment, {{"-0.5", 0.000001, -0.5}, {"-5", 0.000001, -1}, {"2", 0, 1}});
    // A range given the other way round holds the same way.
    const ValueText reversed(1, -1, 0);
    expectSent(reversed, {{"5", 0, 1}, {"-5", 0, -1}, {"0.25", 0, 0.25}});
}

// Whole numbers beyond what a count needs stay exact: rounding must not add
// a half first (2^53 - 1 + 0.5 rounds to 2^53).
TEST(ValueText, LargeWholeNumbersStayExact) {
    const ValueText wide(-1e300, 1e300, 1);
    expectSent(wide, {{"9007199254740991", 0, 9007199254740991.0},
                      {"-9007199254740991", 0, -9007199254740991.0},
                      {"0.5", 0, 1},
                      {"-2.5", 0, -3}});
}

/*
 * Checks the texts made from a threat's name and level: the trace count put after a name and taken
 * off again, and the caption, bar position and colour for a level. The two count functions undo
 * each other, which lets a name shown with its count be traced back to the plain one. Each test
 * runs through a table of cases.
 */
#include "findings/ThreatLevel.h"
#include "findings/ThreatNames.h"

#include <gtest/gtest.h>

namespace {

// A text that already ends in a count comes back unchanged, even if the new number differs: "(2
// traces)" stays when 3 is passed. A count of 0 adds nothing. Other brackets, such as "(variant)",
// aren't taken for a count.
TEST(TraceCounts, NameOneOrManyTracesOnce) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"CoolWebSearch", 1, "CoolWebSearch (1 trace)"},
        {"CoolWebSearch", 2, "CoolWebSearch (2 traces)"},
        {"CoolWebSearch", 1500, "CoolWebSearch (1500 traces)"},
        {"CoolWebSearch", 0, "CoolWebSearch"},
        {"CoolWebSearch (2 traces)", 3, "CoolWebSearch (2 traces)"},
        {"CoolWebSearch (1 trace)", 2, "CoolWebSearch (1 trace)"},
        {"Bar (variant)", 2, "Bar (variant) (2 traces)"},
    };
    for (const auto& [text, count, expected] : cases)
        EXPECT_EQ(withTraceCount(text, count), expected);
}

// Takes off one count at the end and leaves other brackets alone. A text that is nothing but a
// count becomes empty.
TEST(ThreatNames, LoseTheirTraceCount) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"CoolWebSearch (2 traces)", "CoolWebSearch"},
        {"Virus (1 trace)", "Virus"},
        {"Bar (variant) (2 traces)", "Bar (variant)"},
        {"Plain", "Plain"},
        {"(1 trace)", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ThreatNameOf(text), expected) << text;
    // The round trip has to give back the exact name, including one that ends in brackets of its
    // own.
    for (const char* name : {"Virus", "Bar (variant)", "A b c"})
        EXPECT_EQ(ThreatNameOf(withTraceCount(name, 3)), name);
}

struct LevelCase {
    std::string level;
    std::string caption;
    int bar;
    BarColour colour;
};

// The caption's word depends on the exact text, while bar and colour depend on the number read
// from it: "+2" is captioned Low but gets the bar and colour of level 2. The bar is held between 0
// and 5, so -3 gives 0 and a number too large for an integer gives 5. Numbers outside 1 to 3, and
// text that is no number, are red. A trailing space is enough to make "4 " no number.
TEST(ThreatLevels, ShowNameNumberBarAndColour) {
    const BarColour red{255, 0, 0};
    const LevelCase cases[] = {
        {"1", "Low (1)", 1, {255, 128, 64}},
        {"2", "Cautious (2)", 2, {255, 128, 128}},
        {"3", "Moderate (3)", 3, {255, 72, 72}},
        {"4", "High (4)", 4, red},
        {"5", "Severe (5)", 5, red},
        {"7", "Low (7)", 5, red},
        {"0", "Low (0)", 0, red},
        {"-3", "Low (-3)", 0, red},
        {"+2", "Low (+2)", 2, {255, 128, 128}},
        {"99999999999999999999", "Low (99999999999999999999)", 5, red},
        // Not a decimal number: shown as it is, with an empty bar.
        {"high", "Low (high)", 0, red},
        {"4 ", "Low (4 )", 0, red},
        {"", "Low ()", 0, red},
        {"-", "Low (-)", 0, red},
    };
    for (const auto& [level, caption, bar, colour] : cases) {
        const ThreatLevelDisplay shown = threatLevelDisplay(level);
        EXPECT_EQ(shown.caption, caption) << level;
        EXPECT_EQ(shown.barPosition, bar) << level;
        EXPECT_EQ(shown.colour, colour) << level;
    }
}

} // namespace

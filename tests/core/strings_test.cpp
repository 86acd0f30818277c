// Numbers read from text: the reading without floating-point std::from_chars
// (the web build's standard library) takes exactly what from_chars takes.
#include <gtest/gtest.h>

#include "engine/core/Strings.h"

namespace {

TEST(ParseNumber, WithoutFromCharsTheSameTextsReadAsTheSameNumbers) {
    // clang-format off
    const char* texts[] = {"1.5", "-2", "0", "-0", ".5", "5.", "1e3", "1E-2", "2.5e+1", "0.016666666666666666",
                           "3.4028235e38", "1e39", "1e-50", "+1", " 1", "1 ", "0x10", "inf", "nan", "-inf", "1e", "e5",
                           "", "-", ".", "1.5abc", "1,5", "--1", "1e+-2"};
    // clang-format on
    for (const char* t : texts) {
        EXPECT_EQ(eng::parseFloatWithStrto<float>(t), eng::parseNumber<float>(t)) << '"' << t << "\" as float";
        EXPECT_EQ(eng::parseFloatWithStrto<double>(t), eng::parseNumber<double>(t)) << '"' << t << "\" as double";
    }
}

}  // namespace

namespace {

// The one formatter of numbers: the shortest text that reads back as the very
// same number, for floats and doubles alike.
TEST(ShortestText, WritesTheFewestDigitsThatReadBackAsTheSameNumber) {
    struct Case {
        float f;
        const char* text;
    } floats[] = {{0.1f, "0.1"}, {-2.5f, "-2.5"},           {3, "3"},        {0, "0"},
                  {-0.0f, "0"},  {1.0984919f, "1.0984919"}, {1e-7f, "1e-07"}};
    for (const Case& c : floats) EXPECT_EQ(eng::shortestText(c.f), c.text) << c.text;
    EXPECT_EQ(eng::shortestText(1.0 / 60), "0.016666666666666666");
    EXPECT_EQ(eng::shortestText(0.1), "0.1");
    EXPECT_EQ(eng::shortestText(2.5), "2.5");
    for (float f : {0.3f, -4.15f, 3.4028235e38f, 1.17549435e-38f, 123456.7f, 2.287f})
        EXPECT_EQ(eng::parseNumber<float>(eng::shortestText(f)), f) << f;
    for (double d : {0.3, 1.0 / 3, 12.350000000000223, 1e300, -7.0 / 9})
        EXPECT_EQ(eng::parseNumber<double>(eng::shortestText(d)), d) << d;
}

}  // namespace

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

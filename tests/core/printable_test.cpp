#include <gtest/gtest.h>

#include "engine/core/Strings.h"

namespace {

// Text echoed in a one-line message: what a terminal would act on is escaped,
// readable text (UTF-8 included) stays as it is.
TEST(Printable, EscapesWhatATerminalWouldActOn) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain name", "plain name"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7f", "del\\x7f"},
        {"Maison \xc3\xa9t\xc3\xa9 \xe2\x9c\x93", "Maison \xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},  // é and a check mark
        {"\x9b"
         "31m",
         "\\x9b31m"},  // an 8-bit CSI on its own
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},           // the same, as a UTF-8 C1 control
        {"\xe2\x9c", "\\xe2\\x9c"},  // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},  // an overlong slash
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(eng::printable(in), out);
}

// Refusals echoed whole values of 100 KB and more. A value is quoted with at
// most 200 of its characters, and its length when it was longer.
TEST(Quote, QuotesAtMost200CharactersAndSaysHowLongTheValueWas) {
    EXPECT_EQ(eng::quote("btn1"), "\"btn1\"");
    EXPECT_EQ(eng::quote(""), "\"\"");
    EXPECT_EQ(eng::quote("a\nb"), "\"a\\nb\"");
    std::string exact(200, 'A');
    EXPECT_EQ(eng::quote(exact), "\"" + exact + "\"");
    std::string huge(100000, 'A');
    EXPECT_EQ(eng::quote(huge), "\"" + exact + "…\" (100000 bytes)");
    EXPECT_EQ(eng::excerpt(huge), exact + "… (100000 bytes)");
    EXPECT_EQ(eng::excerpt("[1,2]"), "[1,2]");
    // Characters, not bytes, and never half of one: 300 é are 600 bytes.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xc3\xa9";
    EXPECT_EQ(eng::quote(accents), std::string("\"").append(accents, 0, 400) + "…\" (600 bytes)");
    // A control character counts as one, however it is escaped.
    std::string controls(300, '\x1b');
    std::string shown;
    for (int i = 0; i < 200; ++i) shown += "\\x1b";
    EXPECT_EQ(eng::quote(controls), "\"" + shown + "…\" (300 bytes)");
}

}  // namespace

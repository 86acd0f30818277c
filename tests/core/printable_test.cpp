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

}  // namespace

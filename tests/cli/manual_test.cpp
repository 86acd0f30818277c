// The manual page housebuild(6) as a reader sees it (rendered by man) lists
// the options of `housebuild --help`, in the same order, with the same
// values and help lines, and renders without a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/ScratchFolder.h"

#if !defined(HOUSEBUILD_EXE) || !defined(HB_MANPAGE)
TEST(ManualPage, NotBuilt) { GTEST_SKIP() << "housebuild and its manual page are not built in this configuration"; }
#else

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command in dir; its stdout and stderr land in out.txt and err.txt.
int shell(const testsupport::ScratchFolder& dir, const std::string& command) {
    std::string cmd = "cd '" + dir.path().string() + "' && { " + command + "; } >out.txt 2>err.txt </dev/null";
    return std::system(cmd.c_str());
}

struct Row {
    std::string name, value, help;
};

std::vector<Row> helpRows(const std::string& help) {
    std::vector<Row> rows;
    static const std::regex row(R"(^  (--\S+)(?: (\S+))?\s{2,}(\S.*)$)");
    std::istringstream in(help);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, row)) rows.push_back({m[1], m[2], m[3]});
    return rows;
}

// The OPTIONS section as rendered: the option names of its entries, and all
// its text with each run of blanks made one space.
struct Rendered {
    std::vector<std::string> names;
    std::string text;
};

Rendered optionsSection(const std::string& page) {
    Rendered r;
    std::istringstream in(page);
    bool inOptions = false;
    static const std::regex entry(R"(^ {7}(--[a-z-]+)\b.*)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != ' ') inOptions = line == "OPTIONS";
        if (!inOptions) continue;
        if (std::regex_match(line, m, entry)) r.names.push_back(m[1]);
        r.text += line + " ";
    }
    r.text = std::regex_replace(r.text, std::regex(R"(\s+)"), " ");
    return r;
}

std::string sentence(std::string s) {
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s.back() == '.' ? s : s + ".";
}

TEST(ManualPage, ListsTheOptionsOfHelp) {
    testsupport::ScratchFolder dir;
    ASSERT_EQ(shell(dir, std::string("'") + HOUSEBUILD_EXE + "' --help"), 0);
    std::vector<Row> rows = helpRows(readFile(dir.path() / "out.txt"));
    ASSERT_GT(rows.size(), 10u) << readFile(dir.path() / "out.txt");

    ASSERT_EQ(shell(dir, std::string("MANWIDTH=400 man -l '") + HB_MANPAGE + "' | col -bx"), 0)
        << readFile(dir.path() / "err.txt");
    Rendered man = optionsSection(readFile(dir.path() / "out.txt"));

    std::vector<std::string> helpNames;
    for (const Row& r : rows) helpNames.push_back(r.name);
    EXPECT_EQ(man.names, helpNames);
    for (const Row& r : rows) {
        std::string entry = " " + r.name + (r.value.empty() ? "" : " " + r.value) + " " + sentence(r.help);
        EXPECT_NE(man.text.find(entry), std::string::npos) << "the manual lacks \"" << entry << "\"";
    }
}

TEST(ManualPage, RendersWithoutWarnings) {
    testsupport::ScratchFolder dir;
    ASSERT_EQ(
        shell(dir, std::string("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '") + HB_MANPAGE + "'"),
        0);
    EXPECT_EQ(readFile(dir.path() / "err.txt"), "");
}

}  // namespace

#endif

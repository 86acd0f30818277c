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

std::string readManual(const std::filesystem::path& p) {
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
    std::string alias, name, value, help;
};

// The option rows of --help: "  -h, --help   show ...", the help folded onto
// lines that start at the help column.
std::vector<Row> helpRows(const std::string& help) {
    std::vector<Row> rows;
    static const std::regex row(R"(^  (?:(-[a-zA-Z]), )?(--\S+)(?: (\S+))?\s{2,}(\S.*)$)");
    static const std::regex more(R"(^ {28}(\S.*)$)");
    std::istringstream in(help);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, row))
            rows.push_back({m[1], m[2], m[3], m[4]});
        else if (!rows.empty() && std::regex_match(line, m, more))
            rows.back().help.append(" ").append(m[1].str());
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
    static const std::regex entry(R"(^ {7}(?:-[a-zA-Z], )?(--[a-z-]+)\b.*)");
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
    std::vector<Row> rows = helpRows(readManual(dir.path() / "out.txt"));
    ASSERT_GT(rows.size(), 10u) << readManual(dir.path() / "out.txt");

    ASSERT_EQ(shell(dir, std::string("MANWIDTH=400 man -l '") + HB_MANPAGE + "' | col -bx"), 0)
        << readManual(dir.path() / "err.txt");
    Rendered man = optionsSection(readManual(dir.path() / "out.txt"));

    std::vector<std::string> helpNames;
    for (const Row& r : rows) helpNames.push_back(r.name);
    EXPECT_EQ(man.names, helpNames);
    for (const Row& r : rows) {
        std::string entry = (r.alias.empty() ? " " : " " + r.alias + ", ") + r.name +
                            (r.value.empty() ? "" : " " + r.value) + " " + sentence(r.help);
        EXPECT_NE(man.text.find(entry), std::string::npos) << "the manual lacks \"" << entry << "\"";
    }
}

// A reader learns where the game keeps its art cache and how to remove it,
// and what in the environment changes the game.
TEST(ManualPage, SaysWhereTheArtCacheIsAndHowToRemoveIt) {
    testsupport::ScratchFolder dir;
    ASSERT_EQ(shell(dir, std::string("MANWIDTH=400 man -l '") + HB_MANPAGE + "' | col -bx"), 0);
    std::string page = readManual(dir.path() / "out.txt");
    // A section: from its heading to the next line that starts at the margin.
    auto section = [&](const std::string& name) {
        size_t at = page.find("\n" + name + "\n");
        if (at == std::string::npos) return std::string();
        size_t end = at + name.size() + 1;
        while ((end = page.find('\n', end + 1)) != std::string::npos && end + 1 < page.size() &&
               (page[end + 1] == ' ' || page[end + 1] == '\n'))
            ;
        return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
    };
    std::string files = section("FILES"), environment = section("ENVIRONMENT");
    EXPECT_NE(files.find("$XDG_CACHE_HOME/housebuild/art/"), std::string::npos) << files;
    EXPECT_NE(files.find("~/.cache/housebuild/art/"), std::string::npos) << files;
    EXPECT_NE(files.find("rm -r ~/.cache/housebuild"), std::string::npos) << files;
    EXPECT_NE(files.find("fontconfig"), std::string::npos) << files;
    EXPECT_NE(environment.find("XDG_CACHE_HOME"), std::string::npos) << environment;
    EXPECT_NE(environment.find("SDL_VIDEO_X11_WMCLASS"), std::string::npos) << environment;
}

TEST(ManualPage, RendersWithoutWarnings) {
    testsupport::ScratchFolder dir;
    ASSERT_EQ(
        shell(dir, std::string("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '") + HB_MANPAGE + "'"),
        0);
    EXPECT_EQ(readManual(dir.path() / "err.txt"), "");
}

}  // namespace

#endif

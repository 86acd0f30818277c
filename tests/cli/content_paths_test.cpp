// Where housebuild finds its content: the game run from its build tree, and
// the installed game, which reads nothing but what was installed with it.
#include <gtest/gtest.h>

#include <vector>

#include "app/ContentPaths.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* what;
    std::vector<const char*> folders;  // made in the scratch folder
    const char* exeDir;
    const char* override;
    const char* root;     // expected, relative to the scratch folder
    const char* sounds;   // expected, relative to the scratch folder; "" for none
    const char* rasters;  // the same for the rasters made at build time
    bool buildTree;       // the build tree's executable, else the installed one
    bool usable;          // the content found holds art/ or scenes/ (or was given)
};

// clang-format off
const Case kCases[] = {
    {"a build folder in its checkout uses the checkout and its own sounds and rasters",
     {"src/content/art", "src/content/scenes", "src/build/content/sounds", "src/build/content/rasters"},
     "src/build", "", "src/content", "src/build/content/sounds", "src/build/content/rasters", true, true},
    {"a build executable away from its checkout uses the folders it was built from",
     {"tmp/bin", "made-from/content/scenes", "made-from/build/content/sounds", "made-from/build/content/rasters"},
     "tmp/bin", "", "made-from/content", "made-from/build/content/sounds", "made-from/build/content/rasters", true,
     true},
    {"an installed game uses its prefix",
     {"prefix/bin", "prefix/share/housebuild/art", "prefix/share/housebuild/scenes", "prefix/share/housebuild/sounds",
      "prefix/share/housebuild/rasters"},
     "prefix/bin", "", "prefix/share/housebuild", "prefix/share/housebuild/sounds", "prefix/share/housebuild/rasters",
     false, true},
    {"--content wins, and the installed sounds stay",
     {"prefix/bin", "prefix/share/housebuild/scenes", "prefix/share/housebuild/sounds", "mine/scenes"},
     "prefix/bin", "mine", "mine", "prefix/share/housebuild/sounds", "", false, true},
    {"an installed game without built sounds or rasters plays silently and rasterises its art",
     {"prefix/bin", "prefix/share/housebuild/scenes"},
     "prefix/bin", "", "prefix/share/housebuild", "", "", false, true},
    {"an installed game never reads a checkout beside it or the folders it was built from",
     {"x/bin", "x/content/scenes", "made-from/content/scenes", "made-from/build/content/sounds",
      "made-from/build/content/rasters"},
     "x/bin", "", "x/share/housebuild", "", "", false, false},
};
// clang-format on

TEST(ContentPaths, LookupOrder) {
    for (const Case& c : kCases) {
        testsupport::ScratchFolder dir;
        for (const char* f : c.folders) fs::create_directories(dir.path() / f);
        app::ContentSearch search{dir.path() / c.exeDir, "../share/housebuild", {}, {}};
        if (c.buildTree)
            search = {
                dir.path() / c.exeDir, {}, dir.path() / "made-from/content", dir.path() / "made-from/build/content"};
        std::string override = *c.override ? (dir.path() / c.override).string() : "";
        app::ContentPaths found = app::findContent(override, search);
        EXPECT_EQ(found.root, dir.path() / c.root) << c.what;
        EXPECT_EQ(found.sounds, *c.sounds ? dir.path() / c.sounds : fs::path()) << c.what;
        EXPECT_EQ(found.rasters, *c.rasters ? dir.path() / c.rasters : fs::path()) << c.what;
        EXPECT_EQ(app::contentMissing(found, search, !override.empty()).empty(), c.usable) << c.what;
    }
}

// The installed game without its content says where it looked and what to do.
TEST(ContentPaths, MissingContentIsOneLineThatSaysWhatToDo) {
    testsupport::ScratchFolder dir;
    fs::create_directories(dir.path() / "prefix/bin");
    app::ContentSearch installed{dir.path() / "prefix/bin", "../share/housebuild", {}, {}};
    std::string why = app::contentMissing(app::findContent("", installed), installed, false);
    EXPECT_EQ(why, (dir.path() / "prefix/share/housebuild").string() +
                       ": the game's content (art/, scenes/) is not there; the installed game reads only the content "
                       "installed with it: install the game again (or give --content DIR)");
    app::ContentSearch unknown{{}, "../share/housebuild", {}, {}};
    EXPECT_NE(app::contentMissing(app::findContent("", unknown), unknown, false).find("give --content DIR"),
              std::string::npos);
}

}  // namespace

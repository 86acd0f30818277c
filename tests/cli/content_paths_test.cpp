// Where housebuild finds its content, for an executable in a build folder,
// in an installed prefix and elsewhere.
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
};

// clang-format off
const Case kCases[] = {
    {"a build folder in its checkout uses the checkout and its own sounds and rasters",
     {"src/content/art", "src/content/scenes", "src/build/content/sounds", "src/build/content/rasters"},
     "src/build", "", "src/content", "src/build/content/sounds", "src/build/content/rasters"},
    {"an installed game uses its prefix",
     {"prefix/bin", "prefix/share/housebuild/art", "prefix/share/housebuild/scenes", "prefix/share/housebuild/sounds",
      "prefix/share/housebuild/rasters"},
     "prefix/bin", "", "prefix/share/housebuild", "prefix/share/housebuild/sounds", "prefix/share/housebuild/rasters"},
    {"--content wins, and the installed sounds stay",
     {"prefix/bin", "prefix/share/housebuild/scenes", "prefix/share/housebuild/sounds", "mine/scenes"},
     "prefix/bin", "mine", "mine", "prefix/share/housebuild/sounds", ""},
    {"an installed game without built sounds plays silently, without rasters rasterises",
     {"prefix/bin", "prefix/share/housebuild/scenes"},
     "prefix/bin", "", "prefix/share/housebuild", "", ""},
    {"a checkout beside the executable comes before an installed layout",
     {"x/bin", "x/content/scenes", "x/share/housebuild/scenes"},
     "x/bin", "", "x/content", "", ""},
    {"an executable with nothing beside it uses the folders it was built from",
     {"tmp/bin", "made-from/content/scenes", "made-from/build/content/sounds", "made-from/build/content/rasters"},
     "tmp/bin", "", "made-from/content", "made-from/build/content/sounds", "made-from/build/content/rasters"},
};
// clang-format on

TEST(ContentPaths, LookupOrder) {
    for (const Case& c : kCases) {
        testsupport::ScratchFolder dir;
        for (const char* f : c.folders) fs::create_directories(dir.path() / f);
        app::ContentSearch search{dir.path() / c.exeDir, "../share/housebuild", dir.path() / "made-from/content",
                                  dir.path() / "made-from/build/content"};
        std::string override = *c.override ? (dir.path() / c.override).string() : "";
        app::ContentPaths found = app::findContent(override, search);
        EXPECT_EQ(found.root, dir.path() / c.root) << c.what;
        EXPECT_EQ(found.sounds, *c.sounds ? dir.path() / c.sounds : fs::path()) << c.what;
        EXPECT_EQ(found.rasters, *c.rasters ? dir.path() / c.rasters : fs::path()) << c.what;
    }
}

}  // namespace

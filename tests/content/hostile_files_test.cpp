// Scene files made to hurt the reader: each is refused with one line naming
// the file and the line, quickly and without following a path out of the
// scenes folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/JsonSource.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/SceneReader.h"
#include "probe.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using contenttest::refusal;

// A member nested ten thousand arrays deep is refused at the first level past
// the limit, before a document (or a position per level) is built for it.
TEST(HostileSceneFiles, DeepNestingIsRefusedAtTheLevelPastTheLimit) {
    testsupport::ScratchFolder dir;
    std::string deep = std::string(10000, '[') + std::string(10000, ']');
    auto file = dir.write("02-deep.json",
                          "{ \"buildIndex\": 2,\n  \"objects\": [ { \"name\": \"a\",\n  \"pos\": " + deep + " } ] }");
    EXPECT_EQ(refusal(file), shownPath(file) + ":3: nested deeper than 32 levels of objects and arrays");

    // The content's own depth is far below it.
    std::string fine = std::string(20, '[') + std::string(20, ']');
    dir.write("02-deep.json", "{ \"buildIndex\": 2, \"objects\": [], \"include\": [] }\n// " + fine);
    EXPECT_EQ(refusal(file), "");
}

TEST(HostileSceneFiles, AFileLargerThanAnySceneIsRefused) {
    testsupport::ScratchFolder dir;
    std::string padding(JsonSource::kMaxBytes, ' ');
    auto file = dir.write("02-big.json", "{ \"buildIndex\": 2 }" + padding);
    EXPECT_EQ(refusal(file), shownPath(file) + ":1: the file is larger than 1048576 bytes");
}

TEST(HostileSceneFiles, IncludesNestedPastTheLimitAreRefused) {
    testsupport::ScratchFolder dir;
    for (int i = 0; i < 12; ++i)
        dir.write("common/i" + std::to_string(i) + ".json",
                  "{ \"include\": [\"common/i" + std::to_string(i + 1) + ".json\"] }");
    dir.write("common/i12.json", "{ \"objects\": [] }");
    auto file = dir.write("02-chain.json", R"({ "buildIndex": 2, "include": ["common/i0.json"] })");
    // The scene file includes i0, which includes i1, ... : i7 is the eighth file deep.
    EXPECT_EQ(refusal(file), shownPath(dir.path() / "common/i7.json") +
                                 ":1: include \"common/i8.json\": includes nested more than 8 deep");
}

// A link inside the scenes folder that leads out of it is not followed: the
// message names the link, and nothing of the file it points at.
TEST(HostileSceneFiles, LinksOutOfTheScenesFolderAreRefused) {
    testsupport::ScratchFolder dir;
    auto outside = dir.write("elsewhere/secret.json", R"({ "objects": [ { "name": "secret" } ] })");
    dir.write("scenes/00-menu.json", R"({ "buildIndex": 0, "include": ["common/cues.json"] })");
    std::filesystem::create_directories(dir.path() / "scenes/common");
    std::filesystem::create_symlink(outside, dir.path() / "scenes/common/cues.json");
    std::filesystem::create_symlink("/etc/passwd", dir.path() / "scenes/05-passwd.json");
    auto shown = [&](const char* name) { return shownPath(dir.path() / "scenes" / name); };
    std::string scenes = shownPath(dir.path() / "scenes");

    EXPECT_THAT(validateAll(dir.path() / "scenes", contenttest::testTypes()),
                ElementsAre(shown("00-menu.json") + ":1: include \"common/cues.json\": a link that leads outside " +
                                scenes + " (includes stay inside it)",
                            shown("05-passwd.json") + ": a link that leads outside " + scenes +
                                " (scene files and their includes stay inside it)"));

    // A link that stays inside the folder is a file like any other.
    std::filesystem::remove(dir.path() / "scenes/common/cues.json");
    std::filesystem::remove(dir.path() / "scenes/05-passwd.json");
    dir.write("scenes/common/real.json", R"({ "objects": [ { "name": "click" } ] })");
    std::filesystem::create_symlink("real.json", dir.path() / "scenes/common/cues.json");
    EXPECT_THAT(validateAll(dir.path() / "scenes", contenttest::testTypes()), ElementsAre());
}

TEST(HostileSceneFiles, ControlCharactersInAFileNameStayEscaped) {
    testsupport::ScratchFolder dir;
    dir.write("\x1b[2J.json", "{}");
    auto errors = validateAll(dir.path(), contenttest::testTypes());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("\\x1b[2J.json: not a scene file name"));
    EXPECT_THAT(errors[0], Not(HasSubstr("\x1b")));
}

}  // namespace

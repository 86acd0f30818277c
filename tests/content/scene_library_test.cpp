/*
 * Tests a whole folder of scenes: which files count as scenes, how their build indices must agree
 * with their names, and what reaches the world. SceneLibrary::read collects scenes and faults,
 * validateAll gives the faults alone, and registerAll hands the scenes to a world or throws with
 * all the faults in one message. Registration is all or nothing, so one bad file keeps the good
 * ones out too.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/content/SceneReader.h"
#include "engine/platform/headless/Harness.h"
#include "probe.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// An include, so it has no buildIndex; with one it would be refused.
constexpr const char* kCues = R"({ "objects": [{ "name": "click", "audio": { "clip": "click" } }] })";

TEST(SceneLibrary, RegistersEverySceneOfTheFolderByItsBuildIndex) {
    testsupport::ScratchFolder dir;
    dir.write("00-menu.json",
              R"({ "buildIndex": 0, "include": ["common/cues.json"], "objects": [{ "name": "mainmenu" }] })");
    dir.write("01-level1.json",
              R"({ "buildIndex": 1, "include": ["common/cues.json"], "objects": [{ "name": "scene1" }] })");
    dir.write("common/cues.json", kCues);  // a sub-folder holds includes, not scenes
    // Is passed over without a fault, unlike a .json file with an unsuitable name.
    dir.write("README.md", "not a scene");

    SceneLibrary lib = SceneLibrary::read(dir.path(), contenttest::testTypes());
    EXPECT_TRUE(lib.errors().empty());
    ASSERT_EQ(lib.scenes().size(), 2u);
    // scene(1) goes by build index. In the object list, position 0 is "click" from the include and
    // position 1 the file's own first object.
    EXPECT_EQ(lib.scene(1)->scene().objects.at(1).name, "scene1");

    Harness h;
    registerAll(h.world(), dir.path(), contenttest::testTypes());
    h.load(1);
    h.step();
    EXPECT_NE(h.world().tryFind("scene1"), nullptr);
    EXPECT_NE(h.world().tryFind("click"), nullptr);
    h.world().loadScene(0);
    // The scene asked for is looked at only after a step, which gives the world the chance to make
    // the change.
    h.step();
    EXPECT_EQ(h.world().sceneIndex(), 0);
    EXPECT_NE(h.world().tryFind("mainmenu"), nullptr);
    EXPECT_EQ(h.world().tryFind("scene1"), nullptr);
}

TEST(SceneLibrary, ListsOneFaultPerBadFileAndRegistersNothing) {
    testsupport::ScratchFolder dir;
    dir.write("00-menu.json", R"({ "buildIndex": 0 })");
    dir.write("01-level1.json", R"({
  "buildIndex": 2 })");
    // Faulted for its name alone: its index 2 does not also clash with the 2 inside
    // 01-level1.json.
    dir.write("level2.json", R"({ "buildIndex": 2 })");
    dir.write("03-a.json", R"({ "buildIndex": 3 })");
    // Of two files with the same index only the later name is at fault, and its message points to
    // the earlier one.
    dir.write("03-b.json", R"({ "buildIndex": 3 })");
    dir.write("04-level4.json", R"({ "buildIndex": 4, "objects": [ { "name": "x", "sprite": { "ordr": 1 } } ] })");
    auto shown = [&](const char* name) { return shownPath(dir.path() / name); };

    std::vector<std::string> errors = validateAll(dir.path(), contenttest::testTypes());
    // Compares the full set in any order; 00-menu.json must not appear in it.
    EXPECT_THAT(
        errors,
        UnorderedElementsAre(
            shown("01-level1.json") + ":2: \"buildIndex\" is 2 but the file name says 01",
            shown("03-b.json") + ": build index 03 is also used by " + shown("03-a.json"),
            shown("04-level4.json") + ":1: object \"x\", sprite: unknown field \"ordr\" (did you mean \"order\"?)",
            shown("level2.json") + ": not a scene file name: expected NN-name.json, NN being the build index"));

    Harness h;
    // Caught by hand because the text matters as well as the throw: each line from validateAll has
    // to be found in the one exception.
    try {
        registerAll(h.world(), dir.path(), contenttest::testTypes());
        ADD_FAILURE() << "a folder with faulty scenes was registered";
    } catch (const SceneError& e) {
        for (const auto& line : errors) EXPECT_THAT(e.what(), HasSubstr(line));
    }
    EXPECT_FALSE(h.world().hasScene(0));  // the good menu is not registered either
}

TEST(SceneLibrary, AMissingFolderIsAFault) {
    EXPECT_THAT(validateAll("/nonexistent/scenes", contenttest::testTypes()),
                ElementsAre("/nonexistent/scenes: no such folder"));
}

}  // namespace

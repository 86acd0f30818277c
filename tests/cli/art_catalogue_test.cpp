/*
 * Checks the way from SVG files to sprite frames in three stages: the root element of one SVG
 * text, a whole art folder, and the frames that scene files name. The root parser's wording turns
 * up again in the folder's errors, there with the file's path in front. Error texts are compared
 * in full, so a change of wording in the engine has to be made here too. Most folder tests build
 * their files in a scratch folder; one reads the game's real art.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/content/ArtCatalogue.h"
#include "engine/content/SceneFile.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;

TEST(ArtRoot, ReadsSizeAndPivotOfTheRootElement) {
    struct Case {
        std::string text;
        // In world units, 100 px to the unit: width 220 and height 160 give 2.2 by 1.6.
        Vec2 size, pivot;
    };
    // Between them the cases cover both quote styles, a prolog with comment and DOCTYPE, a byte
    // order mark, and attributes in either order. Without width and height the viewBox gives the
    // size (300 by 120 becomes 3 by 1.2); without data-pivot the pivot is the centre, 0.5 0.5. The
    // two pivot numbers may be parted by a comma or by blanks.
    const std::vector<Case> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="160" data-pivot="0.5 1">)",
         {2.2f, 1.6f},
         {0.5f, 1}},
        {"<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n"
         "<svg width='50px' height='25px'><rect/></svg>",
         {0.5f, 0.25f},
         {0.5f, 0.5f}},
        {"\xEF\xBB\xBF<svg\n  viewBox=\"0 0 300 120\"\n  data-pivot=\"0,0\"/>", {3, 1.2f}, {0, 0}},
        {R"(<svg data-pivot=" 0.25   0.75 " height="100" width="400" >)", {4, 1}, {0.25f, 0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so a value left by the case before cannot pass for one that was
        // read.
        FrameInfo f;
        std::string error;
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace above
        // tells which text it was.
        ASSERT_TRUE(art::parseSvgRoot(c.text, f, error)) << error;
        EXPECT_FLOAT_EQ(f.size.x, c.size.x);
        EXPECT_FLOAT_EQ(f.size.y, c.size.y);
        EXPECT_FLOAT_EQ(f.pivot.x, c.pivot.x);
        EXPECT_FLOAT_EQ(f.pivot.y, c.pivot.y);
    }
}

TEST(ArtRoot, SaysWhyARootCannotBeRead) {
    // Each text is paired with its whole message. A size has two hurdles: it must be a positive
    // number, then lie within the range. 1e-44 px passes the first, but as 1e-46 units it would
    // round to 0 in a float, so the range has to catch it. The last case holds an escape
    // character, which the message must spell out as \x1b and not send raw to a terminal.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no root <svg> element"},
        {"<html><svg width=\"1\" height=\"1\"></svg></html>", "no root <svg> element"},
        {"<svgx width=\"1\" height=\"1\">", "no root <svg> element"},
        {"<!-- never closed <svg width=\"1\" height=\"1\">", "no root <svg> element"},
        {"<svg width=\"10\" height=\"10\"", "the root <svg> element is not closed"},
        {"<svg width=10 height=10>", "attribute \"width\" of the root <svg> has no quoted value"},
        {"<svg width=\"10\">", "root <svg> has no height"},
        {"<svg width=\"10mm\" height=\"10\">", "width \"10mm\" is not a positive size in px"},
        {"<svg width=\"10\" height=\"0\">", "height \"0\" is not a positive size in px"},
        {"<svg>", "root <svg> has no width and height (nor a viewBox)"},
        {"<svg viewBox=\"0 0 10\">", "viewBox \"0 0 10\" is not \"MINX MINY WIDTH HEIGHT\""},
        {"<svg width=\"1\" height=\"1\" data-pivot=\"middle\">", "data-pivot \"middle\" is not two numbers \"PX PY\""},
        {"<svg width=\"1\" height=\"1\" data-pivot=\"0.5\">", "data-pivot \"0.5\" is not two numbers \"PX PY\""},
        // Sizes a frame cannot have: almost nothing (a frame of size 0) or more than the game draws.
        {"<svg width=\"10\" height=\"1e-44px\">",
         "height \"1e-44px\" is outside the sizes a frame may have (0.1 to 100000 px)"},
        {"<svg width=\"1e9\" height=\"10\">", "width \"1e9\" is outside the sizes a frame may have (0.1 to 100000 px)"},
        {"<svg viewBox=\"0 0 1e-40 5\">",
         "viewBox \"0 0 1e-40 5\": a width or height outside the sizes a frame may have (0.1 to 100000 px)"},
        {"<svg width=\"1\" height=\"1\" data-pivot=\"0.5 1e30\">",
         "data-pivot \"0.5 1e30\": fractions from -10 to 10 expected"},
        {"<svg width=\"\x1b[2J\" height=\"1\">", "width \"\\x1b[2J\" is not a positive size in px"},
    };
    for (const auto& [text, why] : cases) {
        FrameInfo f;
        std::string error;
        EXPECT_FALSE(art::parseSvgRoot(text, f, error)) << text;
        EXPECT_EQ(error, why) << text;
    }
}

TEST(ArtFolder, AddsEverySvgByGroupAndNameInNameOrder) {
    testsupport::ScratchFolder dir;
    dir.write("ui/play.svg", R"(<svg width="220" height="160" data-pivot="0.5 1"/>)");
    dir.write("common/sky.svg", R"(<svg width="1280" height="640"/>)");
    dir.write("level1/parts/crack_1.svg", R"(<svg width="100" height="50"/>)");
    dir.write("ui/readme.txt", "not art");
    // Written before bad_pivot.svg but expected after it: the errors come in name order, as the
    // frames do.
    dir.write("ui/broken.svg", "<png/>");
    dir.write("ui/bad_pivot.svg", R"(<svg width="10" height="10" data-pivot="x y"/>)");

    SpriteCatalogue cat;
    auto errors = art::loadCatalogue(dir.path(), cat);

    // Three of the six files become frames. The two bad SVGs are reported without stopping the
    // rest, and the text file is passed over without an error. A frame's name is its path below
    // the art folder, subfolders included, less the extension.
    ASSERT_EQ(cat.size(), 3u);
    EXPECT_EQ(cat.frames()[0].name, "common/sky");
    EXPECT_EQ(cat.frames()[1].name, "level1/parts/crack_1");
    EXPECT_EQ(cat.frames()[2].name, "ui/play");
    const FrameInfo* play = cat.info("ui/play");
    ASSERT_TRUE(play);
    EXPECT_FLOAT_EQ(play->size.x, 2.2f);
    EXPECT_FLOAT_EQ(play->size.y, 1.6f);
    EXPECT_FLOAT_EQ(play->pivot.y, 1);
    EXPECT_TRUE(std::filesystem::path(play->file).is_absolute());
    // Compares the files themselves, since the same file may be spelled in more than one way.
    EXPECT_TRUE(std::filesystem::equivalent(play->file, dir.path() / "ui/play.svg"));

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              (dir.path() / "ui/bad_pivot.svg").string() + ": data-pivot \"x y\" is not two numbers \"PX PY\"");
    EXPECT_EQ(errors[1], (dir.path() / "ui/broken.svg").string() + ": no root <svg> element");
}

TEST(ArtFolder, AMissingFolderIsOneError) {
    SpriteCatalogue cat;
    auto errors = art::loadCatalogue("/nonexistent/art", cat);
    EXPECT_EQ(errors, std::vector<std::string>{"art folder not found: /nonexistent/art"});
    EXPECT_EQ(cat.size(), 0u);
}

TEST(ArtFolder, TheGamesArtIsAllReadable) {
    SpriteCatalogue cat;
    auto errors = art::loadCatalogue(std::filesystem::path(HB_CONTENT_DIR) / "art", cat);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(cat.size(), 0u);
    EXPECT_TRUE(cat.info("ui/play"));
}

TEST(ArtFolder, FramesTheScenesNameButTheArtLacksAreEachToldOnce) {
    testsupport::ScratchFolder dir;
    dir.write("art/fx/spark.svg", R"(<svg width="10" height="10"/>)");
    dir.write("art/test/box.svg", R"(<svg width="100" height="100"/>)");
    dir.write("scenes/common/shared.json", R"({ "objects": [
        { "name": "shared", "sprite": { "frame": "test/bux" } } ] })");
    const char* scene = R"({ "buildIndex": %d, "include": ["common/shared.json"], "objects": [
        { "name": "ok", "sprite": { "frame": "test/box" } },
        { "name": "blank", "sprite": { "frame": "" } },
        { "name": "dust", "particles": { "burst": 3 } },
        { "name": "smoke", "particles": { "frame": "fx/smoke" } },
        { "name": "digger", "sprite": { "frame": "test/box" },
          "animator": { "clips": [{ "name": "dig", "frames": ["test/box", "test/dig2"], "fps": 4 }] } } ] })";
    char text[1024];
    std::snprintf(text, sizeof text, scene, 0);
    dir.write("scenes/00-a.json", text);
    std::snprintf(text, sizeof text, scene, 1);
    dir.write("scenes/01-b.json", text);

    SpriteCatalogue cat;
    ASSERT_TRUE(art::loadCatalogue(dir.path() / "art", cat).empty());
    // Can stay empty, as no object in these scenes names a behaviour class.
    TypeRegistry classes;
    std::vector<SceneFile> scenes = {SceneFile::load(dir.path() / "scenes/00-a.json", classes),
                                     SceneFile::load(dir.path() / "scenes/01-b.json", classes)};
    std::string shared = (dir.path() / "scenes/common/shared.json").string();
    std::string a = (dir.path() / "scenes/00-a.json").string(), b = (dir.path() / "scenes/01-b.json").string();
    // Both scenes include shared.json, yet its missing frame is told once, under its own path;
    // "smoke" and "digger" are told for each scene because each file holds its own copy.
    // "test/bux" is one letter away from a frame that exists and so gets a suggestion. "dust"
    // names no frame and is not listed, as its default, fx/spark, is in the art.
    EXPECT_EQ(
        art::missingFrames(scenes, cat),
        (std::vector<std::string>{
            shared + ":2: object \"shared\", sprite: field \"frame\": no frame \"test/bux\" in the art "
                     "(no test/bux.svg) (did you mean \"test/box\"?)",
            a + ":5: object \"smoke\", particles: field \"frame\": no frame \"fx/smoke\" in the art (no fx/smoke.svg)",
            a + ":7: object \"digger\", animator: field \"clips\": clip \"dig\": no frame \"test/dig2\" in the art "
                "(no test/dig2.svg)",
            b + ":5: object \"smoke\", particles: field \"frame\": no frame \"fx/smoke\" in the art (no fx/smoke.svg)",
            b + ":7: object \"digger\", animator: field \"clips\": clip \"dig\": no frame \"test/dig2\" in the art "
                "(no test/dig2.svg)",
        }));

    // Without its default frame, a particle system without one is told too.
    SpriteCatalogue noSpark;
    noSpark.add({"test/box", {1, 1}, {0.5f, 0.5f}, ""});
    auto errors = art::missingFrames({scenes[0]}, noSpark);
    // Searches for one line, because the frames missing before are missing here as well.
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        a + ":4: object \"dust\", particles: the default frame: no frame \"fx/spark\" in the art "
                            "(no fx/spark.svg)"),
              errors.end())
        << errors.size();
}

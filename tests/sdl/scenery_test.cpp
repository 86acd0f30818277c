// No hole in the scenery of any scene at the widest (21:9) or the tallest
// (4:3) view: played through the executable with a letterbox colour that no
// art uses, no pixel of that colour shows in the view at either shape. (That
// every backdrop runs on in its own style, rather than one showing behind
// another's cut edge, the screenshots of docs/screenshots/shapes/ show.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "SdlTestSupport.h"

using namespace sdltest;

#ifndef HOUSEBUILD_EXE
TEST(Scenery, NotBuilt) { GTEST_SKIP() << "housebuild is not built in this configuration"; }
#else

namespace {

namespace fs = std::filesystem;

const Rgba kMagenta{255, 0, 255, 255};

// The game's content with every camera's background made magenta.
void magentaContent(const fs::path& to) {
    fs::create_directories(to);
    fs::copy(fs::path(HB_CONTENT_DIR) / "art", to / "art", fs::copy_options::recursive);
    fs::copy(fs::path(HB_CONTENT_DIR) / "scenes", to / "scenes", fs::copy_options::recursive);
    static const std::regex background(R"("background": \[[^\]]*\])");
    for (const auto& e : fs::directory_iterator(to / "scenes")) {
        if (e.path().extension() != ".json") continue;
        std::stringstream text;
        text << std::ifstream(e.path()).rdbuf();
        std::ofstream(e.path(), std::ios::trunc)
            << std::regex_replace(text.str(), background, R"("background": [1, 0, 1])");
    }
}

int magentaPixels(const Png& shot) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) n += shot.at(x, y) == kMagenta;
    return n;
}

TEST(Scenery, EverySceneReachesTheEdgesOfTheWidestAndTallestView) {
    testsupport::ScratchFolder dir;
    magentaContent(dir.path() / "content");
    struct Shape {
        const char* size;
        int width, height;
    };
    const Shape shapes[] = {{"1260x540", 1260, 540}, {"640x480", 640, 480}};
    int scenes = 0;
    for (int index = 0; index <= 10; ++index) {
        bool exists = false;
        for (const auto& e : fs::directory_iterator(dir.path() / "content/scenes"))
            exists = exists ||
                     e.path().filename().string().starts_with((index < 10 ? "0" : "") + std::to_string(index) + "-");
        if (!exists) continue;
        ++scenes;
        for (const Shape& s : shapes) {
            SCOPED_TRACE(testing::Message() << "build index " << index << " at " << s.size);
            std::string shot = (dir.path() / ("shot-" + std::to_string(index) + "-" + s.size + ".png")).string();
            std::string cmd = std::string(HOUSEBUILD_EXE) + " --headless --ads off --content '" +
                              (dir.path() / "content").string() + "' --scene " + std::to_string(index) +
                              " --frames 3 --window " + s.size + " --screenshot 2:'" + shot + "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
            Png png(shot);
            ASSERT_EQ(png.width(), s.width);
            EXPECT_EQ(magentaPixels(png), 0) << "the letterbox colour shows inside the view";
        }
    }
    EXPECT_GT(scenes, 0);
}

}  // namespace

#endif

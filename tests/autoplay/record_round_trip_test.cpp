// What --record writes plays back, through the input-script player, to the
// very input the player gave, frame for frame, at any fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/InputRecorder.h"
#include "engine/automation/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/headless/Harness.h"

namespace {

eng::Harness withCamera(float dt) {
    eng::Harness::Options o;
    o.dt = dt;
    return eng::Harness(o);
}

void addCamera(eng::Harness& h) {
    h.load([](eng::World& w) {
        eng::Object& cam = w.create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<eng::Camera>();
    });
}

// A player's frames, screen pixels: a tap, a press held still and let go,
// a drag that ends where it moved last, the back key during a hold, a press
// let go after a move in the same frame as the release, and the idle frames
// between them (the pointer hovering about).
std::vector<eng::InputState> session() {
    std::vector<eng::InputState> frames(40);
    auto at = [&](int k, float x, float y, bool held, bool down = false, bool up = false) {
        frames[k].pointer = {x, y};
        frames[k].pointerHeld = held;
        frames[k].pointerDown = down;
        frames[k].pointerUp = up;
    };
    for (int k = 0; k < 40; ++k) at(k, 5.0f * static_cast<float>(k), 300, false);
    at(2, 100, 200, true, true);
    at(3, 100, 200, false, false, true);
    at(6, 400.5f, 300.25f, true, true);
    at(7, 400.5f, 300.25f, true);
    at(8, 400.5f, 300.25f, true);
    at(9, 400.5f, 300.25f, false, false, true);
    at(12, 10, 10, true, true);
    for (int k = 13; k < 20; ++k) {
        const auto n = static_cast<float>(k - 12);
        at(k, 10 + 90.0f * n, 10 + 33.3f * n, true);
    }
    frames[15].backReleased = true;
    at(20, 640, 243.3f, false, false, true);
    at(24, 700, 400, true, true);
    at(25, 720, 420, false, false, true);
    frames[30].backReleased = true;
    return frames;
}

class RecordRoundTrip : public ::testing::TestWithParam<float> {};

TEST_P(RecordRoundTrip, PlaysBackToTheSameInputInEveryFrame) {
    const float dt = GetParam();
    const std::vector<eng::InputState> frames = session();
    std::ostringstream text;
    {
        eng::Harness h = withCamera(dt);
        addCamera(h);
        eng::InputRecorder recorder(text);
        for (const auto& in : frames) {
            recorder.frame(h.world(), in, h.world().time().time, dt);
            h.step();
        }
        recorder.finish();
    }
    std::string error;
    auto script = eng::parseInputScript(text.str(), "recorded.input", error);
    ASSERT_TRUE(script) << error << "\n" << text.str();

    eng::Harness h = withCamera(dt);
    addCamera(h);
    eng::InputPlayer player(*script);
    eng::PointerDriver pointer;
    for (size_t k = 0; k < frames.size(); ++k) {
        player.apply(h.world(), pointer, dt);
        eng::InputState got = pointer.next(h.world());
        const eng::InputState& want = frames[k];
        SCOPED_TRACE("frame " + std::to_string(k) + "\n" + text.str());
        EXPECT_EQ(got.pointerDown, want.pointerDown);
        EXPECT_EQ(got.pointerHeld, want.pointerHeld);
        EXPECT_EQ(got.pointerUp, want.pointerUp);
        EXPECT_EQ(got.backReleased, want.backReleased);
        if (want.pointerHeld || want.pointerDown || want.pointerUp) {
            EXPECT_NEAR(got.pointer.x, want.pointer.x, 0.01);
            EXPECT_NEAR(got.pointer.y, want.pointer.y, 0.01);
        }
        h.step();
    }
}

// The default frame time, a frame time that is no round number, and a fine one.
INSTANTIATE_TEST_SUITE_P(FrameTimes, RecordRoundTrip, ::testing::Values(1.0f / 60, 0.0131f, 0.001f));

// The lines a person reads: a tap, a press with its moves and release, the back key.
TEST(Record, WritesTheInputScriptGrammar) {
    eng::Harness h = withCamera(1.0f / 60);
    addCamera(h);
    std::ostringstream text;
    eng::InputRecorder recorder(text);
    std::vector<eng::InputState> frames(6);
    frames[1] = {{640, 360}, true, true, false, {}, false, false};
    frames[2] = {{640, 360}, false, false, true, {}, false, false};
    frames[3] = {{640, 472.5f}, true, true, false, {}, false, false};
    frames[4] = {{752.5f, 472.5f}, true, false, false, {}, false, true};
    frames[5] = {{752.5f, 472.5f}, false, false, true, {}, false, false};
    for (const auto& in : frames) {
        recorder.frame(h.world(), in, h.world().time().time, 1.0f / 60);
        h.step();
    }
    recorder.finish();
    EXPECT_EQ(text.str(),
              "at 0.01 tap 0,0\n"
              "at 0.04 press 0,1\n"
              "at 0.06 move 1,1\n"
              "at 0.06 key back\n"
              "at 0.075 release\n");
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/automation/InputScript.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"

using namespace eng;

namespace {

Vec2 pointerInWorld(const World& w) {
    Vec3 p = eng::mainCamera(w)->screenToWorld({w.input().pointer.x, w.input().pointer.y, 10});
    return {p.x, p.y};
}

// Notes where and in which frame the pointer goes down and up on it, and
// follows the pointer while held, keeping the offset of the press, as the
// game's drag handlers do.
class Grip : public Bound<Grip> {
public:
    static constexpr const char* className = "Grip";
    static void bind(Binder<Grip>&) {}

    void onPointerDown() override {
        downAt = pointerInWorld(world());
        downFrame = world().time().frame;
        offset = object().position().xy() - downAt;
    }
    void onPointerDrag() override {
        Vec2 p = pointerInWorld(world()) + offset;
        object().setPosition({p.x, p.y, object().position().z});
    }
    void onPointerUp() override { upFrame = world().time().frame; }
    void update() override {
        if (world().input().backReleased) backFrame = world().time().frame;
    }

    Vec2 downAt, offset;
    long downFrame = -1, upFrame = -1, backFrame = -1;
};

// A world with a camera, a scaled box whose collider sits off its centre,
// and a plain target object.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.load([](World& w) {
            Object& cam = w.create("Main Camera");
            cam.setPosition({0, 0, -10});
            cam.add<Camera>();
            Object& box = w.create("box");
            box.setPosition({-2, -1, 0});
            box.setLocalScale({2, 2, 1});
            auto& c = box.add<Collider>();
            c.size = {1, 1, 0.2f};
            c.center = {0.25f, 0.1f, 0};
            box.add<Grip>();
            w.create("spot").setPosition({3, 1.5f, 0});
        });
    }

    static InputPlayer playerOf(const std::string& text) {
        std::string error;
        auto s = parseInputScript(text, "input.txt", error);
        EXPECT_TRUE(s) << error;
        return InputPlayer(s ? std::move(*s) : InputScript{});
    }
    // One frame as housebuild runs it: the script acts on the harness's pointer, then the world steps.
    void frame(InputPlayer& player) {
        player.apply(h.world(), h.pointer(), h.dt());
        h.step();
    }
    void play(const std::string& text, int frames) {
        InputPlayer player = playerOf(text);
        for (int i = 0; i < frames; ++i) frame(player);
        finished = player.finished();
    }
    Grip& grip() { return *h.world().find("box").get<Grip>(); }

    Harness h;
    bool finished = false;
};

}  // namespace

TEST_F(PlayerTest, TapHitsTheCentreOfTheColliderAndReleasesTheNextFrame) {
    play("at 0.5 tap box\n", 40);
    // The collider's centre in the world: position + scale * centre.
    EXPECT_NEAR(grip().downAt.x, -2 + 2 * 0.25f, 1e-4);
    EXPECT_NEAR(grip().downAt.y, -1 + 2 * 0.1f, 1e-4);
    EXPECT_EQ(grip().downFrame, 30);  // the game time before frame 30 is 0.5 s
    EXPECT_EQ(grip().upFrame, 31);
    EXPECT_TRUE(finished);
}

TEST_F(PlayerTest, DragEndsWithTheObjectsPositionOnTheTarget) {
    play("at 0 drag box to spot over 0.5\n", 40);
    Vec3 p = h.world().find("box").position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 1.5, 1e-4);
    EXPECT_EQ(grip().downFrame, 0);
    EXPECT_EQ(grip().upFrame, 31);  // 30 frames of motion, released in the frame after
    EXPECT_TRUE(finished);
}

TEST_F(PlayerTest, DragToAPointMovesInEvenSteps) {
    InputPlayer player = playerOf("at 0 drag box to 0,1 over 0.1\n");
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        frame(player);
        xs.push_back(h.world().find("box").position().x);
    }
    // -2 -> 0 over 6 frames of 1/60 s: a third of a unit a frame, then rest.
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(xs[static_cast<size_t>(i)], -2 + i / 3.0f, 1e-4) << "frame " << i;
    EXPECT_NEAR(xs[7], 0, 1e-4);
    EXPECT_EQ(grip().upFrame, 7);
}

TEST_F(PlayerTest, AMissingObjectIsOneFaultAndTheScriptGoesOn) {
    play(
        "at 0 tap ghost\nat 0.1 drag nobody to spot over 0.2\nat 0.2 drag box to elsewhere over 0.2\n"
        "at 0.3 tap box\n",
        30);
    EXPECT_EQ(h.faults(), (std::vector<std::string>{
                              "input.txt:1: tap: no active object named \"ghost\"",
                              "input.txt:2: drag: no active object named \"nobody\"",
                              "input.txt:3: drag: no active object named \"elsewhere\" to drag onto",
                          }));
    EXPECT_EQ(grip().downFrame, 18);  // the tap after the faults still lands
}

TEST_F(PlayerTest, PressMoveReleaseAndBackKey) {
    play("at 0 press box\nat 0.05 move 1,0\nat 0.1 release\nat 0.1 key back\n", 10);
    EXPECT_EQ(grip().downFrame, 0);
    EXPECT_EQ(grip().upFrame, 6);
    EXPECT_EQ(grip().backFrame, 6);
    // Moved to (1,0) with the offset of the press kept: the collider centre was grabbed.
    EXPECT_NEAR(h.world().find("box").position().x, 1 - 0.5f, 1e-4);
    EXPECT_TRUE(finished);
}

// Each finger of a script is a touch of its own: its commands neither take
// over the pointer's drag nor another finger's press.
TEST_F(PlayerTest, EachFingerIsATouchOfItsOwnBesideThePointer) {
    InputPlayer player = playerOf(
        "at 0 drag box to spot over 0.5\nat 0.1 finger 1 press 0,0\nat 0.2 finger 2 tap 1,1\n"
        "at 0.3 finger 1 move 0.5,0\nat 0.4 finger 1 release\n");
    std::vector<std::string> seen;  // "frame finger phase x,y" of each touch that is not resting
    for (int i = 0; i < 40; ++i) {  // frame i
        frame(player);
        const World& w = h.world();
        for (const Touch& t : w.input().touches) {
            if (t.phase == TouchPhase::Stationary) continue;
            Vec3 p = mainCamera(w)->screenToWorld({t.position.x, t.position.y, 10});
            char line[64];
            std::snprintf(line, sizeof line, "%d %d %d %.2f,%.2f", i, t.fingerId, static_cast<int>(t.phase), p.x, p.y);
            seen.push_back(line);
        }
    }
    const auto began = static_cast<int>(TouchPhase::Began), moved = static_cast<int>(TouchPhase::Moved),
               ended = static_cast<int>(TouchPhase::Ended);
    auto row = [](int frame, int finger, int phase, const char* at) {
        return std::to_string(frame) + " " + std::to_string(finger) + " " + std::to_string(phase) + " " + at;
    };
    EXPECT_EQ(seen, (std::vector<std::string>{
                        row(6, 1, began, "0.00,0.00"),
                        row(12, 2, began, "1.00,1.00"),
                        row(13, 2, ended, "1.00,1.00"),
                        row(18, 1, moved, "0.50,0.00"),
                        row(24, 1, ended, "0.50,0.00"),
                    }));
    Vec3 p = h.world().find("box").position();
    EXPECT_NEAR(p.x, 3, 1e-4) << "the pointer's drag went on to its end";
    EXPECT_NEAR(p.y, 1.5, 1e-4);
    EXPECT_EQ(grip().upFrame, 31);
    EXPECT_TRUE(player.finished());
}

// An aim at an object gone to NaN or miles off the screen is dropped where
// it enters the game, with one log line each: a press there does not
// happen, a move there does not move, and the release lets go where the
// pointer was.
TEST_F(PlayerTest, AnAimThatIsNoPlaceOnTheScreenIsDropped) {
    std::vector<std::string> log;
    h.world().addListener([&](const Event& e) {
        if (e.type == EventType::Log) log.push_back(e.name);
    });
    h.world().create("lost").setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    h.world().create("far").setPosition({0, 1e7f, 0});
    InputPlayer player = playerOf(
        "at 0 press box\nat 0.05 move lost\nat 0.06 move far\nat 0.1 release\nat 0.2 tap lost\n"
        "at 0.3 tap far\n");
    int presses = 0;
    for (int i = 0; i < 30; ++i) {
        frame(player);
        presses += h.world().input().pointerDown ? 1 : 0;
        ASSERT_TRUE(std::isfinite(h.world().input().pointer.x) && std::isfinite(h.world().input().pointer.y));
    }
    EXPECT_EQ(presses, 1) << "only the press on the box";
    EXPECT_EQ(grip().downFrame, 0);
    EXPECT_EQ(grip().upFrame, 6);
    EXPECT_NEAR(h.world().find("box").position().x, -2, 1e-4) << "the dropped moves did not drag it";
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "scripted input: a pointer at (nan, 360) is no place on the 1280x720 screen; dropped");
    EXPECT_NE(log[1].find("is no place on the 1280x720 screen; dropped"), std::string::npos) << log[1];
}

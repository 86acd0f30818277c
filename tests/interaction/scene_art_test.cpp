#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/headless/Harness.h"
#include "game/interaction/DropIn.h"
#include "game/interaction/PieceCountFrames.h"
#include "game/interaction/RollsAlong.h"
#include "tests/interaction/Scene.h"

using ::testing::HasSubstr;

namespace {

constexpr float kNear = 1e-3f;

// Three loads that start on a "crane"; a "pile" shows how many are left there
// and a "bed" how many lie hidden on the "truck".
struct Loads {
    eng::Harness h;
    game::PieceCountFrames *pile = nullptr, *bed = nullptr;

    explicit Loads(float pileDelay = 0) {
        h.load([&](eng::World& w) {
            for (const char* f : {"pile/0", "pile/1", "pile/2", "pile/3", "bed/1", "bed/2", "bed/3"})
                eng::sprites(w).add({f, {1, 1}});
            auto& crane = w.create("crane");
            auto& truck = w.create("truck");
            std::vector<eng::Object*> muds;
            for (const char* m : {"mud1", "mud2", "mud3"}) {
                muds.push_back(&itest::addSprite(w, m, {0, 0, 0}, 0, 0));
                muds.back()->setParent(&crane);
            }
            pile = &itest::addSprite(w, "pile", {0, 0, 0}).add<game::PieceCountFrames>();
            pile->pieces = muds;
            pile->parent = &crane;
            pile->delay = pileDelay;
            pile->frames = {"pile/0", "pile/1", "pile/2", "pile/3"};
            bed = &itest::addSprite(w, "bed", {0, 0, 0}).add<game::PieceCountFrames>();
            bed->pieces = muds;
            bed->parent = &truck;
            bed->visible = game::PieceCountFrames::Visible::Hidden;
            bed->frames = {"", "bed/1", "bed/2"};  // more than two landed show the last
            bed->object().setParent(&truck);
        });
        h.step();
    }
    eng::World& w() { return h.world(); }
    std::string frameOf(const char* name) {
        const auto& s = w().find(name).require<eng::Sprite>("sprite");
        return s.color.a == 0 ? "(hidden)" : s.frame;
    }
    void take(const char* mud) { w().find(mud).setParent(nullptr); }  // into the bucket
    void land(const char* mud) {
        w().find(mud).setParent(&w().find("truck"));
        w().find(mud).require<eng::Sprite>("sprite").color.a = 1;  // flying
        h.step();
        w().find(mud).require<eng::Sprite>("sprite").color.a = 0;  // landed
    }
};

// A pile shows how many loads are left where they lay, a bed how many have
// landed; a piece on its way (shown) does not count as landed yet.
TEST(PieceCountFrames, ShowTheFrameForHowManyPiecesAreWhereTheyLook) {
    Loads t;
    EXPECT_EQ(t.frameOf("pile"), "pile/3");
    EXPECT_EQ(t.frameOf("bed"), "(hidden)");

    t.take("mud1");
    t.h.step();
    EXPECT_EQ(t.frameOf("pile"), "pile/2");
    t.w().find("mud1").setParent(&t.w().find("truck"));
    t.w().find("mud1").require<eng::Sprite>("sprite").color.a = 1;
    t.h.step();
    EXPECT_EQ(t.frameOf("bed"), "(hidden)") << "still flying";
    t.w().find("mud1").require<eng::Sprite>("sprite").color.a = 0;
    t.h.step();
    EXPECT_EQ(t.frameOf("bed"), "bed/1");

    for (const char* m : {"mud2", "mud3"}) {
        t.take(m);
        t.land(m);
    }
    t.h.step();
    EXPECT_EQ(t.frameOf("pile"), "pile/0");
    EXPECT_EQ(t.frameOf("bed"), "bed/2");
}

// A new count shows only once it has lasted the delay.
TEST(PieceCountFrames, ANewCountShowsAfterItsDelay) {
    Loads t(1.5f);
    t.take("mud1");
    t.h.stepSeconds(1.4);
    EXPECT_EQ(t.frameOf("pile"), "pile/3");
    t.h.stepSeconds(0.2);
    EXPECT_EQ(t.frameOf("pile"), "pile/2");
}

// A frame the art lacks is a fault at start-up naming the object and the field.
TEST(PieceCountFrames, AFrameTheArtLacksIsTold) {
    eng::Harness h;
    h.load([](eng::World& w) {
        auto& c = itest::addSprite(w, "heap", {0, 0, 0}).add<game::PieceCountFrames>();
        c.frames = {"", "nowhere/heap"};
    });
    h.step();
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_THAT(h.faults()[0], HasSubstr("\"heap\": field \"frames\": no frame \"nowhere/heap\""));
}

// A load waits hidden at the belt's end; shown, it falls from there into its
// place on the truck that drives off meanwhile, growing to its own size.
TEST(DropIn, AShownLoadFallsFromItsSourceIntoItsPlaceOnAMovingParent) {
    eng::Harness h;
    h.load([](eng::World& w) {
        w.create("belt").setPosition({-2, 3, 0});
        auto& truck = w.create("truck");
        truck.setPosition({0, 0, 0});
        auto& load = itest::addSprite(w, "load", {0.5f, 0.3f, 0}, 0, 0);
        load.setParent(&truck);
        auto& d = load.add<game::DropIn>();
        d.from = &w.find("belt");
        d.time = 0.5f;
        d.startScale = 0.25f;
    });
    h.step();
    eng::Object& load = h.world().find("load");
    eng::Object& truck = h.world().find("truck");
    EXPECT_NEAR(load.position().x, -2, kNear);
    EXPECT_NEAR(load.position().y, 3, kNear);
    EXPECT_NEAR(load.localScale().x, 0.25f, kNear);

    load.require<eng::Sprite>("sprite").color.a = 1;
    for (int i = 0; i < 15; ++i) {  // a quarter second: falling, the truck driving right
        truck.setPosition(truck.position() + eng::Vec3{0.05f, 0, 0});
        h.step();
    }
    EXPECT_GT(load.position().y, 0.3f) << "still in the air";
    EXPECT_LT(load.position().y, 3.0f);
    EXPECT_GT(load.localScale().x, 0.25f);
    EXPECT_LT(load.localScale().x, 1.0f);
    for (int i = 0; i < 30; ++i) {
        truck.setPosition(truck.position() + eng::Vec3{0.05f, 0, 0});
        h.step();
    }
    EXPECT_NEAR(load.localPosition().x, 0.5f, kNear) << "landed in its place on the truck";
    EXPECT_NEAR(load.localPosition().y, 0.3f, kNear);
    EXPECT_NEAR(load.localScale().x, 1.0f, kNear);
}

// A wheel carried a quarter of its round to the right turns a quarter turn
// clockwise, then back again when carried back, at whatever speed.
TEST(RollsAlong, AWheelTurnsByTheDistanceItIsCarried) {
    eng::Harness h;
    h.load([](eng::World& w) {
        auto& barrow = w.create("barrow");
        auto& wheel = w.create("wheel", &barrow);
        wheel.add<game::RollsAlong>().radius = 0.2f;
    });
    h.step();
    eng::Object& barrow = h.world().find("barrow");
    const float quarter = 3.14159265f * 0.2f / 2;
    for (int i = 0; i < 10; ++i) {
        barrow.setPosition({quarter * static_cast<float>(i + 1) / 10, 0, 0});
        h.step();
    }
    EXPECT_NEAR(h.world().find("wheel").eulerAngles().z, 270, 0.01f);
    barrow.setPosition({0, 0, 0});
    h.step();
    const float z = h.world().find("wheel").eulerAngles().z;
    EXPECT_NEAR(std::fmin(z, 360 - z), 0, 0.01f);
}

}  // namespace

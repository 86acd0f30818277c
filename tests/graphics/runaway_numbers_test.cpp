// Clips and emitters whose numbers run away (set by code, past what a scene
// file may hold) still show frames of their own and stay within their counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/headless/Harness.h"

using namespace eng;
using ::testing::AnyOf;
using ::testing::Eq;
using ::testing::Le;

namespace {

// Each rate strains the frame arithmetic in its own way. 1e12 frames a second soon passes the
// range of a 32-bit index, 3e38 is so near the largest float (about 3.4e38) that two seconds of it
// overflow to infinity, and 1e-30 makes a single frame last practically for ever.
TEST(RunawayClip, AnEndlessRateShowsOnlyTheClipsOwnFrames) {
    struct Case {
        float fps;
        bool loop;
    };
    for (const Case& c : {Case{1e12f, true}, Case{1e12f, false}, Case{3e38f, true}, Case{1e-30f, true}}) {
        SCOPED_TRACE(testing::Message() << "fps " << c.fps << (c.loop ? " looping" : ""));
        Harness h;
        h.load([&](World& w) {
            Object& o = w.create("bird");
            o.add<Sprite>();
            auto& a = o.add<Animator>();
            a.clips = {{"fly", {"a", "b", "c"}, c.fps, c.loop}};
            a.playOnStart = true;
        });
        for (int i = 0; i < 120; ++i) {
            h.step();
            // Checked after each step, so one stray or empty name in between fails the case at
            // once.
            ASSERT_THAT(h.world().find("bird").get<Sprite>()->frame, AnyOf(Eq("a"), Eq("b"), Eq("c")));
        }
    }
}

TEST(RunawayEmitter, AHugeRateFillsNoMoreThanItsRoom) {
    Harness h;
    h.load([](World& w) {
        auto& p = w.create("pr1").add<ParticleSystem>();
        // With no burst, the rate alone must fill the emitter.
        p.burst = 0;
        p.rate = 1e38f;
        p.duration = 100;
        p.lifetime = 100;
        p.maxParticles = 50;
        p.playOnAwake = true;
    });
    for (int i = 0; i < 30; ++i) {
        h.step();
        ASSERT_THAT(h.world().find("pr1").get<ParticleSystem>()->particles().size(), Le(50u));
    }
    // The bound in the loop would also hold for an emitter that stays empty; this proves it fills
    // up.
    EXPECT_EQ(h.world().find("pr1").get<ParticleSystem>()->particles().size(), 50u);
}

}  // namespace

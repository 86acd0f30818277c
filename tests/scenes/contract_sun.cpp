#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/Sprite.h"
#include "tests/support/GameHarness.h"

namespace {

// Only what should turn turns: wherever a scene has a sun, its rays may turn
// but its face stays upright.
TEST(SceneContracts, TheSunsFaceStaysUpright) {
    gametest::GameHarness game;
    for (int index = 0; index <= 10; ++index) {
        if (!game.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        gametest::GameHarness h;
        h.launch(index);
        h.stepSeconds(4);
        if (eng::Object* sun = h.world().tryFind("sun")) {
            float z = sun->eulerAngles().z;
            EXPECT_LT(std::fmin(z, 360 - z), 0.01f) << "the sun's face has turned to " << z << " degrees";
        }
    }
}

// A drifting cloud never hides the sun's face: wherever a scene has a sun
// and clouds, the sun and its rays are drawn in front of every cloud.
TEST(SceneContracts, TheSunShinesInFrontOfTheClouds) {
    gametest::GameHarness game;
    int suns = 0;
    for (int index = 0; index <= 10; ++index) {
        if (!game.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        gametest::GameHarness h;
        h.launch(index);
        eng::Object* sun = h.world().tryFind("sun");
        eng::Object* clouds = h.world().tryFind("clouds");
        if (!sun || !clouds) continue;
        ++suns;
        int behind = sun->get<eng::Sprite>()->order;
        for (const eng::Object* c : sun->children())
            if (const auto* s = c->get<eng::Sprite>()) behind = std::min(behind, s->order);
        for (const eng::Object* c : clouds->children())
            if (const auto* s = c->get<eng::Sprite>()) {
                EXPECT_LT(s->order, behind) << c->name() << " is drawn over the sun";
            }
    }
    EXPECT_GE(suns, 8);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

}  // namespace

/*
 * Fills a fresh type registry through registerGameClasses and holds it against a table of names,
 * fields and methods written out here by hand. The count and the lookups work as a pair: one
 * notices a class without a row, the other a row without a class. Each row's class is also built
 * once by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/GameClasses.h"

namespace {

// The names scene files use: every class of the one registration list, and
// the fields and methods they set or call.
TEST(GameClasses, SceneFilesReachEveryClassByItsName) {
    eng::TypeRegistry registry;
    game::registerGameClasses(registry);
    // A row lists what must be reachable, not all there is: a field or method left out of its
    // lists goes unnoticed. Two empty lists, as for "Drag", still have the name looked up and an
    // object made.
    struct Entry {
        const char* name;
        std::vector<const char*> fields, methods;
    } entries[] = {
        // The framework.
        {"SprelButton",
         {"ObjectNumber", "targetObject", "TouchDown", "TouchUp", "buttonPressedSound", "targetScale", "scaleTime",
          "pressedWaitTime"},
         {}},
        {"ZellAdsManager", {"PSBannerID", "GooglePackage"}, {"LoadMoreFun"}},
        {"BgSoundController", {}, {}},
        {"SoundController", {}, {}},
        {"AppConstants", {}, {}},
        // The interaction.
        {"Drag", {}, {}},
        {"DownArrowEffect", {}, {}},
        {"LeftArrowEffect", {}, {}},
        {"ArrowEffect", {}, {}},
        {"ButtonEffect", {}, {}},
        {"ScaleBtnEffect", {}, {}},
        {"BlinkEffect", {}, {}},
        {"ReadyEffect", {}, {}},
        {"SlideEffect", {}, {"rotateDone"}},
        {"LoopRotate", {}, {}},
        {"Rotation", {}, {}},
        {"RotateAxix", {}, {}},
        {"ScrollScript", {"speed", "direction"}, {}},
        {"bgScrollling", {"speed"}, {}},
        {"Done_BGScroller", {"scrollSpeed", "tileSizeZ"}, {}},
        {"TimeHandler", {"f_Seconds", "f_Munites", "f_Miliseconds"}, {}},
        {"DragMixIngredients", {"myobj"}, {"doBasicCollison", "changeOrder"}},
        {"TwinWheel", {"leader"}, {}},
        {"TouchShield", {"panel"}, {}},
        {"PieceCountFrames", {"pieces", "frames", "parent", "visible", "delay"}, {}},
        {"DropIn", {"from", "time", "startScale"}, {}},
        {"RollsAlong", {"radius"}, {}},
        {"LoopTween", {"kind", "by", "time", "easetype", "looptype"}, {}},
        {"PlaceOutline", {"piece", "stage", "alpha", "color", "hides"}, {}},
        {"TouchAnswers", {"rows"}, {}},
        {"ImpactEffect", {"contactAngle", "bursts", "damage", "trigger"}, {}},
        // The menus and the levels: each script with a step its scene's buttons call.
        {"mainmenu", {"Policy", "CloseBtns", "FillingBar", "LoadingBg"}, {"play", "rate"}},
        {"scene10", {}, {"home"}},
        {"scene1", {}, {"hit", "play"}},
        {"DragScene1", {}, {}},
        {"CollisionScript", {}, {}},
        {"scene2", {}, {"hit", "play"}},
        {"scene3", {}, {"hit", "play"}},
        {"scene4", {}, {"play"}},
        {"scene5", {}, {"play"}},
        {"s5_Drag1", {}, {}},
        {"s5_Drag2", {"o"}, {}},
        {"scene6", {}, {"play"}},
        {"scene7", {}, {"play"}},
        {"s7_Drag1", {"o"}, {}},
        {"scene8", {}, {"b1", "c7", "play"}},
        {"s8_Drag1", {"o"}, {}},
        {"scene9", {}, {"play"}},
        {"s9_Drag1", {"o"}, {}},
    };
    // The loop walks the rows alone, so only this count shows a class registered without one. Each
    // name must stand in the table once: a row written twice could make up for a missing one.
    EXPECT_EQ(registry.names().size(), std::size(entries));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const eng::ClassInfo* info = registry.info(e.name);
        // An ASSERT, since info is dereferenced below; it ends the whole test, so the rows after a
        // missing class go unchecked.
        ASSERT_NE(info, nullptr);
        auto made = registry.make(e.name);
        ASSERT_NE(made, nullptr);
        // Compares addresses: the object made must report the very ClassInfo registered under this
        // name, not an equal copy or another class's.
        EXPECT_EQ(&made->classInfo(), info);
        for (const char* f : e.fields) EXPECT_NE(info->field(f), nullptr) << f;
        for (const char* m : e.methods) EXPECT_NE(info->method(m), nullptr) << m;
    }
}

}  // namespace

/*
 * Fills a fresh registry through registerInteractionClasses and holds it against a table of names.
 * Each row is looked up, made into an object and asked for the fields and methods it lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/interaction/InteractionClasses.h"

namespace {

// The names scene files use: every class, and the fields and methods they set or call.
TEST(InteractionClasses, SceneFilesReachEveryClassByItsName) {
    eng::TypeRegistry registry;
    game::registerInteractionClasses(registry);
    struct Entry {
        const char* name;
        std::vector<const char*> fields, methods;
    } entries[] = {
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
    };
    // Together with the lookups below, equal counts leave no room for a registered name the table
    // lacks, so a newly registered class needs a row here.
    EXPECT_EQ(registry.names().size(), std::size(entries));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const eng::ClassInfo* info = registry.info(e.name);
        // Fatal, because info is dereferenced below; the rows after a missing class go unchecked.
        ASSERT_NE(info, nullptr);
        auto made = registry.make(e.name);
        ASSERT_NE(made, nullptr);
        // Compares addresses: the object must report the very ClassInfo its name looks up.
        EXPECT_EQ(&made->classInfo(), info);
        // An empty list checks nothing, so {"Drag", {}, {}} only proves that Drag can be found and
        // made.
        for (const char* f : e.fields) EXPECT_NE(info->field(f), nullptr) << f;
        for (const char* m : e.methods) EXPECT_NE(info->method(m), nullptr) << m;
    }
}

}  // namespace

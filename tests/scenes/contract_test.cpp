/*
 * Checks the scenes against what the code expects of them. Contracts gather in one list while the
 * program starts, and the first test then loads each contract's scene and looks for its script,
 * objects, components and button targets. The other tests need no contract: one loads the scenes
 * with build indexes 0 to 10 that exist and looks up the frames and clips they name, and the last
 * validates the scene files against the registered game classes.
 */
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLibrary.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/GameClasses.h"
#include "game/framework/SprelButton.h"
#include "tests/scenes/Contract.h"
#include "tests/support/GameHarness.h"

namespace scenetest {

bool addContract(SceneContract c) {
    // Callers get the list as const, so this is the one place that writes to it. Casting const
    // away is allowed because the vector itself is not declared const.
    const_cast<std::vector<SceneContract>&>(contracts()).push_back(std::move(c));
    return true;
}

const std::vector<SceneContract>& contracts() {
    // Made on the first call, so a contract registered by another file's static initialiser finds
    // the list ready whichever file is initialised first. A namespace-scope vector would not
    // promise that.
    static std::vector<SceneContract> all;
    return all;
}

}  // namespace scenetest

namespace {

namespace fs = std::filesystem;
using scenetest::SceneContract;

eng::Object* findAny(eng::World& w, const std::string& name) {
    eng::Object* found = nullptr;
    w.forEachObject([&](eng::Object& o) {
        // The visit has no early exit, so the test on found keeps the first object of that name
        // when several share it. With no match the result is null.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

bool hasComponent(eng::Object& o, const std::string& kind) {
    if (kind == "sprite") return o.get<eng::Sprite>();
    if (kind == "collider") return o.get<eng::Collider>();
    if (kind == "audio") return o.get<eng::AudioSource>();
    if (kind == "particles") return o.get<eng::ParticleSystem>();
    if (kind == "animator") return o.get<eng::Animator>();
    if (kind == "button") return o.get<game::SprelButton>();
    if (kind == "uiButton") return o.get<eng::UiButton>();
    if (kind == "text") return o.get<eng::Text>();
    // Other kinds are taken as the class name of a behaviour, which is how a scene's script is
    // found. A misspelt kind therefore reads as a missing component.
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()); b && b->classInfo().name == kind) return true;
    return false;
}

}  // namespace

// Every scene a level's code runs in holds what that code looks up.
TEST(SceneContracts, EveryNamedObjectAndComponentIsThere) {
    for (const SceneContract& c : scenetest::contracts()) {
        SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
        gametest::GameHarness h;
        // A failed ASSERT leaves the whole test, so the contracts after this one go unchecked in
        // that run, while a failed EXPECT lets the loop carry on.
        ASSERT_TRUE(h.world().hasScene(c.buildIndex));
        h.load(c.buildIndex);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(h.faults().empty()) << h.faults().front();
        eng::Object* script = findAny(h.world(), c.script);
        ASSERT_NE(script, nullptr) << "no object \"" << c.script << "\"";
        EXPECT_TRUE(hasComponent(*script, c.script)) << "\"" << c.script << "\" does not carry its script";
        for (const auto& need : c.needs) {
            eng::Object* o = findAny(h.world(), need.object);
            ASSERT_NE(o, nullptr) << "no object \"" << need.object << "\"";
            for (const auto& kind : need.components)
                EXPECT_TRUE(hasComponent(*o, kind)) << "\"" << need.object << "\" has no " << kind;
            // An empty touchUp means the contract says nothing about a method, and the button is
            // not looked at further.
            if (!need.touchUp.empty()) {
                auto* b = o->get<game::SprelButton>();
                ASSERT_NE(b, nullptr) << "\"" << need.object << "\" has no sprite button";
                EXPECT_EQ(b->TouchUp, need.touchUp) << "\"" << need.object << "\"";
                EXPECT_NE(b->targetObject, nullptr) << "\"" << need.object << "\" has no target";
            }
        }
    }
}

// Every sprite frame, animation frame and sound clip a scene names exists.
TEST(SceneContracts, EveryFrameAndClipExists) {
    gametest::GameHarness h;
    std::set<std::string> recipes;
    // Recipes are known by file name without extension: click.json provides the clip "click".
    for (const auto& e : fs::directory_iterator(fs::path(gametest::contentDir()) / "sounds"))
        if (e.path().extension() == ".json") recipes.insert(e.path().stem().string());
    for (int index = 0; index <= 10; ++index) {
        if (!h.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        h.load(index);
        h.world().forEachObject([&](eng::Object& o) {
            if (auto* s = o.get<eng::Sprite>(); s && !s->frame.empty()) {
                EXPECT_NE(eng::sprites(h.world()).idOf(s->frame), -1) << o.name() << ": no frame " << s->frame;
            }
            if (auto* p = o.get<eng::ParticleSystem>()) {
                // Unlike a sprite, a particle system may not leave its frame empty unless the
                // catalogue knows that name.
                EXPECT_NE(eng::sprites(h.world()).idOf(p->frame), -1) << o.name() << ": no frame " << p->frame;
            }
            if (auto* a = o.get<eng::Animator>()) {
                for (const auto& clip : a->clips)
                    for (const auto& f : clip.frames)
                        EXPECT_NE(eng::sprites(h.world()).idOf(f), -1)
                            << o.name() << ": clip " << clip.name << ": no frame " << f;
            }
            if (auto* a = o.get<eng::AudioSource>(); a && !a->clip.empty()) {
                EXPECT_TRUE(recipes.count(a->clip)) << o.name() << ": no sound recipe " << a->clip;
            }
        });
    }
}

TEST(SceneContracts, EverySceneFileIsValid) {
    eng::TypeRegistry types;
    game::registerGameClasses(types);
    auto errors = eng::validateAll(fs::path(gametest::contentDir()) / "scenes", types);
    for (const auto& e : errors) ADD_FAILURE() << e;
}

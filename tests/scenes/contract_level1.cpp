/*
 * Builds the list of objects level 1 must provide and hands it to scenetest::addContract while the
 * program's statics are initialised, before main's tests run. Each Need pairs an object name with
 * the components expected on it and, for a button, the method it calls. The fixed entries come
 * first, then the numbered crack objects are appended.
 */
#include <string>
#include <vector>

#include "tests/scenes/Contract.h"

namespace {

using scenetest::Need;

// The crack zones ("crack1" ... "crack11") and their particle objects
// ("crackParticle1" ... "crackParticle20") that the crack trigger reaches.
std::vector<Need> crackObjects() {
    std::vector<Need> needs;
    // Both loops count from 1 and include their upper bound, so they yield 11 + 20 = 31 needs.
    for (int i = 1; i <= 11; ++i) needs.push_back({"crack" + std::to_string(i), {"collider"}});
    for (int i = 1; i <= 20; ++i) needs.push_back({"crackParticle" + std::to_string(i), {"particles"}});
    return needs;
}

// What scene1, its drag handler and its crack trigger look up in level 1.
std::vector<Need> level1Needs() {
    std::vector<Need> needs{
        {"ball", {"sprite", "collider", "button", "CollisionScript"}, "hit"},
        {"house", {"sprite"}},
        {"hammer", {"sprite", "collider"}},
        {"hammerHit", {"collider", "CollisionScript"}},
        {"drill", {"sprite", "collider", "CollisionScript"}},
        {"c1", {"sprite"}},
        {"c2", {"sprite"}},
        {"c3", {"sprite"}},
        {"c4", {"sprite"}},
        {"next", {"sprite", "collider", "button"}, "play"},
        {"p1", {"particles"}},
        {"click", {"audio"}},
        {"hamer", {"audio"}},
        {"buffsound", {"audio"}},
        {"goodsound", {"audio"}},
        {"tasksound", {"audio"}},
        {"Arrow", {"sprite"}},
        {"Arrowleft", {"sprite"}},
        {"bank", {"sprite"}},
        {"a", {"sprite"}},
        {"n", {"sprite"}},
        {"k", {"sprite"}},
        {"soil", {"sprite"}},
        {"jangla", {"sprite"}},
        {"light1", {"sprite"}},
        {"light2", {"sprite"}},
    };
    for (auto& n : crackObjects()) needs.push_back(std::move(n));
    return needs;
}

// The bool exists so that its initialiser makes the call; no test has to name it.
const bool addedLevel1 = scenetest::addContract({1, "scene1", level1Needs()});

}  // namespace

#include "tests/scenes/Contract.h"

namespace {

// What the finale's script looks up in its own scene; the house root
// "zorbel" is not part of it (it comes kept alive from level 8).
const bool addedFinale = scenetest::addContract({10,
                                                 "scene10",
                                                 {
                                                     {"rateUs", {"sprite", "collider", "button"}, "rateUs"},
                                                     {"replay", {"sprite", "collider", "button"}, "replay"},
                                                     {"home", {"sprite", "collider", "button"}, "home"},
                                                     {"yeee", {"audio"}},
                                                     {"click", {"audio"}},
                                                     {"tasksound", {"audio"}},
                                                     {"pr1", {"particles"}},
                                                 }});

}  // namespace

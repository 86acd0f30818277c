#include "tests/scenes/Contract.h"

// What scene2 looks up in level 2.
// clang-format off
static const bool addedLevel2 = scenetest::addContract(
    {2,
     "scene2",
     {{"truck", {"sprite"}},
      {"ttyre", {"sprite"}},
      {"crane", {"sprite"}},
      {"bar", {"sprite"}},
      {"b1", {"sprite", "animator"}},
      {"bucket", {"sprite"}},
      {"liver2", {"sprite"}},
      {"mud1", {"sprite"}},
      {"mud2", {"sprite"}},
      {"mud3", {"sprite"}},
      {"btn1", {"sprite", "collider", "button"}, "hit"},
      {"btn2", {"sprite", "collider", "button"}, "out1"},
      {"next", {"sprite", "collider", "button"}, "play"},
      {"prtt", {"particles"}},
      {"pr1", {"particles"}},
      {"click", {"audio"}},
      {"trucksound", {"audio"}},
      {"tasksound", {"audio"}},
      {"nicesound", {"audio"}}}});
// clang-format on

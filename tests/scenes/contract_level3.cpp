#include "tests/scenes/Contract.h"

// Level 3, haulage: what scene3 looks up, and the buttons' methods.
static const bool addedLevel3 =
    scenetest::addContract({3,
                            "scene3",
                            {
                                {"bar", {"sprite"}},
                                {"trali", {"sprite"}},
                                {"truck1", {"sprite"}},
                                {"truck2", {"sprite"}},
                                {"tyre1", {"sprite"}},
                                {"tyre", {"sprite"}},
                                {"md1", {"sprite"}},
                                {"md2", {"sprite"}},
                                {"btn1", {"sprite", "collider", "button", "ScaleBtnEffect"}, "hit"},
                                {"btn2", {"sprite", "collider", "button"}, "out1"},
                                {"next", {"sprite", "collider", "button"}, "play"},
                                {"pr1", {"particles"}},
                                {"click", {"audio"}},
                                {"trucksound", {"audio"}},
                                {"tasksound", {"audio"}},
                                {"yeee", {"audio"}},
                            }});

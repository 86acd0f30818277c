#include "tests/scenes/Contract.h"

// Level 4, the water tanker: what scene4 looks up, and the buttons' methods.
static const bool addedLevel4 = scenetest::addContract({4,
                                                        "scene4",
                                                        {
                                                            {"tanker", {"sprite"}},
                                                            {"tyre1", {"sprite"}},
                                                            {"tyre2", {"sprite"}},
                                                            {"w1", {"sprite", "collider", "button"}, "w1"},
                                                            {"Arrow", {"sprite", "DownArrowEffect"}},
                                                            {"pani", {"particles"}},
                                                            {"prtt", {"particles"}},
                                                            {"wlayer", {"sprite"}},
                                                            {"pr1", {"particles"}},
                                                            {"next", {"sprite", "collider", "button"}, "play"},
                                                            {"click", {"audio"}},
                                                            {"watersound", {"audio"}},
                                                            {"tasksound", {"audio"}},
                                                            {"gsound", {"audio"}},
                                                        }});

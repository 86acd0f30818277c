#include "tests/scenes/Contract.h"

// Level 7, the walls and the roof: what scene7 and s7_Drag1 look up, and the
// "next" button's method.
static const bool addedLevel7 = scenetest::addContract({7,
                                                        "scene7",
                                                        {
                                                            {"back", {"sprite", "collider"}},
                                                            {"front", {"sprite", "collider"}},
                                                            {"ls", {"sprite", "collider"}},
                                                            {"rs", {"sprite", "collider"}},
                                                            {"roof", {"sprite", "collider"}},
                                                            {"backa", {"sprite"}},
                                                            {"fronta", {"sprite"}},
                                                            {"lsa", {"sprite"}},
                                                            {"rsa", {"sprite"}},
                                                            {"roofa", {"sprite"}},
                                                            {"prtt1", {"particles"}},
                                                            {"prtt2", {"particles"}},
                                                            {"prtt3", {"particles"}},
                                                            {"prtt4", {"particles"}},
                                                            {"prtt5", {"particles"}},
                                                            {"Arrow", {"sprite"}},
                                                            {"pr1", {"particles"}},
                                                            {"next", {"sprite", "collider", "button"}, "play"},
                                                            {"click", {"audio"}},
                                                            {"tasksound", {"audio"}},
                                                            {"yeee", {"audio"}},
                                                        }});

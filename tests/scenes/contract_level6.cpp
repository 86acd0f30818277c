#include "tests/scenes/Contract.h"

// Level 6, cement mixing: what scene6 looks up, and the buttons' methods.
static const bool addedLevel6 = scenetest::addContract({6,
                                                        "scene6",
                                                        {
                                                            {"bar", {"sprite"}},
                                                            {"btn1", {"sprite", "collider", "button"}, "btn1"},
                                                            {"btn", {"sprite", "collider", "button"}, "btn"},
                                                            {"btn2", {"sprite", "collider", "button"}, "btn2"},
                                                            {"truck", {"sprite"}},
                                                            {"drum", {"sprite", "animator"}},
                                                            {"cement", {"particles"}},
                                                            {"layer123", {"sprite"}},
                                                            {"prtt1", {"particles"}},
                                                            {"Arrow", {"sprite"}},
                                                            {"p1", {"particles"}},
                                                            {"next", {"sprite", "collider", "button"}, "play"},
                                                            {"click", {"audio"}},
                                                            {"trucksound", {"audio"}},
                                                            {"mixsound", {"audio"}},
                                                            {"tasksound", {"audio"}},
                                                            {"nicesound", {"audio"}},
                                                        }});

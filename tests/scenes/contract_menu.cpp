#include "tests/scenes/Contract.h"

namespace {

// What the main menu's script and the framework behaviours it relies on look up.
const bool addedMenu = scenetest::addContract({0,
                                               "mainmenu",
                                               {
                                                   {"bgsound", {"audio", "BgSoundController"}},
                                                   {"click", {"audio"}},
                                                   {"char", {"sprite"}},
                                                   {"text1", {"sprite"}},
                                                   {"drill", {"sprite"}},
                                                   {"hammer", {"sprite"}},
                                                   {"play", {"sprite", "collider", "button"}, "play"},
                                                   {"rate", {"sprite", "collider", "button"}, "rate"},
                                                   {"PrivacyPolicies", {"sprite", "uiButton"}},
                                                   {"Policy", {"sprite"}},
                                                   {"CloseBtns", {"sprite", "uiButton"}},
                                                   {"pop", {"sprite"}},
                                                   {"yes", {"sprite", "collider", "button"}, "yes"},
                                                   {"no", {"sprite", "collider", "button"}, "no"},
                                                   {"LoadingBg", {"sprite"}},
                                                   {"FillingBar", {"sprite"}},
                                                   {"ZellAdsManager", {"ZellAdsManager"}},
                                               }});

}  // namespace

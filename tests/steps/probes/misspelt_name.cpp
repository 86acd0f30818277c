// A row's step named from outside its class with a typo.
#include "tests/steps/probes/Scene5.h"

constexpr eng::Step kNext = eng::Step::of<game::scene5>("step5S");

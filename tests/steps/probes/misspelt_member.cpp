// A member pointer with a typo.
#include "tests/steps/probes/Scene5.h"

namespace game {
void scene5::step1() {
    eng::Step next = &scene5::step5S;
    (void)next;
}
}  // namespace game

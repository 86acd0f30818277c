// A completion named by a member that the step table does not list.
#include "tests/steps/probes/Scene5.h"

namespace game {
void scene5::step1() {
    eng::Step next = &scene5::step55;
    (void)next;
}
}  // namespace game

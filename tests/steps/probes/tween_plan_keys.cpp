// Tween requests in the code are plans: a misspelt key, or a completion
// named by a string inside the request, does not compile (a completion is a
// step, passed beside the plan by member pointer).
#include "engine/tween/TweenPlan.h"

namespace {
const eng::TweenPlan kMisspelt{.x = -3.3f, .tiem = 1};
const eng::TweenPlan kNamedCompletion{.x = 0, .time = 0.2f, .oncomplete = "run"};
}  // namespace

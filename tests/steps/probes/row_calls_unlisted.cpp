// A row that calls a step its class does not list.
#include "engine/core/Binding.h"

namespace game {

// The table below turns each `start` into a step that runs drill with its row, while `then` just
// names a step to call.
struct Drilling {
    eng::StepName start;
    eng::StepName then;
};
// "step5" is listed by the class; "step8S" matches neither a listed step nor a `start`.
inline constexpr Drilling kDrillings[] = {{"step4", "step5"}, {"step7", "step8S"}};

class scene5 : public eng::Bound<scene5> {
public:
    static constexpr const char* className = "scene5";
    void step5() {}
    void step8() {}

private:
    void drill(const Drilling&) {}

public:
    static constexpr auto steps = eng::stepTable<scene5>({{"step5", &scene5::step5}, {"step8", &scene5::step8}},
                                                         eng::rowSteps<&scene5::drill>(kDrillings, &Drilling::start),
                                                         eng::rowCalls(kDrillings, &Drilling::then));
};

}  // namespace game

#pragma once

// A level script as a level writes it, for the probes: step55 is a member
// that its step table does not list.

#include "engine/core/Binding.h"

namespace game {

class scene5 : public eng::Bound<scene5> {
public:
    static constexpr const char* className = "scene5";

    void step1();
    void step5();
    void step55();

    static constexpr auto steps = eng::stepTable<scene5>({{"step1", &scene5::step1}, {"step5", &scene5::step5}});
};

}  // namespace game

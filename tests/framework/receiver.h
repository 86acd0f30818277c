#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Binding.h"

namespace fwtest {

// The receiving end of a sprite button: notes each call it gets, by name and argument.
class Receiver : public eng::Bound<Receiver> {
public:
    static constexpr const char* className = "Receiver";
    static void bind(eng::Binder<Receiver>& b) { b.method("number", &Receiver::numberWith); }

    void down() { got.push_back("down"); }
    void up() {
        got.push_back("up");
        if (onUp) onUp();
    }
    void number() { got.push_back("number()"); }
    void numberWith(int n) { got.push_back("number(" + std::to_string(n) + ")"); }

    std::vector<std::string> got;
    std::function<void()> onUp;  // lets a test act inside the call

    static constexpr auto steps =
        eng::stepTable<Receiver>({{"down", &Receiver::down}, {"up", &Receiver::up}, {"number", &Receiver::number}});
};

}  // namespace fwtest

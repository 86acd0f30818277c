/*
 * Maps a class name to its field description and to a function that makes an instance. Classes are
 * added by type; the scene reader then looks them up by the name found in a file, first for the
 * description, then to make an object.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Binding.h"

namespace eng {

// Behaviour classes by name, for scene files: `{"class": "SprelButton", ...}`.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;

    template <class T>
    void add() {
        // Adding the same class again replaces its entry.
        entries_[T::className] = {&classInfoOf<T>(), [] { return std::make_unique<T>(); }};
    }
    const ClassInfo* info(std::string_view className) const {
        auto it = entries_.find(className);
        return it == entries_.end() ? nullptr : it->second.info;
    }
    std::unique_ptr<Behaviour> make(std::string_view className) const {
        auto it = entries_.find(className);
        // An unknown name gives null, not an exception.
        return it == entries_.end() ? nullptr : it->second.make();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> r;
        // The order is that of the hash map, so it is unspecified.
        for (const auto& [k, v] : entries_) r.push_back(k);
        return r;
    }

private:
    struct Entry {
        const ClassInfo* info;
        Factory make;
    };
    // The hash together with equal_to<> lets find() take a string_view without building a string.
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
};

}  // namespace eng

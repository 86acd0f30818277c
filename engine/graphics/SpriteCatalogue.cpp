/*
 * Stores frames in a list whose index is the id, with a map from name to id.
 */
#include "engine/graphics/SpriteCatalogue.h"

namespace eng {

int SpriteCatalogue::add(FrameInfo f) {
    auto it = ids_.find(f.name);
    if (it != ids_.end()) {
        // Replacing in place keeps the id valid for its holders.
        frames_[static_cast<size_t>(it->second)] = std::move(f);
        return it->second;
    }
    int id = static_cast<int>(frames_.size());
    ids_.emplace(f.name, id);
    frames_.push_back(std::move(f));
    return id;
}

int SpriteCatalogue::idOf(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

const FrameInfo* SpriteCatalogue::info(int id) const {
    // Adding a new name may move the list and invalidate this pointer.
    return id >= 0 && static_cast<size_t>(id) < frames_.size() ? &frames_[static_cast<size_t>(id)] : nullptr;
}

}  // namespace eng

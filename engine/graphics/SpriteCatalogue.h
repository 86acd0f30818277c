#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"

namespace eng {

// What the runtime knows of every sprite frame: its id, its size in world
// units and its pivot (fractions from the left and from the bottom).
struct FrameInfo {
    std::string name;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    std::string file;  // source file, empty for frames made in code
};

class SpriteCatalogue {
public:
    // Adds (or replaces) a frame and returns its id.
    int add(FrameInfo f);
    int idOf(std::string_view name) const;  // -1 when absent
    const FrameInfo* info(int id) const;
    const FrameInfo* info(std::string_view name) const { return info(idOf(name)); }
    size_t size() const { return frames_.size(); }
    const std::vector<FrameInfo>& frames() const { return frames_; }

private:
    std::vector<FrameInfo> frames_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids_;
};

}  // namespace eng

#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "engine/content/JsonSource.h"

namespace eng {

// Parses the files a scene is about to include on threads of their own, a
// few at a time, while the reader reads the one before: parsing is most of
// the reading of a large scene. Nothing is trusted ahead of the reader: it
// still checks each include before it opens it, and what it opens is what
// the file held when it was parsed here (a file parsed ahead and then
// refused is only thrown away). A fault found in parsing reaches the reader
// where it opens the file, as it would have without parsing ahead.
class ParseAhead {
public:
    // Files to parse ahead, in the order they will be opened; `shown` is the
    // name used in messages. Only plain files (no link, no FIFO) are parsed ahead.
    void plan(const std::filesystem::path& file, std::string shown);
    // The file parsed, when it was parsed ahead; throws the SceneError its
    // parse threw.
    std::optional<JsonSource> take(const std::filesystem::path& file);

private:
    static constexpr size_t kAtOnce = 3;
    struct Planned {
        std::filesystem::path file;
        std::string shown;
    };
    void start();

    std::deque<Planned> waiting_;
    std::map<std::filesystem::path, std::future<JsonSource>> parsing_;
};

}  // namespace eng

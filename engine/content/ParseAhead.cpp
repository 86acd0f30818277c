/*
 * Runs a limited number of parses and queues the rest in the order planned. A slot stays occupied
 * until its result is taken, even when the parse has finished, so both planning a file and taking
 * one refill the slots from the queue.
 */
#include "engine/content/ParseAhead.h"

#include <utility>

namespace eng {

namespace {

// The browser build has no threads: the parse waits until the file is opened.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;
#else
constexpr std::launch kAside = std::launch::async;
#endif

}  // namespace

void ParseAhead::plan(const std::filesystem::path& file, std::string shown) {
    std::error_code ec;
    auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status) || parsing_.count(file)) return;
    waiting_.push_back({file, std::move(shown)});
    start();
}

void ParseAhead::start() {
    while (parsing_.size() < kAtOnce && !waiting_.empty()) {
        Planned p = std::move(waiting_.front());
        waiting_.pop_front();
        // A path planned twice while the slots were full is queued twice; the second is dropped if
        // the first is still held.
        if (parsing_.count(p.file)) continue;
        parsing_.emplace(p.file, std::async(kAside, [file = p.file, shown = std::move(p.shown)] {
                             return JsonSource::read(file, shown);
                         }));
    }
}

std::optional<JsonSource> ParseAhead::take(const std::filesystem::path& file) {
    auto it = parsing_.find(file);
    if (it == parsing_.end()) return std::nullopt;
    std::future<JsonSource> parsed = std::move(it->second);
    parsing_.erase(it);
    // Refill before get() blocks, so the next file parses during the wait.
    start();
    return parsed.get();
}

}  // namespace eng

#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// A JSON document (comments allowed) together with the line on which each of
// its members and array elements was written, for error messages: nlohmann
// keeps no positions in its values, so a second, SAX pass records them.
// Its implicit default constructor makes a null nlohmann::json, which
// allocates nothing and cannot throw, whatever exception-escape reads into it.
// NOLINTNEXTLINE(bugprone-exception-escape)
class JsonSource {
public:
    using Pointer = nlohmann::json::json_pointer;

    // Larger or deeper documents are refused: no scene needs them, and the
    // position of every member costs memory in proportion to its depth.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxDepth = 32;  // objects and arrays open at once

    // `file` is the name used in messages. A syntax error, a number beyond
    // the range of a double or nesting deeper than kMaxDepth throws
    // SceneError "file:line: what is wrong".
    static JsonSource parse(const std::string& text, std::string file);
    // Reads and parses a file; a file that cannot be read, that is no regular
    // file or that is larger than kMaxBytes throws SceneError.
    static JsonSource read(const std::filesystem::path& path, std::string file);

    const nlohmann::json& doc() const { return doc_; }
    const std::string& file() const { return file_; }
    // The line of the member key or array element at `at`; for anything not
    // recorded, the line of its nearest recorded parent (1 for the document).
    int line(const Pointer& at) const;
    // "file:line: " for messages.
    std::string where(const Pointer& at) const;
    // The keys of the object at `at` in the order they are written (the
    // parsed object itself keeps them sorted).
    std::vector<std::string> keysInOrder(const Pointer& at) const;

    struct Mark {
        int line = 0;
        size_t seq = 0;  // order of appearance in the text
    };

private:
    std::string file_;
    nlohmann::json doc_;
    std::unordered_map<std::string, Mark> marks_;
};

}  // namespace eng

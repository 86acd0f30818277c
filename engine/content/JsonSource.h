#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// A JSON document (comments allowed) together with the line on which each of
// its members and array elements was written, for error messages. nlohmann
// keeps no positions in its values, so the document is built by a reader of
// our own that notes the line of every value it makes, keyed by the value's
// place in memory (which moving the document keeps). Only an error message
// turns a value into text.
// Its implicit default constructor makes a null nlohmann::json, which
// allocates nothing and cannot throw, whatever exception-escape reads into it.
// NOLINTNEXTLINE(bugprone-exception-escape)
class JsonSource {
public:
    // Larger or deeper documents are refused: no scene needs them.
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
    // The line of `value`, a value of doc() or one inside a value taken from
    // it: of its key for an object's member, of its start for an array's
    // element and for the document.
    int line(const nlohmann::json& value) const;
    // Moves `value`, a value of doc(), out for a reader that keeps it (null
    // is left in its place); the values inside it keep their lines.
    nlohmann::json take(const nlohmann::json& value);
    // Frees the document once its reader is done with it: the lines of the
    // values taken from it stay known.
    void dropDocument();
    // "file:line: " for messages.
    std::string where(const nlohmann::json& value) const;
    // The keys of the object `value` in the order they are written (the
    // parsed object itself keeps them sorted).
    std::vector<std::string> keysInOrder(const nlohmann::json& value) const;

    struct Mark {
        const nlohmann::json* value = nullptr;
        int line = 0;
    };
    // The keys of one object in the order written: keys_[first] on.
    struct Members {
        const nlohmann::json::object_t* object = nullptr;
        uint32_t first = 0, count = 0;
    };

private:
    const Mark* mark(const nlohmann::json& value) const;

    std::string file_;
    nlohmann::json doc_;
    int docLine_ = 1;
    std::vector<Mark> marks_;       // by the value's address
    std::vector<Members> members_;  // by the object's address, while the document lives
    std::vector<const std::string*> keys_;
};

}  // namespace eng

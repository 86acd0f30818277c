#include "engine/content/JsonSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/content/SceneError.h"

namespace eng {
namespace {

using nlohmann::json;

// Line numbers of byte offsets in one text.
class LineIndex {
public:
    explicit LineIndex(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') breaks_.push_back(i);
    }
    // The 1-based line of the byte at `offset`: a newline belongs to the line it ends.
    int lineOf(size_t offset) const {
        return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
    }

private:
    std::vector<size_t> breaks_;
};

// An input iterator for the parser that publishes how far the parser has read.
// The lexer reads at most one character past a number, and never past the
// closing quote of a string or the last letter of a literal, so when the
// parser reports a key or a value, the last character read lies on the line
// where that token was written.
class TrackedChars {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars() = default;
    TrackedChars(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    reference operator*() const { return *at_; }
    TrackedChars& operator++() {
        ++at_;
        if (furthest_) *furthest_ = at_;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackedChars& a, const TrackedChars& b) { return a.at_ == b.at_; }

private:
    const char* at_ = nullptr;
    const char** furthest_ = nullptr;
};

// Records the line of every object member (at its key) and array element.
class LineRecorder : public nlohmann::json_sax<json> {
public:
    LineRecorder(const std::string& text, const char** furthest,
                 std::unordered_map<std::string, JsonSource::Mark>& marks)
        : begin_(text.data()), furthest_(furthest), index_(text), marks_(marks) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        memberAt_ = open_.back().at / k;
        if (!record(memberAt_) && !duplicate_) duplicate_ = memberAt_;
        return true;
    }
    // The second occurrence of the first key written twice in one object.
    const std::optional<json::json_pointer>& duplicate() const { return duplicate_; }
    int duplicateLine() const { return duplicateLine_; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Container {
        json::json_pointer at;
        bool array;
        size_t next = 0;
    };

    int currentLine() const {
        size_t read = static_cast<size_t>(*furthest_ - begin_);
        return index_.lineOf(read == 0 ? 0 : read - 1);
    }
    bool record(const json::json_pointer& at) {
        bool fresh = marks_.emplace(at.to_string(), JsonSource::Mark{currentLine(), marks_.size()}).second;
        if (!fresh && !duplicate_) duplicateLine_ = currentLine();
        return fresh;
    }
    // Where the value just read sits: the member named by the last key, or the next element.
    json::json_pointer place() {
        if (open_.empty()) return json::json_pointer();
        Container& c = open_.back();
        if (!c.array) return memberAt_;
        json::json_pointer at = c.at / c.next++;
        record(at);
        return at;
    }
    bool value() {
        place();
        return true;
    }
    bool open(bool array) {
        json::json_pointer at = place();
        if (open_.empty()) record(at);
        open_.push_back({at, array});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    const char* begin_;
    const char** furthest_;
    LineIndex index_;
    std::unordered_map<std::string, JsonSource::Mark>& marks_;
    std::vector<Container> open_;
    std::optional<json::json_pointer> duplicate_;
    int duplicateLine_ = 0;
    json::json_pointer memberAt_;
};

// nlohmann's message without its own "[json.exception...] parse error at line L, column C: " prefix.
std::string parserReason(const json::parse_error& e) {
    std::string what = e.what();
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

JsonSource JsonSource::parse(const std::string& text, std::string file) {
    JsonSource s;
    s.file_ = std::move(file);
    try {
        s.doc_ = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // e.byte is the 1-based offset of the character the parser stopped at.
        size_t at = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        throw SceneError(s.file_ + ":" + std::to_string(LineIndex(text).lineOf(at)) + ": " + parserReason(e));
    }
    const char* furthest = text.data();
    LineRecorder recorder(text, &furthest, s.marks_);
    TrackedChars first(text.data(), &furthest), last(text.data() + text.size(), nullptr);
    json::sax_parse(first, last, &recorder, json::input_format_t::json, true, /*ignore_comments=*/true);
    // The parsed object keeps only the last of two equal keys: refuse rather than lose one.
    if (const auto& dup = recorder.duplicate())
        throw SceneError(s.file_ + ":" + std::to_string(recorder.duplicateLine()) + ": key \"" + dup->back() +
                         "\" written twice (first at line " + std::to_string(s.line(*dup)) + ")");
    return s;
}

JsonSource JsonSource::read(const std::filesystem::path& path, std::string file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(file + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), std::move(file));
}

int JsonSource::line(const Pointer& at) const {
    for (Pointer p = at;; p = p.parent_pointer()) {
        auto it = marks_.find(p.to_string());
        if (it != marks_.end()) return it->second.line;
        if (p.empty()) return 1;
    }
}

std::vector<std::string> JsonSource::keysInOrder(const Pointer& at) const {
    std::vector<std::pair<size_t, std::string>> keyed;
    for (const auto& [key, value] : doc_.at(at).items()) {
        auto it = marks_.find((at / key).to_string());
        keyed.emplace_back(it == marks_.end() ? 0 : it->second.seq, key);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> keys;
    for (auto& k : keyed) keys.push_back(std::move(k.second));
    return keys;
}

std::string JsonSource::where(const Pointer& at) const { return file_ + ":" + std::to_string(line(at)) + ": "; }

}  // namespace eng

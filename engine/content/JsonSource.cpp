#include "engine/content/JsonSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/content/SceneError.h"
#include "engine/core/Strings.h"

namespace eng {
namespace {

using nlohmann::json;

// nlohmann's message without its own "[json.exception.KIND.N] " and
// "parse error at line L, column C: " prefixes, which would repeat the line.
std::string libraryReason(std::string what) {
    if (what.starts_with("[json.exception.")) {
        size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.starts_with("parse error")) {
        size_t column = what.find("column ");
        size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    // The library quotes the text it last read in single quotes, at the end:
    // a long one is cut as every quoted value is.
    size_t open = what.find('\''), close = what.rfind('\'');
    if (open != std::string::npos && close > open)
        what = what.substr(0, open + 1) + excerpt(std::string_view(what).substr(open + 1, close - open - 1)) +
               what.substr(close);
    return what;
}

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
    // Syntax errors and numbers out of range stop the pass here, with the
    // byte offset the parser had reached.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        failure_ = {index_.lineOf(position == 0 ? 0 : position - 1), libraryReason(e.what())};
        return false;
    }
    struct Failure {
        int line = 0;
        std::string what;
    };
    // Why the pass stopped, when it did.
    const std::optional<Failure>& failure() const { return failure_; }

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
        if (open_.size() >= JsonSource::kMaxDepth) {
            failure_ = {currentLine(), "nested deeper than " + std::to_string(JsonSource::kMaxDepth) +
                                           " levels of objects and arrays"};
            return false;
        }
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
    std::optional<Failure> failure_;
};

}  // namespace

// The positions pass runs first: it sees every fault of the text with the
// place where it stands, and it stops at the nesting limit before the
// document is built. The document itself is built only from a text that passed.
JsonSource JsonSource::parse(const std::string& text, std::string file) {
    JsonSource s;
    s.file_ = std::move(file);
    auto refuse = [&](int line, const std::string& what) {
        throw SceneError(printable(s.file_) + ":" + std::to_string(line) + ": " + printable(what));
    };
    if (text.size() > kMaxBytes)
        refuse(1,
               "the file is larger than " + std::to_string(kMaxBytes) + " bytes (" + std::to_string(text.size()) + ")");
    const char* furthest = text.data();
    LineRecorder recorder(text, &furthest, s.marks_);
    TrackedChars first(text.data(), &furthest), last(text.data() + text.size(), nullptr);
    try {
        json::sax_parse(first, last, &recorder, json::input_format_t::json, true, /*ignore_comments=*/true);
        if (const auto& failed = recorder.failure()) refuse(failed->line, failed->what);
        s.doc_ = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Not expected after a clean pass, but no exception of the library leaves the reader.
        refuse(recorder.failure() ? recorder.failure()->line : 1, libraryReason(e.what()));
    }
    // The parsed object keeps only the last of two equal keys: refuse rather than lose one.
    if (const auto& dup = recorder.duplicate())
        refuse(recorder.duplicateLine(),
               "key " + quote(dup->back()) + " written twice (first at line " + std::to_string(s.line(*dup)) + ")");
    return s;
}

JsonSource JsonSource::read(const std::filesystem::path& path, std::string file) {
    std::error_code ec;
    // A FIFO or a device would block or never end.
    auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw SceneError(printable(file) + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(printable(file) + ": cannot read the file");
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) throw SceneError(printable(file) + ": cannot read the file");
    if (text.size() > kMaxBytes)
        throw SceneError(printable(file) + ":1: the file is larger than " + std::to_string(kMaxBytes) + " bytes");
    return parse(text, std::move(file));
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

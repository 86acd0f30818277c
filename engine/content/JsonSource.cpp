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

// The 1-based line of the byte at `offset`: a newline belongs to the line it ends.
int lineOf(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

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

// Builds the document and notes the line of every value it makes: an
// object's member at its key, an array's element where it starts. A value is
// known by its address: a member's lies in its object's tree from the moment
// it is inserted, an element's in its array once the array is complete, and
// moving a container moves neither (only the handle to its heap storage).
class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    using Mark = JsonSource::Mark;

    DocumentBuilder(const std::string& text, const char** furthest, std::vector<Mark>& marks,
                    std::vector<JsonSource::Members>& members, std::vector<const std::string*>& keys)
        : text_(text), furthest_(furthest), marks_(marks), members_(members), keys_(keys) {}

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool v) override { return add(json(v)); }
    bool number_integer(number_integer_t v) override { return add(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(json(v)); }
    bool string(string_t& v) override { return add(json(std::move(v))); }
    bool binary(binary_t& v) override { return add(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        Container& c = open_.back();
        c.key = k;
        c.keyLine = currentLine();
        auto it = c.value.find(k);
        if (it != c.value.end() && !duplicate_) duplicate_ = Duplicate{k, c.keyLine, lineNoted(&*it)};
        return true;
    }
    // Syntax errors and numbers out of range stop the pass here, with the
    // byte offset the parser had reached.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        failure_ = {lineOf(text_, position == 0 ? 0 : position - 1), libraryReason(e.what())};
        return false;
    }

    struct Failure {
        int line = 0;
        std::string what;
    };
    // Why the pass stopped, when it did.
    const std::optional<Failure>& failure() const { return failure_; }
    // The first key written twice in one object: its second line, and the first.
    struct Duplicate {
        std::string key;
        int line = 0, first = 0;
    };
    const std::optional<Duplicate>& duplicate() const { return duplicate_; }
    json takeDocument() { return std::move(doc_); }
    int documentLine() const { return docLine_; }

private:
    struct Container {
        json value;
        bool array = false;
        int line = 0;     // where it is written (as a member: its key's line)
        std::string key;  // an object's member being read
        int keyLine = 0;
        std::vector<int> elements;              // an array's: the line of each element
        std::vector<const std::string*> order;  // an object's: its keys as written
    };

    // The line of the last character read: when the parser reports a key or
    // a value, that character lies on the line where the token was written
    // (the lexer reads at most one character past a number, and never past
    // the closing quote of a string or the last letter of a literal). The
    // parser only reads on, so the count of lines goes on from the last call.
    int currentLine() {
        size_t read = static_cast<size_t>(*furthest_ - text_.data());
        size_t at = read == 0 ? 0 : read - 1;
        for (; counted_ < at; ++counted_)
            if (text_[counted_] == '\n') ++lines_;
        return 1 + lines_;
    }
    // Where the value being read is written.
    int lineHere() {
        if (open_.empty() || open_.back().array) return currentLine();
        return open_.back().keyLine;
    }
    void note(const json* value, int line) { marks_.push_back({value, line}); }
    int lineNoted(const json* value) const {
        for (const Mark& m : marks_)
            if (m.value == value) return m.line;
        return 0;
    }
    // Puts a finished value in its place: the open container, or the document.
    void place(json&& value, int line) {
        if (open_.empty()) {
            doc_ = std::move(value);
            docLine_ = line;
            return;
        }
        Container& c = open_.back();
        if (c.array) {
            c.value.get_ref<json::array_t&>().push_back(std::move(value));
            c.elements.push_back(line);
            return;
        }
        // A key written twice keeps its first value; the document is refused anyway.
        auto [it, fresh] = c.value.get_ref<json::object_t&>().emplace(c.key, std::move(value));
        if (!fresh) return;
        note(&it->second, line);
        c.order.push_back(&it->first);
    }
    bool add(json&& value) {
        // A document that is a bare value has no line of its own.
        place(std::move(value), open_.empty() ? 1 : lineHere());
        return true;
    }
    bool open(bool array) {
        if (open_.size() >= JsonSource::kMaxDepth) {
            failure_ = {currentLine(), "nested deeper than " + std::to_string(JsonSource::kMaxDepth) +
                                           " levels of objects and arrays"};
            return false;
        }
        int line = lineHere();
        open_.push_back({array ? json::array() : json::object(), array, line});
        return true;
    }
    bool close() {
        Container c = std::move(open_.back());
        open_.pop_back();
        if (c.array) {
            auto& elements = c.value.get_ref<json::array_t&>();
            for (size_t i = 0; i < elements.size(); ++i) note(&elements[i], c.elements[i]);
        } else {
            members_.push_back({c.value.get_ptr<const json::object_t*>(), static_cast<uint32_t>(keys_.size()),
                                static_cast<uint32_t>(c.order.size())});
            keys_.insert(keys_.end(), c.order.begin(), c.order.end());
        }
        place(std::move(c.value), c.line);
        return true;
    }

    const std::string& text_;
    const char** furthest_;
    size_t counted_ = 0;
    int lines_ = 0;
    std::vector<Mark>& marks_;
    std::vector<JsonSource::Members>& members_;
    std::vector<const std::string*>& keys_;
    std::vector<Container> open_;
    json doc_;
    int docLine_ = 1;
    std::optional<Failure> failure_;
    std::optional<Duplicate> duplicate_;
};

}  // namespace

// One pass builds the document, notes where each value stands and stops at
// the first fault of the text, or at the nesting limit before going deeper.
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
    DocumentBuilder builder(text, &furthest, s.marks_, s.members_, s.keys_);
    TrackedChars first(text.data(), &furthest), last(text.data() + text.size(), nullptr);
    try {
        json::sax_parse(first, last, &builder, json::input_format_t::json, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Not expected (the builder reports every fault), but no exception of the library leaves the reader.
        refuse(builder.failure() ? builder.failure()->line : 1, libraryReason(e.what()));
    }
    if (const auto& failed = builder.failure()) refuse(failed->line, failed->what);
    // The parsed object keeps only one of two equal keys: refuse rather than lose one.
    if (const auto& dup = builder.duplicate())
        refuse(dup->line,
               "key " + quote(dup->key) + " written twice (first at line " + std::to_string(dup->first) + ")");
    s.doc_ = builder.takeDocument();
    s.docLine_ = builder.documentLine();
    std::sort(s.marks_.begin(), s.marks_.end(),
              [](const Mark& a, const Mark& b) { return std::less<const json*>()(a.value, b.value); });
    std::sort(s.members_.begin(), s.members_.end(), [](const Members& a, const Members& b) {
        return std::less<const json::object_t*>()(a.object, b.object);
    });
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

const JsonSource::Mark* JsonSource::mark(const json& value) const {
    auto it = std::lower_bound(marks_.begin(), marks_.end(), &value,
                               [](const Mark& m, const json* v) { return std::less<const json*>()(m.value, v); });
    return it != marks_.end() && it->value == &value ? &*it : nullptr;
}

int JsonSource::line(const json& value) const {
    if (&value == &doc_) return docLine_;
    const Mark* m = mark(value);
    return m ? m->line : docLine_;
}

// The document's values are its own to give away: the const view is for readers.
json JsonSource::take(const json& value) { return std::move(const_cast<json&>(value)); }

std::vector<std::string> JsonSource::keysInOrder(const json& value) const {
    std::vector<std::string> keys;
    const auto* object = value.get_ptr<const json::object_t*>();
    if (!object) return keys;
    auto it = std::lower_bound(members_.begin(), members_.end(), object, [](const Members& m, const json::object_t* o) {
        return std::less<const json::object_t*>()(m.object, o);
    });
    if (it == members_.end() || it->object != object) return keys;
    keys.reserve(it->count);
    for (uint32_t k = 0; k < it->count; ++k) keys.push_back(*keys_[it->first + k]);
    return keys;
}

void JsonSource::dropDocument() {
    doc_ = nullptr;
    members_ = {};
    keys_ = {};
}

std::string JsonSource::where(const json& value) const { return file_ + ":" + std::to_string(line(value)) + ": "; }

}  // namespace eng

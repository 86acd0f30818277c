/*
 * Decides in one forward scan whether a text is a complete XML document, without building a tree.
 * The character check runs over the whole text first; then a loop hands each stretch to the text
 * or the markup reader, which moves the shared position past what it accepts. Start tags push onto
 * a stack of open elements and end tags must match its top, so an empty stack at the end means
 * everything was closed. The first failure records its message and its false return travels
 * straight up to the caller.
 */
#include "engine/content/XmlCheck.h"

#include <algorithm>
#include <vector>

#include "engine/core/Strings.h"

namespace eng::xml {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 letter passes byte by byte
// without being decoded. The cast matters: where char is signed those bytes are negative and the
// comparison would miss them.
bool nameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool nameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return nameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class Scan {
public:
    explicit Scan(std::string_view text) : s_(text) {}

    bool run() {
        // The byte order mark is stepped over here because its bytes are not blanks and would
        // otherwise be reported as text outside the root.
        if (s_.starts_with("\xEF\xBB\xBF")) i_ = 3;
        if (!plainCharacters()) return false;
        bool rootSeen = false;
        while (i_ < s_.size()) {
            // Either branch moves i_ forward or fails, so the loop ends. text() stops at the next
            // '<', which the following turn gives to markup().
            if (s_[i_] != '<') {
                if (!text(open_.empty())) return false;
                continue;
            }
            if (!markup(rootSeen)) return false;
        }
        // The innermost open element is the one named, at the line of its start tag.
        if (!open_.empty())
            return fail(s_.size(), "the file ends inside <" + shown(open_.back().name) + "> opened on line " +
                                       std::to_string(lineOf(open_.back().at)) + " (is it cut short?)");
        if (!rootSeen) return fail(s_.size(), "no root element");
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // What begins with '<': a comment, a processing instruction, CDATA, a
    // declaration, an end tag or a start tag.
    bool markup(bool& rootSeen) {
        std::string_view rest = s_.substr(i_);
        // The order of these tests matters: comments and CDATA also begin with "<!", so they must
        // be recognised before doctype() takes the rest, and startTag() gets only what nothing
        // else claimed.
        if (rest.starts_with("<!--")) return skipPast(4, "-->", "a comment");
        if (rest.starts_with("<?")) return skipPast(2, "?>", "a processing instruction");
        if (rest.starts_with("<![CDATA[")) {
            if (open_.empty()) return fail(i_, "a CDATA section outside the root element");
            return skipPast(9, "]]>", "a CDATA section");
        }
        if (rest.starts_with("<!")) return doctype(rootSeen);
        if (rest.starts_with("</")) return endTag();
        return startTag(rootSeen);
    }

    // The name is a view into the scanned text, which must outlive the scan; `at` is the offset of
    // the tag's '<', turned into a line number only when a message needs it.
    struct Open {
        std::string_view name;
        size_t at;
    };

    int lineOf(size_t at) const {
        return 1 + static_cast<int>(std::count(s_.begin(), s_.begin() + static_cast<ptrdiff_t>(at), '\n'));
    }
    bool fail(size_t at, const std::string& what) {
        error_ = "line " + std::to_string(lineOf(std::min(at, s_.size()))) + ": " + what;
        return false;
    }
    static std::string shown(std::string_view name) { return excerpt(name); }
    // "<name>: ", appended piece by piece: GCC 12 at -O3 takes "<" + a
    // string for an overlapping copy (a false -Wrestrict).
    static std::string inTag(std::string_view name) {
        std::string r;
        r += '<';
        r += shown(name);
        r += ">: ";
        return r;
    }

    // XML allows no control character but tab, line feed and carriage return.
    bool plainCharacters() {
        for (size_t k = i_; k < s_.size(); ++k) {
            auto c = static_cast<unsigned char>(s_[k]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return fail(k, "a control character (byte " + std::to_string(c) + ")");
        }
        return true;
    }

    bool skipPast(size_t opener, std::string_view closer, const char* what) {
        // The search starts after the opener so that the two cannot share characters: in "<!-->"
        // the dashes of "<!--" do not also serve as the closing "-->".
        size_t end = s_.find(closer, i_ + opener);
        if (end == std::string_view::npos) return fail(i_, std::string(what) + " that is never closed");
        i_ = end + closer.size();
        return true;
    }

    // A document type declaration, with its internal subset in brackets.
    bool doctype(bool rootSeen) {
        if (rootSeen || !open_.empty()) return fail(i_, "a declaration inside or after the root element");
        size_t start = i_;
        int depth = 0;
        // A '>' inside the brackets ends an inner declaration, not this one. In <!DOCTYPE a
        // [<!ENTITY b "c">]> the first '>' is met at depth 1 and passed over, the last at depth 0
        // ends it.
        for (size_t k = i_ + 2; k < s_.size(); ++k) {
            if (s_[k] == '[') ++depth;
            if (s_[k] == ']') --depth;
            if (s_[k] == '>' && depth <= 0) {
                i_ = k + 1;
                return true;
            }
        }
        return fail(start, "a declaration that is never closed");
    }

    // Returns an empty view and leaves i_ where it was when no name starts here; callers take that
    // as their error case.
    std::string_view name() {
        size_t start = i_;
        if (i_ < s_.size() && nameStart(s_[i_]))
            while (++i_ < s_.size() && nameChar(s_[i_])) {
            }
        return s_.substr(start, i_ - start);
    }

    void skipSpace() {
        while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
    }

    // &name; &#digits; &#xhex;
    bool reference() {
        // For "&#38;" i_ passes '&' and '#', the digits run from offset 2 to 4, and the ';' at 4
        // completes it. "&#;" and "&#x;" fail because no digit was consumed.
        size_t start = i_++;
        bool whole;
        if (i_ < s_.size() && s_[i_] == '#') {
            bool hex = ++i_ < s_.size() && s_[i_] == 'x';
            if (hex) ++i_;
            size_t digits = i_;
            while (i_ < s_.size() && (hex ? hexDigit(s_[i_]) : (s_[i_] >= '0' && s_[i_] <= '9'))) ++i_;
            whole = i_ > digits;
        } else {
            whole = !name().empty();
        }
        if (!whole || i_ >= s_.size() || s_[i_] != ';')
            return fail(start, "an \"&\" that begins no reference (write &amp; for an ampersand)");
        ++i_;
        return true;
    }

    // Character data up to the next '<': outside the root only blanks.
    bool text(bool outside) {
        while (i_ < s_.size() && s_[i_] != '<') {
            if (outside && !isSpace(s_[i_])) return fail(i_, "text outside the root element");
            if (s_[i_] == '&') {
                if (!reference()) return false;
            } else {
                ++i_;
            }
        }
        return true;
    }

    // Expects i_ on the opening quote; only the same quote character ends the value, so "it's" is
    // accepted. False has two meanings: with error_ set the value is wrong, with error_ still
    // empty the text ran out and startTag() words the message.
    bool attributeValue() {
        char quote = s_[i_++];
        while (i_ < s_.size() && s_[i_] != quote) {
            if (s_[i_] == '<') return fail(i_, "a \"<\" inside an attribute's value");
            if (s_[i_] == '&') {
                if (!reference()) return false;
            } else {
                ++i_;
            }
        }
        if (i_ >= s_.size()) return false;
        ++i_;
        return true;
    }

    // Each break below means that the text ended within the tag, and all of them share the message
    // after the loop, placed at the line where the tag began.
    bool startTag(bool& rootSeen) {
        size_t start = i_++;
        std::string_view tag = name();
        if (tag.empty()) return fail(start, "a \"<\" that begins no element (write &lt; for a less-than sign)");
        // While the root is open the stack is not empty, so nested elements pass; once it has
        // closed, rootSeen turns away another.
        if (open_.empty() && rootSeen) return fail(start, "a second root element <" + shown(tag) + ">");
        for (bool first = true;; first = false) {
            size_t before = i_;
            skipSpace();
            if (i_ >= s_.size()) break;
            if (s_[i_] == '>' || s_.substr(i_).starts_with("/>")) {
                bool empty = s_[i_] == '/';
                i_ += empty ? 2 : 1;
                rootSeen = true;
                if (empty) return true;
                // Checked before the push, so the stack holds at most kMaxDepth elements: the
                // 256th is pushed, and a 257th left open fails.
                if (open_.size() >= static_cast<size_t>(kMaxDepth))
                    return fail(start, "elements nested deeper than " + std::to_string(kMaxDepth));
                open_.push_back({tag, start});
                return true;
            }
            size_t at = i_;
            std::string_view attribute = name();
            // `at == before` means no blank came before this attribute, so a="1"b="2" is refused
            // at b.
            if (attribute.empty() || (!first && at == before))
                return fail(at, inTag(tag) + "expected an attribute, \">\" or \"/>\"");
            skipSpace();
            if (i_ >= s_.size()) break;
            if (s_[i_] != '=') return fail(at, inTag(tag) + "attribute " + quote(attribute) + " has no value");
            ++i_;
            skipSpace();
            if (i_ >= s_.size()) break;
            if (s_[i_] != '"' && s_[i_] != '\'')
                return fail(at, inTag(tag) + "attribute " + quote(attribute) + " has no quoted value");
            if (!attributeValue()) {
                // An error already recorded, such as a '<' in the value, must not be overwritten
                // by the cut-short message.
                if (!error_.empty()) return false;
                break;
            }
        }
        return fail(start, "the file ends inside the tag <" + shown(tag) + "> (is it cut short?)");
    }

    bool endTag() {
        size_t start = i_;
        i_ += 2;
        std::string_view tag = name();
        skipSpace();
        if (tag.empty() || i_ >= s_.size() || s_[i_] != '>') {
            // Running out of text is told apart from a malformed tag, so "</g" at the very end is
            // reported as cut short.
            if (i_ >= s_.size()) return fail(start, "the file ends inside an end tag (is it cut short?)");
            return fail(start, "an end tag that is not </NAME>");
        }
        ++i_;
        if (open_.empty()) return fail(start, "</" + shown(tag) + "> closes no element");
        // Only the innermost element may close, so <a><b></a> fails at </a>, naming b and the line
        // it was opened on.
        if (open_.back().name != tag)
            return fail(start, "</" + shown(tag) + "> closes <" + shown(open_.back().name) + "> opened on line " +
                                   std::to_string(lineOf(open_.back().at)));
        open_.pop_back();
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    std::vector<Open> open_;
    std::string error_;
};

}  // namespace

// `error` is written only on failure and keeps its old content on success. It receives its own
// string, so it does not depend on `text` afterwards.
bool wellFormed(std::string_view text, std::string& error) {
    Scan scan(text);
    if (scan.run()) return true;
    error = scan.error();
    return false;
}

}  // namespace eng::xml

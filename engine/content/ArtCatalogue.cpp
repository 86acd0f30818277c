/*
 * Builds the sprite catalogue from a folder of SVG files and checks scenes against it.
 * loadCatalogue walks the folder, takes size and pivot from each file's root element with a small
 * scanner, has the whole text checked as XML, and adds the frames that passed in order of name; a
 * file that fails gives an error line and the others still load. missingFrames needs that filled
 * catalogue and lists the frame names in scenes that it cannot resolve. The scanner works on an
 * index into the text that its helpers move forward, with npos meaning that the text ended too
 * soon.
 */
#include "engine/content/ArtCatalogue.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content/CloseNames.h"
#include "engine/content/XmlCheck.h"
#include "engine/graphics/ParticleSystem.h"

namespace eng::art {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skipSpace(std::string_view s, size_t& i) {
    while (i < s.size() && isSpace(s[i])) ++i;
}

// Where the text after `from` that ends with `closer` ends; npos when never.
size_t pastClosing(std::string_view s, size_t from, std::string_view closer) {
    // The closer's length is added so that scanning goes on just behind it.
    size_t at = s.find(closer, from);
    return at == std::string_view::npos ? at : at + closer.size();
}

// A doctype may hold an internal subset in brackets.
size_t pastDoctype(std::string_view s, size_t from) {
    int depth = 0;
    for (size_t k = from; k < s.size(); ++k) {
        if (s[k] == '[') ++depth;
        if (s[k] == ']') --depth;
        // A '>' inside the brackets ends a declaration of the subset, not the doctype: <!DOCTYPE
        // svg [<!ENTITY a "b">]> ends at its last '>'.
        if (s[k] == '>' && depth <= 0) return k + 1;
    }
    return std::string_view::npos;
}

// Moves past the prolog (declaration, comments, processing instructions,
// doctype) to the first element; false when the text ends first.
bool skipProlog(std::string_view s, size_t& i) {
    // A UTF-8 byte order mark is three bytes long and may stand before the prolog.
    if (s.starts_with("\xEF\xBB\xBF")) i = 3;
    for (;;) {
        skipSpace(s, i);
        if (i >= s.size() || s[i] != '<') return false;
        std::string_view rest = s.substr(i);
        size_t end;
        // Comments must be tested before "<!", which they start with as well; taken for a doctype,
        // a comment would end at the first '>' inside it.
        if (rest.starts_with("<!--"))
            end = pastClosing(s, i + 4, "-->");
        else if (rest.starts_with("<?"))
            end = pastClosing(s, i + 2, "?>");
        else if (rest.starts_with("<!"))
            end = pastDoctype(s, i + 2);
        else
            return true;
        if (end == std::string_view::npos) return false;
        i = end;
    }
}

// The attributes of the element whose name ends at `i`, up to its '>'.
std::optional<std::map<std::string, std::string, std::less<>>> readAttributes(std::string_view s, size_t i,
                                                                              std::string& error) {
    std::map<std::string, std::string, std::less<>> attrs;
    for (;;) {
        skipSpace(s, i);
        if (i >= s.size()) break;
        // '/' ends the list too, for a root that closes itself.
        if (s[i] == '>' || s[i] == '/') return attrs;
        size_t start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        std::string name(s.substr(start, i - start));
        skipSpace(s, i);
        if (i >= s.size() || s[i] != '=') {
            error = "attribute " + quote(name) + " of the root <svg> has no value";
            return std::nullopt;
        }
        ++i;
        skipSpace(s, i);
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) {
            error = "attribute " + quote(name) + " of the root <svg> has no quoted value";
            return std::nullopt;
        }
        // From here to the end of the round, quote is this character and hides the function of
        // that name used in the messages above.
        char quote = s[i++];
        // Searches for the same kind of quote that opened the value, so a '>' or the other quote
        // inside it does not end it. The text is kept raw, with entities left undecoded.
        size_t close = s.find(quote, i);
        if (close == std::string_view::npos) break;
        attrs[name] = std::string(s.substr(i, close - i));
        i = close + 1;
    }
    error = "the root <svg> element is not closed";
    return std::nullopt;
}

std::optional<float> number(std::string_view s) { return parseNumber<float>(s); }

// Numbers separated by spaces and/or commas, as in viewBox and data-pivot.
std::vector<std::optional<float>> numberList(std::string_view s) {
    // A part that is not a number stays in the list as an empty entry. Dropping it would let "0 0
    // x 64 32" pass as four numbers.
    std::vector<std::optional<float>> r;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (isSpace(s[i]) || s[i] == ',')) ++i;
        size_t start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != ',') ++i;
        // Separators at the end of the text leave an empty run, which is no entry.
        if (i > start) r.push_back(number(s.substr(start, i - start)));
    }
    return r;
}

// The sizes a frame may claim, in px (100 px are one world unit): a tenth of
// a pixel to a thousand world units. Nothing is allocated from the claim, but
// a size of almost nothing would become a frame of size 0.
constexpr float kMinPixels = 0.1f, kMaxPixels = 100000;
// Pivot fractions may lie outside the art (a sign hanging from a hook above
// it), not without end.
constexpr float kMaxPivot = 10;
// An SVG file larger than this is no frame of this game's art.
constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

// NaN fails both comparisons and so counts as out of range.
bool sizeInRange(float v) { return v >= kMinPixels && v <= kMaxPixels; }

// A length in pixels: a plain number or one ending in "px".
std::optional<float> pixels(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // "64px" and "64" both give 64.
    if (s.ends_with("px")) s.remove_suffix(2);
    auto v = number(s);
    // Zero and negative sizes come back empty, so readSize calls them not positive rather than out
    // of range.
    if (!v || *v <= 0) return std::nullopt;
    return v;
}

const char* const kSizeRange = "outside the sizes a frame may have (0.1 to 100000 px)";

bool readSize(const std::map<std::string, std::string, std::less<>>& attrs, Vec2& px, std::string& error) {
    auto w = attrs.find("width"), h = attrs.find("height");
    // Width and height win over the viewBox. Once one of them is there the other is required; it
    // is not filled in from the viewBox.
    if (w != attrs.end() || h != attrs.end()) {
        for (auto it : {w, h}) {
            // At most one of the two is missing here, so w and h differ and this comparison tells
            // them apart.
            const char* which = it == w ? "width" : "height";
            if (it == attrs.end()) {
                error = std::string("root <svg> has no ") + which;
                return false;
            }
            auto v = pixels(it->second);
            if (!v || !sizeInRange(*v)) {
                error = std::string(which) + " " + quote(it->second) + " is " +
                        (v ? kSizeRange : "not a positive size in px");
                return false;
            }
            (it == w ? px.x : px.y) = *v;
        }
        return true;
    }
    auto vb = attrs.find("viewBox");
    if (vb == attrs.end()) {
        error = "root <svg> has no width and height (nor a viewBox)";
        return false;
    }
    auto nums = numberList(vb->second);
    // MINX and MINY must be numbers but are not used further: "0 0 64 32" gives 64 by 32 px.
    if (nums.size() != 4 || !nums[0] || !nums[1] || !nums[2] || !nums[3] || *nums[2] <= 0 || *nums[3] <= 0) {
        error = "viewBox " + quote(vb->second) + " is not \"MINX MINY WIDTH HEIGHT\"";
        return false;
    }
    if (!sizeInRange(*nums[2]) || !sizeInRange(*nums[3])) {
        error = "viewBox " + quote(vb->second) + ": a width or height " + kSizeRange;
        return false;
    }
    px = {*nums[2], *nums[3]};
    return true;
}

// ui/button.svg becomes ui/button. generic_string writes forward slashes on every platform, so the
// names in scenes fit everywhere.
std::string frameName(const std::filesystem::path& relative) {
    std::filesystem::path p = relative;
    p.replace_extension();
    return p.generic_string();
}

// Collects the frames a scene names that the catalogue lacks.
class FrameCheck {
public:
    // Keeps a reference to the catalogue, which must outlive the check. The names are copied out
    // for the suggestions in messages.
    explicit FrameCheck(const SpriteCatalogue& catalogue) : catalogue_(catalogue) {
        for (const auto& f : catalogue.frames()) known_.push_back(f.name);
    }

    void object(const ObjectDesc& o) {
        for (const auto& c : o.components) {
            const std::string& kind = c.kind->key;
            // Set once the component names a frame itself, even an empty one; a particles
            // component without it falls back to the default frame checked below.
            bool named = false;
            for (const auto& s : c.settings) {
                std::string where = printable(o.file) + ":" + std::to_string(s.line) + ": object " + quote(o.name) +
                                    ", " + kind + ": field \"" + s.info->name + "\": ";
                if (s.info->name == "frame" && s.value.is_string()) {
                    named = true;
                    name(where, s.value.get<std::string>());
                } else if (kind == "animator" && s.info->name == "clips" && s.value.is_array()) {
                    // A clip without "frames" or "name" reads as an empty list or an empty name.
                    for (const auto& clip : s.value)
                        for (const auto& f : clip.value("frames", nlohmann::json::array()))
                            if (f.is_string())
                                name(where + "clip " + quote(clip.value("name", "")) + ": ", f.get<std::string>());
                }
            }
            if (kind == "particles" && !named) {
                std::string where =
                    printable(o.file) + ":" + std::to_string(c.line) + ": object " + quote(o.name) + ", particles: ";
                // Asks a freshly built ParticleSystem for its frame, so the check follows the
                // default if that changes. The line reported is the component's, since there is no
                // field to point at.
                name(where + "the default frame: ", ParticleSystem().frame);
            }
        }
    }

    std::vector<std::string> errors;

private:
    void name(const std::string& where, const std::string& frame) {
        // An empty name asks for no frame and is no error.
        if (frame.empty() || catalogue_.idOf(frame) >= 0) return;
        std::string line = where + "no frame " + quote(frame) + " in the art (no " + excerpt(frame + ".svg") + ")" +
                           printable(didYouMean(frame, known_));
        // A clip may show the same missing frame several times, which gives identical lines; the
        // set lets the first through and errors keeps the order found.
        if (seen_.insert(line).second) errors.push_back(std::move(line));
    }

    const SpriteCatalogue& catalogue_;
    std::vector<std::string> known_;
    std::set<std::string> seen_;
};

}  // namespace

// Reads the root's opening tag and nothing behind it. On false, frame may be half filled: a bad
// data-pivot is found after the size has been set.
bool parseSvgRoot(std::string_view text, FrameInfo& frame, std::string& error) {
    size_t i = 0;
    // The character after "<svg" must end the name, or <svgfoo> would pass as a root. A text that
    // stops right there goes on to readAttributes, which reports it as not closed.
    if (!skipProlog(text, i) || !text.substr(i).starts_with("<svg") ||
        (i + 4 < text.size() && !isSpace(text[i + 4]) && text[i + 4] != '>' && text[i + 4] != '/')) {
        error = "no root <svg> element";
        return false;
    }
    auto attrs = readAttributes(text, i + 4, error);
    if (!attrs) return false;
    Vec2 px;
    if (!readSize(*attrs, px, error)) return false;
    frame.size = {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit};
    // The centre, kept when the root has no data-pivot.
    frame.pivot = {0.5f, 0.5f};
    if (auto p = attrs->find("data-pivot"); p != attrs->end()) {
        auto nums = numberList(p->second);
        if (nums.size() != 2 || !nums[0] || !nums[1]) {
            error = "data-pivot " + quote(p->second) + " is not two numbers \"PX PY\"";
            return false;
        }
        if (std::fabs(*nums[0]) > kMaxPivot || std::fabs(*nums[1]) > kMaxPivot) {
            error = "data-pivot " + quote(p->second) + ": fractions from -10 to 10 expected";
            return false;
        }
        frame.pivot = {*nums[0], *nums[1]};
    }
    return true;
}

std::vector<std::string> loadCatalogue(const std::filesystem::path& dir, SpriteCatalogue& catalogue) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {"art folder not found: " + printable(dir.string())};
    fs::path root = fs::absolute(dir, ec).lexically_normal();
    std::vector<FrameInfo> frames;
    std::vector<std::string> errors;
    // Links in the folder's own path are resolved here because lexically_relative compares paths
    // as text; a resolved target would not match an unresolved root.
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return {"art folder cannot be read: " + printable(dir.string()) + ": " + ec.message()};
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Compares the extension exactly, so a file ending in .SVG is passed over.
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        const fs::path& file = it->path();
        std::string shown = printable(file.string());
        // The walk follows no link to a folder: only a file that is a link
        // itself can lead outside, and only such a file is followed to see
        // where (each part of a path followed is a call to the system).
        std::error_code linkEc;
        // An entry that cannot be told apart is treated as a link, so that canonical decides.
        if (it->is_symlink(linkEc) || linkEc) {
            fs::path rel = fs::canonical(file, linkEc).lexically_relative(realRoot);
            // With a root of /art, a target of /art/ui/a.svg gives ui/a.svg and stays, while
            // /art2/a.svg gives ../art2/a.svg and is refused.
            if (linkEc || rel.empty() || *rel.begin() == "..") {
                errors.push_back(shown + ": a link that leads outside the art folder (art stays inside it)");
                continue;
            }
        }
        std::error_code sizeEc;
        // On failure file_size returns the largest value of its type, so a file whose size cannot
        // be read is refused here too.
        if (fs::file_size(file, sizeEc) > kMaxFileBytes) {
            errors.push_back(shown + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        FrameInfo f;
        std::string why;
        // The tests stop at the first failure, so why holds the message of the one that failed;
        // when the stream failed neither parser ran and why is empty.
        if (!in || !parseSvgRoot(text.str(), f, why) || !xml::wellFormed(text.str(), why)) {
            errors.push_back(shown + ": " + (in ? why : "cannot be read"));
            continue;
        }
        f.name = frameName(file.lexically_relative(root));
        f.file = file.string();
        frames.push_back(std::move(f));
    }
    // Here ec holds what ended the walk early, if anything did; the frames found before that are
    // still added.
    if (ec) errors.push_back(printable(root.string()) + ": " + ec.message());
    // A directory walk has no fixed order. Sorting makes the order of adding, and the error list,
    // the same from run to run.
    std::sort(frames.begin(), frames.end(), [](const FrameInfo& a, const FrameInfo& b) { return a.name < b.name; });
    std::sort(errors.begin(), errors.end());
    for (auto& f : frames) catalogue.add(std::move(f));
    return errors;
}

// A frame whose file loadCatalogue refused is reported here as missing too, since it is not in the
// catalogue.
std::vector<std::string> missingFrames(const std::vector<SceneFile>& scenes, const SpriteCatalogue& catalogue) {
    FrameCheck check(catalogue);
    for (const auto& scene : scenes)
        for (const auto& o : scene.scene().objects) check.object(o);
    // errors is a member of a local, which a plain return would copy.
    return std::move(check.errors);
}

}  // namespace eng::art

/*
 * Reads one scene file, with the files it includes, into a single flat description, and throws at
 * the first fault with the file and line it was written at. Reading goes depth first: a file's
 * includes add their objects before its own, and component and behaviour values are taken out of
 * the document undecoded. Once all objects are known, a second stage checks names, parents,
 * setting values and layers, in that order, because each check relies on what the earlier ones
 * established. By then the documents have been dropped, so lines needed for messages are recorded
 * while reading.
 */
#include "engine/content/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/content/CloseNames.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/JsonSource.h"
#include "engine/content/ParseAhead.h"
#include "engine/content/SceneError.h"
#include "engine/core/Strings.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Includes may include further files, this many deep below the scene file.
constexpr size_t kMaxIncludeDepth = 8;
// An object's place in its parent, in world units and degrees: far beyond
// anything the camera shows, small enough that every pixel sum stays exact.
constexpr float kMaxPosition = 1000, kMaxTurn = 3600, kMaxScale = 100;

const std::vector<std::string> kSceneKeys{"buildIndex", "include", "objects"};
const std::vector<std::string> kIncludeKeys{"include", "objects"};

// Serves only the hint for an unknown key. The keys readObject accepts are spelled out there, so a
// new one has to be added in both places to be suggested.
std::vector<std::string> objectKeys() {
    std::vector<std::string> keys{"name", "parent", "active", "pos", "rot", "scale", "keepAlive", "behaviours"};
    for (const auto& k : componentKinds()) keys.push_back(k.key);
    return keys;
}

// The same file reached by different spellings has one canonical path.
fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist. If it fails, the path is
    // only made absolute and tidied as text, with links left unresolved.
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

// Whether `path`, links followed, lies inside the folder `root` (links followed).
bool liesInside(const fs::path& path, const fs::path& root) {
    // For the root /s, /s/a/b.json gives a/b.json and lies inside, while /t/b.json gives
    // ../t/b.json and does not. An empty result means no relative path exists, for example between
    // two drives.
    fs::path rel = canonicalOf(path).lexically_relative(canonicalOf(root));
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// Each of the vector's numbers lies within [-limit, limit].
bool within(const Vec3& v, float limit) {
    // A NaN fails these comparisons too, so it counts as out of range.
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

// "from -1000 to 1000": the range of a limit, as the messages write it.
std::string range(float limit) { return "from " + shortestText(-limit) + " to " + shortestText(limit); }

std::string inQuotes(std::string_view s) { return quote(s); }

// A close match is suggested alone; the full list of known names is given only when nothing is
// close.
std::string unknownHint(std::string_view word, const std::vector<std::string>& known) {
    std::string close = didYouMean(word, known);
    return close.empty() ? " (known: " + joinNames(known) + ")" : close;
}

// Decoding of values that hold no object references.
class NoReferences : public FieldContext {
public:
    Object* resolve(const std::string&) override { throw FieldError("object references are not allowed here"); }
};

// During the check, references resolve against the names of the scene.
class NameCheck : public FieldContext {
public:
    // The vector is kept by reference, for the suggestions, so it has to outlive this object. The
    // set is a copy made for fast lookup.
    explicit NameCheck(const std::vector<std::string>& names) : names_(names), set_(names.begin(), names.end()) {}
    Object* resolve(const std::string& name) override {
        if (!set_.count(name))
            throw FieldError("no object named " + inQuotes(name) + " in this scene" + didYouMean(name, names_));
        // No objects exist yet during the check. A null result here means that the name is known,
        // and the setter is given that null.
        return nullptr;
    }

private:
    const std::vector<std::string>& names_;
    std::set<std::string> set_;
};

// Good for one read: the description, the include records and the origins build up in the members,
// and read() finally moves the description out.
class Reader {
public:
    Reader(const TypeRegistry& types, fs::path includeRoot) : types_(types), root_(std::move(includeRoot)) {}

    SceneDesc read(const fs::path& file) {
        std::error_code ec;
        if (fs::is_symlink(file, ec) && !liesInside(file, root_))
            throw SceneError(printable(shownPath(file)) + ": a link that leads outside " + printable(shownPath(root_)) +
                             " (scene files and their includes stay inside it)");
        JsonSource& src = open(file, shownPath(file));
        scene_.file = src.file();
        // The scene file opens the chain, so an include that names it is found to be a loop, and
        // it counts as one entry in the depth test.
        including_.push_back(canonicalOf(file));
        readFile(src, true);
        // The order matters. checkParents looks objects up by name and needs the names to be
        // unique, and checkLayers reads values as strings without testing them, which
        // checkSettings has to have done first.
        checkNames();
        checkParents();
        checkSettings();
        checkLayers();
        return std::move(scene_);
    }

private:
    // Where an object is written, for the checks that follow reading (its
    // file's document is gone by then).
    struct Origin {
        // Stays valid because sources_ holds each source through a unique_ptr and keeps it until
        // the Reader is gone. parentLine is 0 for an object without a parent.
        const JsonSource* src;
        int nameLine = 0, parentLine = 0;
    };

    // Names and keys from the file are echoed: the message is made one safe line.
    [[noreturn]] static void fail(const JsonSource& src, const json& at, const std::string& what) {
        throw SceneError(printable(src.where(at) + what));
    }
    [[noreturn]] static void fail(const JsonSource& src, int line, const std::string& what) {
        throw SceneError(printable(src.file() + ":" + std::to_string(line) + ": " + what));
    }

    // The value a nested field error names (an element, a member), or `value` itself.
    static const json& nestedValue(const json& value, const FieldError& e) {
        const auto* nested = dynamic_cast<const NestedFieldError*>(&e);
        if (!nested) return value;
        // The error carries a JSON pointer relative to `value`. If nothing is found at that
        // pointer, the message falls back to the whole value.
        json::json_pointer below(nested->where());
        return value.contains(below) ? value.at(below) : value;
    }

    // Runs a decode of the field `key`, written at `at`; a FieldError becomes
    // a SceneError at the (nested) value's line.
    template <class F>
    static void decodeAt(const JsonSource& src, const json& at, const std::string& key, const std::string& context,
                         F&& decode) {
        try {
            decode();
        } catch (const FieldError& e) {
            fail(src, nestedValue(at, e), context + ": field " + inQuotes(key) + ": " + e.what());
        }
    }
    // The same for a setting taken from its document: its own line, or its
    // nested value's.
    template <class Info, class F>
    static void decodeSetting(const JsonSource& src, const Setting<Info>& s, const std::string& context, F&& decode) {
        try {
            decode();
        } catch (const FieldError& e) {
            const json& at = nestedValue(s.value, e);
            // The addresses are equal when the error names no nested element. The setting's own
            // line was stored before it left the document and is used then; for an element inside
            // it the source is asked.
            fail(src, &at == &s.value ? s.line : src.line(at),
                 context + ": field " + inQuotes(s.info->name) + ": " + e.what());
        }
    }
    // For values that are needed at once while reading. They are decoded without access to scene
    // objects, so a reference in one of them is refused.
    template <class M>
    static M decodeValue(const JsonSource& src, const json& at, const std::string& key, const std::string& context) {
        M value{};
        NoReferences none;
        decodeAt(src, at, key, context, [&] { detail::FieldCodec<M>::decode(at, none, value); });
        return value;
    }

    JsonSource& open(const fs::path& file, std::string shown) {
        // A file planned by readIncludes may already have been parsed, and that result is used;
        // any other file is read here. `shown` matters only in the second case, since plan() was
        // given its own copy of the name.
        std::optional<JsonSource> parsed = ahead_.take(file);
        sources_.push_back(
            std::make_unique<JsonSource>(parsed ? std::move(*parsed) : JsonSource::read(file, std::move(shown))));
        return *sources_.back();
    }

    // The file's own objects are read after its includes'; then its document is
    // done with, and freed (the values kept were taken out of it).
    void readFile(JsonSource& src, bool isScene) {
        const json& doc = src.doc();
        if (!doc.is_object())
            fail(src, doc, "expected an object with \"objects\", got " + std::string(doc.type_name()));
        const auto& allowed = isScene ? kSceneKeys : kIncludeKeys;
        // Unknown keys are refused before any include is opened, so a misspelt key is reported
        // ahead of faults in the included files.
        for (const auto& key : src.keysInOrder(doc))
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                fail(src, doc.at(key),
                     "unknown top-level key " + inQuotes(key) +
                         (key == "buildIndex" ? " (an include holds only \"include\" and \"objects\")"
                                              : unknownHint(key, allowed)));
        if (isScene) readBuildIndex(src);
        if (doc.contains("include")) readIncludes(src, doc.at("include"));
        if (doc.contains("objects")) readObjects(src, doc.at("objects"));
        // After this `doc` refers to nothing usable. The source itself stays, because the later
        // checks still take the file name and lines from it.
        src.dropDocument();
    }

    void readBuildIndex(const JsonSource& src) {
        if (!src.doc().contains("buildIndex")) fail(src, src.doc(), "missing \"buildIndex\"");
        const json& v = src.doc().at("buildIndex");
        // The range is tested in the widest type of the matching sign before narrowing to int.
        // Otherwise 4294967297 could wrap to 1 and pass. A number written as 3.0 is not an integer
        // here and is refused.
        bool inRange = v.is_number_unsigned()  ? v.get<unsigned long long>() <= 99
                       : v.is_number_integer() ? v.get<long long>() >= 0 && v.get<long long>() <= 99
                                               : false;
        if (!inRange) fail(src, v, "field \"buildIndex\": expected an integer from 0 to 99, got " + excerpt(v.dump()));
        scene_.buildIndex = v.get<int>();
        // Kept because the document is dropped before the library compares the index with the file
        // name and needs a line for its message.
        scene_.buildIndexLine = src.line(v);
    }

    void readIncludes(const JsonSource& src, const json& list) {
        if (!list.is_array())
            fail(src, list, "field \"include\": expected an array of file names, got " + std::string(list.type_name()));
        // The first pass only announces the usable files to ahead_, so that it knows them all
        // before the first is read. Bad elements are skipped without a word, and the second pass
        // reports them in list order.
        for (const json& element : list)
            if (element.is_string() && staysInside(element.get<std::string>())) {
                fs::path file = root_ / element.get<std::string>();
                ahead_.plan(file, shownPath(file));
            }
        for (const json& element : list) readInclude(src, element);
    }

    // Includes come from the scenes folder only: a path may not climb out of it.
    static bool staysInside(const std::string& name) {
        // Judges the text of the path alone, without the disk, so a/../b.json is refused although
        // it would end up inside. The root name test covers Windows paths such as C:b.json, which
        // are not absolute. Links are the concern of liesInside.
        fs::path rel(name);
        return !name.empty() && name.find('\0') == std::string::npos && !rel.is_absolute() && !rel.has_root_name() &&
               std::none_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; });
    }

    void readInclude(const JsonSource& src, const json& at) {
        if (!at.is_string()) fail(src, at, "include: expected a file name, got " + std::string(at.type_name()));
        std::string name = at.get<std::string>();
        // A NUL would cut the path short where the system reads it.
        if (name.find('\0') != std::string::npos)
            fail(src, at, "include " + inQuotes(name) + ": a file name cannot hold a NUL character");
        // The chain holds the scene file and every include being read. With a limit of 8, the
        // eighth nested include finds 8 entries and is read; a ninth finds 9 and fails.
        if (including_.size() > kMaxIncludeDepth)
            fail(src, at,
                 "include " + inQuotes(name) + ": includes nested more than " + std::to_string(kMaxIncludeDepth) +
                     " deep");
        fs::path rel(name);
        if (!staysInside(name))
            fail(src, at,
                 "include " + inQuotes(name) + ": expected a path inside " + shownPath(root_) +
                     " (no \"..\", not absolute)");
        fs::path file = root_ / rel;
        fs::path canonical = canonicalOf(file);
        // Has to come before the included_ test. An include still being read is already in that
        // set, so in the other order a loop would be skipped silently instead of reported.
        if (std::find(including_.begin(), including_.end(), canonical) != including_.end()) {
            std::string chain;
            for (const auto& p : including_) chain += shownPath(p) + " -> ";
            fail(src, at, "include " + inQuotes(name) + " makes a loop: " + chain + shownPath(file));
        }
        if (included_.count(canonical)) return;  // already read for this scene: its objects exist once
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            fail(src, at, "include " + inQuotes(name) + ": no such file " + shownPath(file));
        // The path passed the test of its text, but a link along it can still point elsewhere.
        // Comparing the resolved paths catches that.
        if (!liesInside(file, root_))
            fail(src, at,
                 "include " + inQuotes(name) + ": a link that leads outside " + shownPath(root_) +
                     " (includes stay inside it)");
        // Recorded by canonical path, so two spellings or a link to the same file count as one
        // include.
        included_.insert(canonical);
        including_.push_back(canonical);
        readFile(open(file, shownPath(file)), false);
        // A throw from readFile skips this, which does not matter because a fault ends the whole
        // read.
        including_.pop_back();
    }

    void readObjects(JsonSource& src, const json& list) {
        if (!list.is_array())
            fail(src, list, "field \"objects\": expected an array, got " + std::string(list.type_name()));
        for (size_t i = 0; i < list.size(); ++i) readObject(src, list[i], i);
    }

    void readObject(JsonSource& src, const json& j, size_t index) {
        std::string label = "objects[" + std::to_string(index) + "]";
        if (!j.is_object()) fail(src, j, label + ": expected an object, got " + std::string(j.type_name()));
        // The name is settled first, whatever its position in the object, so that later messages
        // can name the object. Until then they can only give its index.
        if (!j.contains("name")) fail(src, j, label + ": missing \"name\"");
        const json& name = j.at("name");
        if (!name.is_string() || name.get<std::string>().empty())
            fail(src, name, label + ": field \"name\": expected a non-empty string, got " + excerpt(name.dump()));

        ObjectDesc o;
        o.name = name.get<std::string>();
        o.file = src.file();
        o.line = src.line(j);
        // Both lines are taken now, since the checks that use them run after the document has been
        // dropped. The parent's name is not looked up here because that object may be read later.
        Origin origin{&src, src.line(name), j.contains("parent") ? src.line(j.at("parent")) : 0};
        std::string context = "object " + inQuotes(o.name);
        bool depthGiven = false;
        for (const auto& key : src.keysInOrder(j)) {
            const json& k = j.at(key);
            if (key == "name") {
                continue;
            } else if (key == "parent") {
                o.parent = decodeValue<std::string>(src, k, key, context);
            } else if (key == "active") {
                o.active = decodeValue<bool>(src, k, key, context);
            } else if (key == "keepAlive") {
                o.keepAlive = decodeValue<bool>(src, k, key, context);
            } else if (key == "pos") {
                o.position = decodeValue<Vec3>(src, k, key, context);
                if (!within(o.position, kMaxPosition))
                    fail(src, k,
                         context + ": field \"pos\": expected numbers " + range(kMaxPosition) + " (world units), got " +
                             excerpt(k.dump()));
                // Two numbers leave the depth open: [1, 2] lets a component's default depth apply
                // below, while [1, 2, 0] fixes z at 0.
                depthGiven = k.size() == 3;
            } else if (key == "rot") {
                o.rotation = readRotation(src, k, context);
            } else if (key == "scale") {
                o.scale = readScale(src, k, context);
            } else if (key == "behaviours") {
                readBehaviours(src, k, context, o);
            } else if (const ComponentKind* kind = componentKind(key)) {
                o.components.push_back(readComponent(src, k, context, *kind));
            } else {
                fail(src, k, context + ": unknown key " + inQuotes(key) + unknownHint(key, objectKeys()));
            }
        }
        const auto& kinds = componentKinds();
        // Puts components in the order of componentKinds(), so the order of keys in the file has
        // no effect. The pointer subtraction requires each kind to be an element of that vector.
        std::sort(o.components.begin(), o.components.end(), [&](const ComponentDesc& a, const ComponentDesc& b) {
            return a.kind - kinds.data() < b.kind - kinds.data();
        });
        // The first component in that order with a default depth decides z, and the rest are
        // ignored. Doing this before the sort would make the result depend on the order of the
        // keys.
        for (const ComponentDesc& c : o.components)
            if (c.kind->defaultDepth && !depthGiven) {
                o.position.z = *c.kind->defaultDepth;
                break;
            }
        // The object and its origin are added together, and nowhere else, which keeps the two
        // vectors parallel. The checks index both with the same number.
        scene_.objects.push_back(std::move(o));
        origins_.push_back(origin);
    }

    // z degrees, or [x, y, z].
    static Vec3 readRotation(const JsonSource& src, const json& v, const std::string& context) {
        // A single 90 becomes {0, 0, 90}. An array of two is refused here, because unlike in "pos"
        // it would not be clear which axes are meant.
        Vec3 r;
        if (v.is_number())
            r = {0, 0, decodeValue<float>(src, v, "rot", context)};
        else if (!v.is_array() || v.size() != 3)
            fail(src, v, context + ": field \"rot\": expected degrees about z or [x, y, z], got " + excerpt(v.dump()));
        else
            r = decodeValue<Vec3>(src, v, "rot", context);
        if (!within(r, kMaxTurn))
            fail(src, v,
                 context + ": field \"rot\": expected degrees " + range(kMaxTurn) + ", got " + excerpt(v.dump()));
        return r;
    }

    // One number for all axes, [x, y] (z stays 1) or [x, y, z].
    static Vec3 readScale(const JsonSource& src, const json& v, const std::string& context) {
        Vec3 s;
        if (v.is_number()) {
            float f = decodeValue<float>(src, v, "scale", context);
            s = {f, f, f};
        } else {
            s = decodeValue<Vec3>(src, v, "scale", context);
            // [2, 3] becomes {2, 3, 1} and a plain 2 becomes {2, 2, 2}. Without this line z would
            // be whatever the decoder leaves for a missing number.
            if (v.size() == 2) s.z = 1;
        }
        if (!within(s, kMaxScale))
            fail(src, v,
                 context + ": field \"scale\": expected factors " + range(kMaxScale) + ", got " + excerpt(v.dump()));
        return s;
    }

    // Checks only that the fields exist. Their values are kept as JSON and decoded in
    // checkSettings, because they may refer to objects that have not been read yet.
    ComponentDesc readComponent(JsonSource& src, const json& v, const std::string& context, const ComponentKind& kind) {
        if (!v.is_object())
            fail(src, v, context + ": field " + inQuotes(kind.key) + ": expected an object, got " + v.type_name());
        ComponentDesc c;
        c.kind = &kind;
        c.line = src.line(v);
        std::string where = context + ", " + kind.key;
        for (const auto& key : src.keysInOrder(v)) {
            const json& value = v.at(key);
            const PropertyInfo* p = kind.property(key);
            if (!p)
                fail(src, value, where + ": unknown field " + inQuotes(key) + unknownHint(key, kind.propertyNames()));
            // The line has to be fetched before take() removes the value from the document. Inside
            // the braces below it would be evaluated after the take.
            int line = src.line(value);
            c.settings.push_back({p, src.take(value), line});
        }
        return c;
    }

    void readBehaviours(JsonSource& src, const json& list, const std::string& context, ObjectDesc& o) {
        if (!list.is_array())
            fail(src, list,
                 context + ": field \"behaviours\": expected an array, got " + std::string(list.type_name()));
        for (size_t i = 0; i < list.size(); ++i) o.behaviours.push_back(readBehaviour(src, list[i], context, i));
    }

    BehaviourDesc readBehaviour(JsonSource& src, const json& v, const std::string& context, size_t index) {
        std::string label = context + ", behaviours[" + std::to_string(index) + "]";
        if (!v.is_object()) fail(src, v, label + ": expected an object with \"class\", got " + v.type_name());
        if (!v.contains("class")) fail(src, v, label + ": missing \"class\"");
        // The class is looked up before the other keys, since it defines which fields are allowed;
        // it may stand anywhere in the object.
        const json& clsValue = v.at("class");
        std::string cls = decodeValue<std::string>(src, clsValue, "class", label);
        BehaviourDesc b;
        b.info = types_.info(cls);
        if (!b.info) {
            std::string close = didYouMean(cls, types_.names());
            fail(src, clsValue,
                 context + ": unknown behaviour class " + inQuotes(cls) +
                     (close.empty() ? " (no class of that name is registered)" : close));
        }
        std::string where = context + ", behaviour " + cls;
        for (const auto& key : src.keysInOrder(v)) {
            const json& k = v.at(key);
            // "class" and "enabled" are handled before the field lookup, so a behaviour field with
            // either name cannot be set from a scene file.
            if (key == "class") continue;
            if (key == "enabled") {
                b.enabled = decodeValue<bool>(src, k, key, where);
                continue;
            }
            const FieldInfo* f = b.info->field(key);
            if (!f) fail(src, k, where + ": unknown field " + inQuotes(key) + fieldHint(key, *b.info));
            int line = src.line(k);
            b.fields.push_back({f, src.take(k), line});
        }
        return b;
    }

    static std::string fieldHint(const std::string& key, const ClassInfo& info) {
        std::vector<std::string> names;
        for (const auto& f : info.fields) names.push_back(f.name);
        if (names.empty()) return " (" + info.name + " has no fields)";
        std::string close = didYouMean(key, names);
        return close.empty() ? " (" + info.name + " has: " + joinNames(names) + ")" : close;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> r;
        for (const auto& o : scene_.objects) r.push_back(o.name);
        return r;
    }

    void checkNames() {
        std::unordered_map<std::string, size_t> first;
        for (size_t i = 0; i < scene_.objects.size(); ++i) {
            const ObjectDesc& o = scene_.objects[i];
            // emplace leaves an existing entry alone, so `it` points at the first object of that
            // name. Since includes are read first, a clash between a file and its include is
            // reported in the including file.
            auto [it, fresh] = first.emplace(o.name, i);
            if (!fresh) {
                const ObjectDesc& was = scene_.objects[it->second];
                fail(*origins_[i].src, origins_[i].nameLine,
                     "object " + inQuotes(o.name) + ": name already used at " + was.file + ":" +
                         std::to_string(was.line) + " (names are unique within a scene and its includes)");
            }
        }
    }

    void checkParents() {
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < scene_.objects.size(); ++i) index.emplace(scene_.objects[i].name, i);
        std::vector<std::string> all = names();
        for (size_t i = 0; i < scene_.objects.size(); ++i) {
            const ObjectDesc& o = scene_.objects[i];
            if (o.parent.empty()) continue;
            const Origin& origin = origins_[i];
            std::string context = "object " + inQuotes(o.name) + ": field \"parent\": ";
            if (!index.count(o.parent))
                fail(*origin.src, origin.parentLine,
                     context + "no object named " + inQuotes(o.parent) + " in this scene" + didYouMean(o.parent, all));
            // Follow the parents; coming back to this object is a cycle. A chain that
            // runs into a cycle elsewhere stops after as many steps as there are objects.
            std::string chain = o.name;
            size_t at = index.at(o.parent);
            // With A under B and B under A, the walk from A builds "A -> B -> A" and fails on its
            // second step. A cycle through this object is no longer than the number of objects, so
            // the bound cannot miss one. An object that is its own parent fails on the first step.
            for (size_t steps = 0; steps < scene_.objects.size(); ++steps) {
                chain += " -> " + scene_.objects[at].name;
                if (at == i) fail(*origin.src, origin.parentLine, context + "parent cycle " + chain);
                const std::string& next = scene_.objects[at].parent;
                // An unknown parent further up only ends this walk. It is reported when the outer
                // loop reaches the object that names it.
                if (next.empty() || !index.count(next)) break;
                at = index.at(next);
            }
        }
    }

    // Every value is decoded once into a detached component or behaviour, so that
    // a wrong type or a dangling reference is refused before anything is built.
    void checkSettings() {
        std::vector<std::string> all = names();
        // `refs` keeps a reference to `all`, so the vector has to stay alive and unchanged through
        // the loop.
        NameCheck refs(all);
        for (size_t i = 0; i < scene_.objects.size(); ++i) {
            const ObjectDesc& o = scene_.objects[i];
            const JsonSource& src = *origins_[i].src;
            std::string context = "object " + inQuotes(o.name);
            for (const auto& c : o.components) {
                // One scratch component takes all the settings of its description and is thrown
                // away at the end of the turn. Its references are null, so it serves for nothing
                // but the decoding.
                std::unique_ptr<Component> scratch = c.kind->make();
                for (const auto& s : c.settings)
                    decodeSetting(src, s, context + ", " + c.kind->key, [&] { s.info->set(*scratch, s.value, refs); });
            }
            for (const auto& b : o.behaviours) {
                // Checking a scene therefore creates an instance of each behaviour it uses, even
                // when the scene is only validated and not built.
                std::unique_ptr<Behaviour> scratch = types_.make(b.info->name);
                for (const auto& f : b.fields)
                    decodeSetting(src, f, context + ", behaviour " + b.info->name,
                                  [&] { f.info->set(*scratch, f.value, refs); });
            }
        }
    }

    // A layer that a component meets is the layer of some component of its
    // kind in the scene (or the default layer, which every one without a layer
    // is on): a misspelt name would leave a trigger meeting nothing, without
    // a word. Runs after checkSettings, so every value here has the right type.
    void checkLayers() {
        for (const ComponentKind& kind : componentKinds())
            if (kind.layers) checkLayers(kind, *kind.layers);
    }

    void checkLayers(const ComponentKind& kind, const LayerProperties& p) {
        // Works in two passes: the first gathers the layers in use, the second tests the names
        // against them. A component may thus meet a layer that only a later object is on. Each
        // layer is kept once, so the hint shows no repeats.
        std::vector<std::string> layers{p.defaultLayer};
        forEachSetting(kind, p.layer, [&](const Setting<PropertyInfo>& s, size_t) {
            std::string name = s.value.get<std::string>();
            if (std::find(layers.begin(), layers.end(), name) == layers.end()) layers.push_back(name);
        });
        std::sort(layers.begin(), layers.end());
        forEachSetting(kind, p.meets, [&](const Setting<PropertyInfo>& s, size_t object) {
            for (size_t i = 0; i < s.value.size(); ++i) {
                // get throws the JSON library's own exception for anything but a string, and that
                // is not a SceneError. This is why the values must have been decoded successfully
                // before.
                std::string name = s.value[i].get<std::string>();
                if (std::find(layers.begin(), layers.end(), name) != layers.end()) continue;
                fail(*origins_[object].src, s.value.at(i),
                     "object " + inQuotes(scene_.objects[object].name) + ", " + kind.key + ": field " +
                         inQuotes(p.meets) + ": element " + std::to_string(i) + ": no " + kind.key +
                         " of this scene is on layer " + inQuotes(name) + unknownHint(name, layers));
            }
        });
    }

    // Calls `f` with each setting of that name on components of the kind, along with the index of
    // the object, from which the caller finds the origin. Components that leave the property out
    // are passed over.
    template <class F>
    void forEachSetting(const ComponentKind& kind, std::string_view property, F&& f) const {
        for (size_t i = 0; i < scene_.objects.size(); ++i)
            for (const auto& c : scene_.objects[i].components)
                if (c.kind == &kind)
                    for (const auto& s : c.settings)
                        if (s.info->name == property) f(s, i);
    }

    // Held by reference, so the registry has to outlive the Reader.
    const TypeRegistry& types_;
    fs::path root_;
    SceneDesc scene_;
    // Held by pointer so that a source keeps its address when the vector grows. readFile still
    // uses its own source while nested includes add more, and each origin points to one.
    std::vector<std::unique_ptr<JsonSource>> sources_;
    ParseAhead ahead_;                 // the includes about to be read
    std::vector<Origin> origins_;      // parallel to scene_.objects
    std::vector<fs::path> including_;  // the chain of files being read, for loops
    // Canonical paths, like those in including_. The scene file itself is not entered here; only
    // the chain knows it.
    std::set<fs::path> included_;      // each include is read once per scene
};

}  // namespace

std::string shownPath(const std::filesystem::path& path) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return path.generic_string();
    // Compares the paths as text, without following links. With /w as the working folder,
    // /w/content/a.json is shown as content/a.json, while /x/a.json would begin with ".." and is
    // shown as given.
    fs::path rel = fs::absolute(path, ec).lexically_normal().lexically_relative(cwd);
    if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return path.generic_string();
}

SceneDesc readSceneFile(const std::filesystem::path& file, const TypeRegistry& types,
                        const std::filesystem::path& includeRoot) {
    // A new Reader for each call means that the record of includes starts empty, so scenes that
    // share an include each get its objects.
    return Reader(types, includeRoot).read(file);
}

}  // namespace eng

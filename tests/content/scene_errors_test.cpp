/*
 * Feeds deliberately faulty scene files to the reader and compares its refusal with the exact text
 * a scene author would see. Most cases are rows of a table: the row's text is written to a scratch
 * folder, refusal() reads it, and the message is compared whole, with path and line in front. The
 * tests after the table cover what a row cannot express: suggestions that list known names, the
 * order in which faults are found, comments in the JSON, and faults that span several files
 * through includes. An empty string from refusal() stands for a file that was accepted.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "engine/content/SceneReader.h"
#include "probe.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using contenttest::refusal;

// One row of the table. It holds plain pointers to string literals, which live as long as the
// program, so rows can be copied freely by the test framework.
struct BadFile {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores; a space or dash makes the framework reject the suite.
    const char* name;
    const char* text;
    int line;
    // May hold @FILE@ and @DIR@ for the paths of the bad file and its folder, which are known only
    // once the test runs.
    const char* says;  // the message after "file:line: "
};

// Each file is refused with one message naming the file, the line, the object and the field.
const BadFile kBadFiles[] = {
    {"MissingComma", R"({
  "buildIndex": 2,
  "objects": [
    { "name": "a" }
    { "name": "b" }
  ]
})",
     5, "syntax error while parsing array - unexpected '{'; expected ']'"},
    {"SyntaxErrorAfterBlockComment", R"({
  /* a comment
     over three lines { with braces } and "quotes"
  */
  "buildIndex": 2,
  "objects": [ { "name": "a", "pos": [1, 2,] } ]
})",
     6, "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
    {"CutShort", "{\n  \"buildIndex\": 2,\n  \"objects\": [\n", 4,
     "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"UnknownTopLevelKey", R"({
  "buildIndex": 2,
  "objets": []
})",
     3, R"(unknown top-level key "objets" (did you mean "objects"?))"},
    {"MissingBuildIndex", R"(// no index
{ "objects": [] })",
     2, R"(missing "buildIndex")"},
    {"KeyWrittenTwice", R"({ "buildIndex": 2, "objects": [
  { "name": "a",
    "sprite": { "order": 1 },
    "sprite": { "order": 2 } }
] })",
     4, R"(key "sprite" written twice (first at line 3))"},
    {"MissingName", R"({ "buildIndex": 2, "objects": [
  { "name": "a" },
  { "pos": [1, 2] }
] })",
     3, R"(objects[1]: missing "name")"},
    {"NameNotAString", R"({ "buildIndex": 2, "objects": [
  { "name": 7 }
] })",
     2, R"(objects[0]: field "name": expected a non-empty string, got 7)"},
    {"UnknownObjectKey", R"({ "buildIndex": 2, "objects": [
  { "name": "truck",
    "sprit": { "frame": "level2/truck" } }
] })",
     3, R"(object "truck": unknown key "sprit" (did you mean "sprite"?))"},
    {"UnknownComponentField", R"({ "buildIndex": 2, "objects": [
  { "name": "truck", "sprite": {
      "frame": "level2/truck",
      "ordr": 3 } }
] })",
     4, R"(object "truck", sprite: unknown field "ordr" (did you mean "order"?))"},
    {"ComponentFieldOfWrongType", R"({ "buildIndex": 2, "objects": [
  { "name": "truck",
    "sprite": { "order": "10" } }
] })",
     3, R"(object "truck", sprite: field "order": expected integer, got string)"},
    {"ComponentNotAnObject", R"({ "buildIndex": 2, "objects": [
  { "name": "click", "audio": "click" }
] })",
     2, R"(object "click": field "audio": expected an object, got string)"},
    {"PositionOfWrongShape", R"({ "buildIndex": 2, "objects": [
  { "name": "truck",
    "pos": [1] }
] })",
     3, R"(object "truck": field "pos": expected an array of 2 or 3 numbers, got array)"},
    {"ActiveNotABoolean", R"({ "buildIndex": 2, "objects": [
  { "name": "truck", "active": "no" }
] })",
     2, R"(object "truck": field "active": expected boolean, got string)"},
    {"UnknownBehaviourClass", R"({ "buildIndex": 2, "objects": [
  { "name": "btn1", "behaviours": [
      { "class": "Prob" } ] }
] })",
     3, R"(object "btn1": unknown behaviour class "Prob" (did you mean "Probe"?))"},
    {"UnknownField", R"({ "buildIndex": 2, "objects": [
  { "name": "btn1", "behaviours": [
      { "class": "Probe",
        "speeed": 3 } ] }
] })",
     4, R"(object "btn1", behaviour Probe: unknown field "speeed" (did you mean "speed"?))"},
    {"FieldOfWrongType", R"({ "buildIndex": 2, "objects": [
  { "name": "btn1", "behaviours": [{ "class": "Probe", "count": 1,
      "speed": "fast" }] }
] })",
     3, R"(object "btn1", behaviour Probe: field "speed": expected number, got string)"},
    {"EnumFieldValueUnknown", R"({ "buildIndex": 2, "objects": [
  { "name": "btn1", "behaviours": [{ "class": "Probe", "mood": "grumpy" }] }
] })",
     2, R"(object "btn1", behaviour Probe: field "mood": expected one of "calm" "busy" or a number)"},
    {"DanglingReference", R"({ "buildIndex": 2, "objects": [
  { "name": "truck" },
  { "name": "btn1", "behaviours": [{ "class": "Probe",
      "target": "truk" }] }
] })",
     4,
     R"(object "btn1", behaviour Probe: field "target": no object named "truk" in this scene (did you mean "truck"?))"},
    {"DanglingReferenceInAList", R"({ "buildIndex": 2, "objects": [
  { "name": "truck" },
  { "name": "btn1", "behaviours": [{ "class": "Probe", "targets": [
      "truck",
      "crane"
  ] }] }
] })",
     5, R"(object "btn1", behaviour Probe: field "targets": element 1: no object named "crane" in this scene)"},
    {"NumberEndingItsLine", R"({ "buildIndex": 2, "objects": [
  { "name": "a", "behaviours": [{ "class": "Probe", "words": [
      "one",
      2
  ] }] }
] })",
     4, R"(object "a", behaviour Probe: field "words": element 1: expected string, got number)"},
    {"DanglingButtonTarget", R"({ "buildIndex": 2, "objects": [
  { "name": "privacy", "uiButton": { "method": "show",
      "target": "menu" } }
] })",
     3, R"(object "privacy", uiButton: field "target": no object named "menu" in this scene)"},
    {"DanglingParent", R"({ "buildIndex": 2, "objects": [
  { "name": "truck" },
  { "name": "ttyre",
    "parent": "truk" }
] })",
     4, R"(object "ttyre": field "parent": no object named "truk" in this scene (did you mean "truck"?))"},
    {"ParentCycle", R"({ "buildIndex": 2, "objects": [
  { "name": "root" },
  { "name": "a", "parent": "b" },
  { "name": "b", "parent": "c" },
  { "name": "c", "parent": "a" }
] })",
     3, R"(object "a": field "parent": parent cycle a -> b -> c -> a)"},
    {"OwnParent", R"({ "buildIndex": 2, "objects": [
  { "name": "a", "parent": "a" }
] })",
     2, R"(object "a": field "parent": parent cycle a -> a)"},
    {"DuplicateName", R"({ "buildIndex": 2, "objects": [
  { "name": "truck" },
  { "name": "crane" },
  { "name": "truck" }
] })",
     4, "object \"truck\": name already used at @FILE@:2 (names are unique within a scene and its includes)"},
    {"ClipFieldOfWrongType", R"({ "buildIndex": 2, "objects": [
  { "name": "bird", "animator": { "clips": [
      { "name": "fly", "frames": ["a"] },
      { "name": "rest", "frames": ["b"],
        "fps": "slow" } ] } }
] })",
     5, R"(object "bird", animator: field "clips": element 1: field "fps": expected number, got string)"},
    {"ClipWithoutFrames", R"({ "buildIndex": 2, "objects": [
  { "name": "bird", "animator": { "clips": [
      { "name": "fly", "frames": [] } ] } }
] })",
     3, R"(object "bird", animator: field "clips": element 0: field "frames": a clip needs at least one frame)"},
    {"NegativeClipRate", R"({ "buildIndex": 2, "objects": [
  { "name": "bird", "animator": { "clips": [ { "name": "fly", "frames": ["a"], "fps": -4 } ] } }
] })",
     2,
     R"(object "bird", animator: field "clips": element 0: field "fps": expected a number above 0 and at most 1000 (frames per second), got -4)"},
    {"NegativeParticleCount", R"({ "buildIndex": 2, "objects": [
  { "name": "pr1", "particles": { "burst": -1 } }
] })",
     2, R"(object "pr1", particles: field "burst": expected an integer from 0 to 1000 (particles), got -1)"},
    // Numbers that would overflow what the game makes of them, or ask for more
    // than it can hold or draw.
    {"ParticleBurstBeyondItsRoom", R"({ "buildIndex": 2, "objects": [
  { "name": "pr1", "particles": { "burst": 2000000000 } }
] })",
     2, R"(object "pr1", particles: field "burst": expected an integer from 0 to 1000 (particles), got 2000000000)"},
    {"ParticleRateBeyondReason", R"({ "buildIndex": 2, "objects": [
  { "name": "pr1", "particles": { "rate": 1e38 } }
] })",
     2, R"(object "pr1", particles: field "rate": expected a number from 0 to 1000 (particles per second), got 1e+38)"},
    {"ClipRateBeyondReason", R"({ "buildIndex": 2, "objects": [
  { "name": "bird", "animator": { "clips": [ { "name": "fly", "frames": ["a"], "loop": true, "fps": 1e12 } ] } }
] })",
     2,
     R"(object "bird", animator: field "clips": element 0: field "fps": expected a number above 0 and at most 1000 (frames per second), got 1000000000000.0)"},
    {"SpriteSizeBeyondTheView", R"({ "buildIndex": 2, "objects": [
  { "name": "sky", "sprite": { "tiled": true, "size": [1e38, 2] } }
] })",
     2, R"(object "sky", sprite: field "size": expected a number from 0 to 200 (world units), got 1e+38)"},
    {"PositionFarBeyondTheView", R"({ "buildIndex": 2, "objects": [
  { "name": "truck", "pos": [3, -2e6] }
] })",
     2, R"(object "truck": field "pos": expected numbers from -1000 to 1000 (world units), got [3,-2000000.0])"},
    {"NumberBeyondAFloat", R"({ "buildIndex": 2, "objects": [
  { "name": "truck", "scale": 1e39 }
] })",
     2, R"(object "truck": field "scale": expected a number within the range of a float (3.4e38), got 1e+39)"},
    {"NumberBeyondADouble", R"({ "buildIndex": 2, "objects": [
  { "name": "truck",
    "rot": 1e309 }
] })",
     3, R"(number overflow parsing '1e309')"},
    {"IntegerBeyond64Bits", R"({ "buildIndex": 2, "objects": [
  { "name": "btn1", "behaviours": [{ "class": "Probe", "count": 18446744073709551615 }] }
] })",
     2, R"(object "btn1", behaviour Probe: field "count": integer out of 32-bit range: 18446744073709551615)"},
    // Echoed text stays one line, and no escape sequence reaches the terminal.
    {"ControlCharactersInAKey", R"({ "buildIndex": 2, "objects": [
  { "name": "truck", "a\nb\u001b[2J": 1 }
] })",
     2,
     R"(object "truck": unknown key "a\nb\x1b[2J" (known: name, parent, active, pos, rot, scale, keepAlive, behaviours, sprite, collider, audio, particles, animator, camera, uiButton, text))"},
    {"NulInAnIncludeName", R"({ "buildIndex": 2,
  "include": ["common/menu-exit.json\u0000x"] })",
     2, R"(include "common/menu-exit.json\x00x": a file name cannot hold a NUL character)"},
    {"LayerEmpty", R"({ "buildIndex": 2, "objects": [
  { "name": "zone", "collider": {
      "layer": "" } }
] })",
     3, R"(object "zone", collider: field "layer": expected a layer name, got an empty string)"},
    {"MeetsNotAList", R"({ "buildIndex": 2, "objects": [
  { "name": "drill", "collider": { "trigger": true, "meets": "crack" } }
] })",
     2, R"(object "drill", collider: field "meets": expected array, got string)"},
    {"MeetsAnEmptyName", R"({ "buildIndex": 2, "objects": [
  { "name": "drill", "collider": { "trigger": true, "meets": [
      "default",
      ""
  ] } }
] })",
     4, R"(object "drill", collider: field "meets": element 1: expected a layer name, got an empty string)"},
    {"MeetsALayerNoColliderIsOn", R"({ "buildIndex": 2, "objects": [
  { "name": "crack1", "collider": { "layer": "crack" } },
  { "name": "drill", "collider": { "trigger": true, "layer": "tool", "meets": [
      "crak"
  ] } }
] })",
     4,
     R"(object "drill", collider: field "meets": element 0: no collider of this scene is on layer "crak" (did you mean "crack"?))"},
    {"MeetsALayerNothingIsCloseTo", R"({ "buildIndex": 2, "objects": [
  { "name": "drill", "collider": { "trigger": true, "layer": "tool", "meets": ["water"] } }
] })",
     2,
     R"(object "drill", collider: field "meets": element 0: no collider of this scene is on layer "water" (known: default, tool))"},
    {"IncludeOutsideTheScenesFolder", R"({ "buildIndex": 2,
  "include": ["../secrets.json"] })",
     2, R"(include "../secrets.json": expected a path inside @DIR@ (no "..", not absolute))"},
    {"IncludeMissing", R"({ "buildIndex": 2,
  "include": [
    "common/nothere.json"
  ] })",
     3, R"(include "common/nothere.json": no such file @DIR@/common/nothere.json)"},
};

// Replaces each occurrence of what in its own copy of s; text without a match comes back
// unchanged. The search restarts at the beginning after each replacement, so what must not be
// empty and with must not contain it, or the loop would not end. Paths put in place of @FILE@ and
// @DIR@ meet this.
std::string replaced(std::string s, const std::string& what, const std::string& with) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.replace(at, what.size(), with);
    return s;
}

// Needs no state of its own: each row gets a fresh fixture object, and the base class supplies the
// row through GetParam().
class BadFiles : public ::testing::TestWithParam<BadFile> {};

// Runs once for each row, with a scratch folder of its own, so an include such as
// "common/nothere.json" cannot be satisfied by a file from another row.
TEST_P(BadFiles, AreRefusedWithFileLineObjectAndField) {
    const BadFile& c = GetParam();
    testsupport::ScratchFolder dir;
    auto file = dir.write("02-bad.json", c.text);
    // Expected paths go through shownPath as well, so that they are spelled the way the messages
    // spell them.
    std::string shown = shownPath(file);
    // For DuplicateName, "name already used at @FILE@:2" becomes the path of 02-bad.json followed
    // by ":2". For IncludeMissing, @DIR@/common/nothere.json becomes a path below the scratch
    // folder. Rows without a placeholder pass through both calls untouched.
    std::string says = replaced(replaced(c.says, "@FILE@", shown), "@DIR@", shownPath(dir.path()));
    // Equality rather than a substring match: a second fault reported after the first, a wrong
    // line or a lost suggestion fails the row. MissingName, for instance, must give the path, then
    // ":3: objects[1]: missing "name"", where the index counts from 0 because there is no name to
    // show.
    EXPECT_EQ(refusal(file), shown + ":" + std::to_string(c.line) + ": " + says);
}

// Without the naming function the rows would be numbered, and inserting one would shift the names
// of those below it. With it a failure reads
// Table/BadFiles.AreRefusedWithFileLineObjectAndField/MissingComma, which can also be used as a
// filter.
INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the "did you mean" rows: when no known name resembles the one written, the
// message says what is known instead. Substrings are enough here, as the table already checks path
// and line.
TEST(SceneErrors, ListKnownNamesWhenNothingIsClose) {
    testsupport::ScratchFolder dir;
    // Holds three faults, but a refusal reports just one, and the one in "a" comes first. The
    // later writes drop the objects already dealt with, so that the next fault comes to the front.
    auto file = dir.write("02-bad.json", R"({ "buildIndex": 2, "objects": [
  { "name": "a", "behaviours": [{ "class": "Marker", "speed": 1 }] },
  { "name": "b", "behaviours": [{ "class": "Probe", "zzzzzz": 1 }] },
  { "name": "c", "behaviours": [{ "class": "Zebra" }] }
] })");
    EXPECT_THAT(refusal(file),
                HasSubstr(R"(object "a", behaviour Marker: unknown field "speed" (Marker has no fields))"));
    // Written under the same name, so the path in file now leads to the new text.
    dir.write("02-bad.json", R"({ "buildIndex": 2, "objects": [
  { "name": "b", "behaviours": [{ "class": "Probe", "zzzzzz": 1 }] }
] })");
    // The list is matched up to its closing bracket, so a Probe field beyond these ten has to be
    // added here. The order is not alphabetical.
    EXPECT_THAT(refusal(file),
                HasSubstr("(Probe has: flag, count, speed, label, offset, tint, target, targets, words, mood)"));
    dir.write("02-bad.json", R"({ "buildIndex": 2, "objects": [
  { "name": "c", "behaviours": [{ "class": "Zebra" }] }
] })");
    // An unknown class gets no list of the registered ones, unlike an unknown field.
    EXPECT_THAT(refusal(file), HasSubstr(R"(unknown behaviour class "Zebra" (no class of that name is registered))"));
}

TEST(SceneErrors, ReportTheFirstFaultInFileOrder) {
    testsupport::ScratchFolder dir;
    // Keys are checked in the order written, not in the parsed object's sorted order.
    auto file = dir.write("02-bad.json", R"({ "buildIndex": 2, "objects": [
  { "name": "truck",
    "zoom": 2,
    "alpha": 1 }
] })");
    EXPECT_THAT(refusal(file), HasSubstr(":3: object \"truck\": unknown key \"zoom\""));
}

TEST(SceneErrors, AMissingFileIsRefusedByName) {
    // There is no line to point at, so the message goes straight from the path to the reason. Only
    // its beginning is fixed here.
    EXPECT_THAT(refusal("/nonexistent/07-gone.json"), StartsWith("/nonexistent/07-gone.json: cannot read the file"));
}

TEST(SceneErrors, CommentsOfBothKindsAreAllowedAnywhere) {
    testsupport::ScratchFolder dir;
    // Puts comments where a reader that strips them carelessly would trip: before the root object,
    // between a value and its comma, inside an array of numbers and after the root. The last one
    // ends with the input itself, without a newline.
    auto file = dir.write("02-ok.json", R"(// leading
{ /* inline */ "buildIndex": 2, // after a value
  "objects": [ /* before */ { "name": "a" /* between */ , "pos": [1, /* inside */ 2] } // trailing
  ]
}
// at the end)");
    // The empty string means that nothing was refused.
    EXPECT_EQ(refusal(file), "");
}

// Include loops are refused with the chain of files; an include is read once per scene.
TEST(SceneIncludes, ALoopThroughIncludesIsRefusedWithTheChain) {
    // This folder is a fixture on disk, not a scratch folder, because the test needs a scene and
    // two includes that refer to each other.
    std::string dir = contenttest::fixture("loops");
    std::string a = shownPath(dir + "/common/a.json"), b = shownPath(dir + "/common/b.json");
    EXPECT_EQ(refusal(dir + "/10-loop.json"),
              b + ":3: include \"common/a.json\" makes a loop: " + shownPath(dir + "/10-loop.json") + " -> " + a +
                  " -> " + b + " -> " + a);
}

TEST(SceneIncludes, AFileIncludingItselfIsRefused) {
    std::string file = contenttest::fixture("loops/11-self.json");
    // The shortest loop: the chain is the same path twice, and the scene file itself counts as
    // already open when its includes are read.
    EXPECT_EQ(refusal(file), shownPath(file) + ":2: include \"11-self.json\" makes a loop: " + shownPath(file) +
                                 " -> " + shownPath(file));
}

TEST(SceneIncludes, ANameUsedInAnIncludeAndInTheFileIsRefused) {
    std::string file = contenttest::fixture("dupes/12-dupe.json");
    EXPECT_EQ(refusal(file), shownPath(file) + ":6: object \"click\": name already used at " +
                                 shownPath(contenttest::fixture("dupes/common/cues.json")) +
                                 ":3 (names are unique within a scene and its includes)");
}

// Checks that a fault is placed in the file that holds it. An author who was sent to the scene
// that includes it would find nothing wrong there.
TEST(SceneIncludes, AFaultInAnIncludeNamesTheInclude) {
    testsupport::ScratchFolder dir;
    auto include = dir.write("common/cues.json", R"({ "objects": [
  { "name": "click", "audio": { "clip": "click",
      "volume": "loud" } }
] })");
    // Stays in place for both halves of the test; only the include it names is rewritten.
    auto file = dir.write("02-scene.json", R"({ "buildIndex": 2, "include": ["common/cues.json"] })");
    EXPECT_EQ(refusal(file),
              shownPath(include) + ":3: object \"click\", audio: field \"volume\": expected number, got string");
    // "buildIndex" is required in a scene but refused in an include, since an include is shared
    // and has no index of its own. The message therefore lists the two keys that are allowed
    // there.
    dir.write("common/cues.json", R"({ "buildIndex": 2, "objects": [] })");
    EXPECT_EQ(refusal(file),
              shownPath(include) +
                  ":1: unknown top-level key \"buildIndex\" (an include holds only \"include\" and \"objects\")");
}

}  // namespace

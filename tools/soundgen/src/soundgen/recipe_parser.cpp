/*
 * Turns a JSON recipe into a Recipe whose voices are ready to be rendered. loadRecipe reads the
 * file and passes the document to parseRecipe, which takes the general fields first, then the loop
 * settings, then either the effect's voices or a song that is sequenced into voices. The readers
 * remember which fields were asked for, so an object's finish() has to come after the last read
 * from it.
 */
#include "soundgen/recipe_parser.h"

#include "soundgen/note_pattern.h"
#include "soundgen/number_text.h"
#include "soundgen/object_reader.h"
#include "soundgen/recipe_error.h"
#include "soundgen/sequencer.h"
#include "soundgen/voice_parser.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace soundgen {
namespace {

constexpr double longestSound = 120.0;  // seconds; guards against a typo filling the disk

// std::invalid_argument from the note parsers is turned into a message that names the field. A
// RecipeError from reader.number passes through the catch untouched, because it derives from
// std::runtime_error.
Pattern readPattern(ObjectReader& reader, Track& track, double beatsPerBar)
{
    const bool hasNotes = reader.has("notes");
    // Equal flags mean that both fields are present or neither is; exactly one is allowed.
    if (hasNotes == reader.has("steps")) {
        reader.fail("notes", "a track has either 'notes' (pitched) or 'steps' (drum hits)");
    }
    const std::string key = hasNotes ? "notes" : "steps";
    const std::string text = reader.text(key);
    try {
        if (hasNotes) {
            // 'legato' is read only for notes and 'step' only for steps, so giving the wrong one
            // leaves it unread and finish() reports it.
            track.legato = reader.number("legato", track.legato, {0.05, 1.0});
            return parseNotes(text, beatsPerBar);
        }
        const double stepBeats = reader.number("step", 0.25, {1.0 / 64.0, 16.0});
        return parseSteps(text, stepBeats, beatsPerBar);
    } catch (const std::invalid_argument& error) {
        reader.fail(key, error.what());
    }
}

Track readTrack(ObjectReader& reader, const Song& song)
{
    Track track;
    track.name = reader.optionalText("name").value_or("");
    const bool pitched = reader.has("notes");
    Pattern pattern = readPattern(reader, track, song.beatsPerBar);
    // A song of 4 bars of 4 beats has 16 beats: a pattern of 8 repeats twice, while one of 6 gives
    // 2.67 and is refused. The tolerance absorbs rounding in fractional beats, and the first test
    // catches a pattern so long that its ratio would round to 0.
    const double repeats = song.beats() / pattern.beats;
    if (repeats < 1.0 - 1e-6 || std::abs(repeats - std::round(repeats)) > 1e-6) {
        reader.fail(pitched ? "notes" : "steps",
                    "lasts " + formatNumber(pattern.beats) +
                        " beats, which does not repeat a whole number of times in the song's " +
                        formatNumber(song.beats()) + " beats");
    }
    track.events = std::move(pattern.events);
    track.patternBeats = pattern.beats;
    track.gain = reader.number("gain", 1.0, {0.0, 4.0});
    for (ObjectReader& voice : reader.objects("voices")) {
        track.voices.push_back(
            parseVoice(voice, pitched ? VoiceRole::Instrument : VoiceRole::Hit, std::nullopt));
    }
    reader.finish();
    return track;
}

Song readSong(ObjectReader& reader)
{
    Song song;
    song.tempo = reader.number("tempo", {30.0, 300.0});
    song.beatsPerBar = reader.number("beatsPerBar", song.beatsPerBar, {1.0, 16.0});
    song.bars = static_cast<int>(reader.integer("bars", 1, 1, 512));
    // The field ranges alone don't bound the length: 512 bars of 16 beats at tempo 30 would last
    // 16384 s.
    if (song.seconds() > longestSound) {
        reader.fail("bars", "make the song last " + formatNumber(song.seconds()) + " s; at most " +
                                formatNumber(longestSound) + " s is allowed");
    }
    // Tempo, beatsPerBar and bars must be set by now, since readTrack measures each pattern
    // against song.beats().
    for (ObjectReader& track : reader.objects("tracks")) {
        song.tracks.push_back(readTrack(track, song));
    }
    reader.finish();
    return song;
}

// Runs before the voices are read, because an effect's default voice length depends on loopSeconds
// and crossfade. For looping music loopSeconds stays 0 here and is filled in once the song is
// known.
void readLoop(ObjectReader& top, Recipe& recipe, bool isMusic)
{
    recipe.loop = top.boolean("loop", false);
    if (top.has("duration") && (isMusic || !recipe.loop)) {
        top.fail("duration", isMusic ? "music lasts as long as its bars; leave 'duration' out"
                                     : "only a looping effect has a duration; a one-shot lasts "
                                       "until its last voice has faded");
    }
    if (top.has("crossfade") && !recipe.loop) {
        top.fail("crossfade", "only a looping sound (\"loop\": true) has a crossfade");
    }
    if (recipe.loop && !isMusic) {
        recipe.loopSeconds = top.number("duration", {0.05, longestSound});
    }
    recipe.crossfade = top.number("crossfade", 0.0, {0.0, 10.0});
}

// Called after loopSeconds has its final value. A 4 s loop allows a crossfade of up to 2 s; a
// one-shot compares 0 with 0 and passes.
void checkCrossfade(ObjectReader& top, const Recipe& recipe)
{
    if (recipe.crossfade > recipe.loopSeconds / 2.0) {
        top.fail("crossfade", "is " + formatNumber(recipe.crossfade) +
                                  " s, at most half the loop (" +
                                  formatNumber(recipe.loopSeconds / 2.0) + " s)");
    }
}

}  // namespace

Recipe parseRecipe(const nlohmann::json& document, const std::string& file, const std::string& name)
{
    ObjectReader top(document, file, "");
    Recipe recipe;
    recipe.file = file;
    recipe.name = name;
    // The value is dropped, but reading it keeps finish() from rejecting the field.
    top.optionalText("about");  // a note for maintainers: what the sound is meant to be
    recipe.peakDb = top.number("peakDb", recipe.peakDb, {-40.0, 0.0});
    // The lower limit of 0 means the cast to unsigned can't change the value.
    recipe.seed = static_cast<std::uint64_t>(
        top.integer("seed", 1, 0, std::numeric_limits<std::int64_t>::max()));
    const bool isMusic = top.has("music");
    if (isMusic == top.has("voices")) {
        throw RecipeError(file, "voices/music",
                          "a recipe has either 'voices' (an effect) or 'music' (a sequence)");
    }
    readLoop(top, recipe, isMusic);
    if (isMusic) {
        ObjectReader music = *top.object("music");
        const Song song = readSong(music);
        recipe.voices = sequence(song);
        if (recipe.loop) recipe.loopSeconds = song.seconds();
    } else {
        // A voice without a length must sound through the crossfade too: a 4 s loop with a 0.5 s
        // crossfade needs 4.5 s, or nothing would be left to fade out while the start fades in.
        const std::optional<double> loopFill =
            recipe.loop ? std::optional<double>(recipe.loopSeconds + recipe.crossfade)
                        : std::nullopt;
        for (ObjectReader& voice : top.objects("voices")) {
            recipe.voices.push_back(parseVoice(voice, VoiceRole::Effect, loopFill).voice);
        }
    }
    checkCrossfade(top, recipe);
    top.finish();
    return recipe;
}

Recipe loadRecipe(const std::filesystem::path& path)
{
    const std::string file = path.string();
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw RecipeError(file, "", "cannot be opened");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw RecipeError(file, "", std::string("is not valid JSON: ") + error.what());
    }
    return parseRecipe(document, file, path.stem().string());
}

}  // namespace soundgen

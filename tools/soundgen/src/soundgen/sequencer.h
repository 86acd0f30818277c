#pragma once

#include "soundgen/song.h"
#include "soundgen/voice.h"

#include <vector>

namespace soundgen {

// Turns every track into voices, repeating each track's pattern until the song's
// bars are full: note times become seconds at the song's tempo, each note gets
// one set of the track's voices per pitch of its chord.
std::vector<Voice> sequence(const Song& song);

}  // namespace soundgen

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

#include "SdlTestSupport.h"
#include "engine/platform/sdl/MixerAudio.h"
#include "soundgen/audio_format.h"
#include "soundgen/file_output.h"
#include "soundgen/vorbis.h"
#include "soundgen/wav_writer.h"

using namespace eng;
using namespace sdltest;

namespace {

// A mono 16-bit sine of `seconds` at the mixer's rate.
void writeSineWav(const std::filesystem::path& file, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * soundgen::sampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / soundgen::sampleRate;
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * t));
    }
    soundgen::writeWavFile(file, samples);
}

// A mono 16-bit clip of one steady level: any start or stop without a fade
// is a jump of the whole level from one sample to the next.
void writeLevelWav(const std::filesystem::path& file, double seconds, int16_t level) {
    soundgen::writeWavFile(file, std::vector<int16_t>(static_cast<size_t>(seconds * soundgen::sampleRate), level));
}

// The mixer on SDL's disk driver: real mixing, in real time, into a file.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);  // SDL2's name for it
        std::filesystem::create_directory(sounds());
        writeSineWav(sounds() + "/beep.wav", 0.25);
        std::string error;
        audio = sdl::MixerAudio::open(
            sounds(), [this](const std::string& l) { errors.push_back(l); }, error);
        ASSERT_TRUE(audio) << error;
    }
    void TearDown() override { audio.reset(); }
    // Lets the game run for `ms` milliseconds, a frame every 10 ms.
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio->advance(0.01);
        }
    }
    // The left channel of everything the device played, once it is closed.
    std::vector<int16_t> closeAndReadLeft() {
        audio.reset();
        std::ifstream in(dir.path() / "out.raw", std::ios::binary);
        std::vector<int16_t> left;
        int16_t frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
        return left;
    }
    std::string sounds() const { return (dir.path() / "sounds").string(); }

    // Seconds until the voice stops playing (gives up after `limit`).
    double secondsUntilSilent(int voice, double limit) {
        auto t0 = std::chrono::steady_clock::now();
        double t = 0;
        while (audio->isPlaying(voice) && t < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        return t;
    }

    testsupport::ScratchFolder dir;
    std::unique_ptr<sdl::MixerAudio> audio;
    std::vector<std::string> errors;
};

TEST_F(Mixer, ACuePlaysForItsLengthThenStops) {
    int v = audio->openVoice();
    EXPECT_FALSE(audio->isPlaying(v));
    audio->play(v, "beep", 1, false);
    EXPECT_TRUE(audio->isPlaying(v));
    double t = secondsUntilSilent(v, 3);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_GT(t, 0.15);  // it played, rather than ending at once
    EXPECT_TRUE(errors.empty());
}

TEST_F(Mixer, PlayRestartsStopSilencesAndALoopGoesOn) {
    int v = audio->openVoice();
    audio->play(v, "beep", 0.5f, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio->isPlaying(v));  // past its length: it loops
    audio->stop(v);
    EXPECT_FALSE(audio->isPlaying(v));
    audio->play(v, "beep", 1, false);
    audio->play(v, "beep", 1, false);  // again at once: one restart, still playing
    EXPECT_TRUE(audio->isPlaying(v));
}

// A loop fades in from silence; a restart fades the old sound out before the
// new one fades in; a stop fades out: nowhere does the output jump, and each
// fade lasts a few milliseconds.
TEST_F(Mixer, LoopsFadeInAndStopsFadeOutWithoutAClick) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    constexpr int16_t kLevel = 20000;
    writeLevelWav(sounds() + "/hum.wav", 0.25, kLevel);
    int v = audio->openVoice();
    audio->play(v, "hum", 1, true);
    run(200);
    audio->play(v, "hum", 1, true);
    EXPECT_TRUE(audio->isPlaying(v)) << "a restart counts as playing at once";
    run(200);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->stop(v);
    EXPECT_FALSE(audio->isPlaying(v));
    run(100);
    auto out = closeAndReadLeft();

    auto loud = [](int16_t s) { return std::abs(s) > 0; };
    auto first = std::find_if(out.begin(), out.end(), loud);
    auto last = std::find_if(out.rbegin(), out.rend(), loud).base();
    ASSERT_LT(first, last) << "the loop was heard";
    int biggestJump = std::abs(*first);
    for (auto it = first; it != last; ++it) biggestJump = std::max(biggestJump, std::abs(*(it + 1) - *it));
    EXPECT_LT(biggestJump, 2 * kLevel * 1000 / (3 * frequency)) << "no step bigger than a 3 ms fade's";
    EXPECT_LT(std::abs(*(last - 1)), kLevel / 20) << "the last sound is nearly silent";
    auto full = [&](int16_t s) { return s > kLevel * 99 / 100; };
    const long rise = std::find_if(first, last, full) - first;
    const long fall =
        std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(first), full).base() - last;
    for (long frames : {rise, -fall}) {
        EXPECT_GE(frames, frequency * 3 / 1000) << "a fade lasts 3 ms at least";
        EXPECT_LE(frames, frequency * 10 / 1000) << "and 10 ms at most";
    }
    const long quiet = std::count_if(first, last, [&](int16_t s) { return std::abs(s) < kLevel / 2; });
    EXPECT_GT(quiet, frequency * 4 / 1000) << "the restart dips between the two plays";
}

// A clip started twice in one frame is heard once: on two voices (the end of
// level 5 plays "tasksound" twice in one frame), on one voice, or as two
// one-shots, the output is one copy of it, never two stacked or one cut off
// by its restart; the second voice counts as playing. A frame later a second
// start is a sound of its own again and the two are heard together.
TEST_F(Mixer, AClipStartedTwiceInOneFrameIsHeardOnce) {
    constexpr int16_t kLevel = 12000;
    writeLevelWav(sounds() + "/hum.wav", 0.2, kLevel);
    const int a = audio->openVoice(), b = audio->openVoice();
    audio->play(a, "hum", 1, false);
    audio->play(b, "hum", 1, false);
    EXPECT_TRUE(audio->isPlaying(a));
    EXPECT_TRUE(audio->isPlaying(b)) << "the second voice plays it too, as the game asked";
    run(400);
    EXPECT_FALSE(audio->isPlaying(b)) << "and ends with it";
    audio->play(a, "hum", 1, false);
    audio->play(a, "hum", 1, false);
    audio->playOneShot(b, "hum", 1);
    audio->playOneShot(b, "hum", 1);
    run(400);
    audio->play(a, "hum", 1, false);
    run(20);  // the next frame: heard on top of it
    audio->play(b, "hum", 1, false);
    run(400);
    auto out = closeAndReadLeft();

    // The stretches of sound, apart where 50 ms are silent.
    struct Stretch {
        size_t from, to;
        int peak;
    };
    std::vector<Stretch> heard;
    const size_t gap = soundgen::sampleRate / 20;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == 0) continue;
        if (heard.empty() || i - heard.back().to > gap) heard.push_back({i, i, 0});
        heard.back().to = i;
        heard.back().peak = std::max(heard.back().peak, std::abs(static_cast<int>(out[i])));
    }
    ASSERT_EQ(heard.size(), 3u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "two voices in one frame" : "one voice twice and two one-shots in one frame");
        const Stretch& s = heard[k];
        EXPECT_LE(s.peak, kLevel + kLevel / 20) << "one copy, not two stacked";
        const size_t length = s.to - s.from + 1;
        EXPECT_NEAR(static_cast<double>(length), 0.2 * soundgen::sampleRate, 0.01 * soundgen::sampleRate)
            << "heard once for its length";
        const auto dips = std::count_if(out.begin() + static_cast<long>(s.from), out.begin() + static_cast<long>(s.to),
                                        [](int16_t x) { return std::abs(x) < kLevel / 2; });
        EXPECT_LT(dips, soundgen::sampleRate / 1000) << "no restart cut into it";
    }
    EXPECT_GT(heard[2].peak, kLevel * 3 / 2) << "a frame apart, the two are heard together";
}

// Paused (the window minimised or in the background), a loop falls silent
// and holds its place: resumed, it plays on from the very sample it stopped
// at. It counts as playing all along.
TEST_F(Mixer, APausedLoopIsSilentAndGoesOnWhereItStopped) {
    // A slow ramp: each sample is its place in the clip, so a jump shows.
    std::vector<int16_t> ramp(static_cast<size_t>(soundgen::sampleRate));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(1000 + i / 4);
    soundgen::writeWavFile(sounds() + "/ramp.wav", ramp);
    int v = audio->openVoice();
    audio->play(v, "ramp", 1, true);
    run(300);
    audio->setPaused(true);
    run(300);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->setPaused(false);
    run(200);
    auto out = closeAndReadLeft();

    auto loud = [](int16_t s) { return s != 0; };
    auto first = std::find_if(out.begin(), out.end(), loud);
    auto gap = std::find_if_not(first, out.end(), loud);
    auto after = std::find_if(gap, out.end(), loud);
    ASSERT_NE(after, out.end()) << "the loop was heard again after the pause";
    EXPECT_GT(after - gap, soundgen::sampleRate / 5) << "silent for most of the 300 ms paused";
    EXPECT_GT(gap - first, soundgen::sampleRate / 5) << "heard before the pause";
    EXPECT_LE(std::abs(*after - *(gap - 1)), 1)
        << "the ramp goes on from where it stopped: " << *(gap - 1) << " before the pause, " << *after << " after";
}

// Muted (M), the sounds play on unheard, and are heard again when unmuted.
TEST_F(Mixer, MutedSoundsPlayOnUnheard) {
    writeLevelWav(sounds() + "/hum.wav", 0.25, 12000);
    int v = audio->openVoice();
    audio->setMuted(true);
    audio->play(v, "hum", 1, true);
    run(300);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->setMuted(false);
    run(200);
    auto out = closeAndReadLeft();
    auto first = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, out.end()) << "heard once unmuted";
    EXPECT_GT(first - out.begin(), soundgen::sampleRate / 5) << "nothing heard for the 300 ms muted";
}

// The game's clips are Ogg Vorbis, preferred to a WAV of the same name. A
// looping one plays its decoded samples whole, round after round: a sample
// lost or added at the seam, or a gap, would put the output out of step.
TEST_F(Mixer, AnOggVorbisClipIsPreferredAndLoopsWholeRoundAfterRound) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(frequency, soundgen::sampleRate) << "the clip plays unresampled";
    std::vector<int16_t> wave(11025);  // 0.25 s of a rising chirp: no two stretches alike
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / frequency;
        wave[i] = static_cast<int16_t>(std::lround(8000 * std::sin(2 * 3.14159265358979 * (300 + 1200 * t) * t)));
    }
    const std::string ogg = soundgen::encodeOggVorbis(wave);
    const std::vector<int16_t> decoded = soundgen::decodeOggVorbis(ogg, "hum.ogg");
    ASSERT_EQ(decoded.size(), wave.size());
    soundgen::writeFileAtomically(sounds() + "/hum.ogg", ogg);
    soundgen::writeWavFile(sounds() + "/hum.wav", std::vector<int16_t>(wave.size(), 0));  // silent
    int v = audio->openVoice();
    audio->play(v, "hum", 1, true);
    run(700);  // nearly three times round
    audio->stop(v);
    run(50);
    auto out = closeAndReadLeft();

    auto loud = [](int16_t s) { return std::abs(s) > 0; };
    const long first = std::find_if(out.begin(), out.end(), loud) - out.begin();
    const long last = std::find_if(out.rbegin(), out.rend(), loud).base() - out.begin();
    ASSERT_GT(last - first, frequency / 2) << "the Ogg clip, not the silent WAV, was heard for over 0.5 s";
    const long settled = frequency / 50;  // past the fades at either end
    const long n = static_cast<long>(decoded.size());
    // Where the clip's first sample fell: the fade in may have silenced a sample or two.
    long best = -1, bestStart = 0;
    for (long start = first - 4; start <= first; ++start) {
        int worst = 0;
        for (long i = first + settled; i < last - settled; ++i)
            worst =
                std::max(worst, std::abs(out[static_cast<size_t>(i)] - decoded[static_cast<size_t>((i - start) % n)]));
        if (best < 0 || worst < best) best = worst, bestStart = start;
    }
    EXPECT_LE(best, 2) << "round after round the output is the clip, from " << bestStart - first
                       << " samples before it was heard";
}

// The largest Ogg clip (the music loop) is decoded aside while the device
// opens; it plays as any other clip, and so do the clips loaded after it. A
// largest clip that cannot be decoded is told once, naming its file, when it
// is first played, and stays silent.
TEST_F(Mixer, TheLargestClipDecodedAsTheDeviceOpensPlaysAsAnyOther) {
    std::vector<int16_t> hum(22050);
    for (size_t i = 0; i < hum.size(); ++i)
        hum[i] = static_cast<int16_t>(
            std::lround(8000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / soundgen::sampleRate)));
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a broken largest clip" : "a good largest clip");
        audio.reset();
        errors.clear();
        std::filesystem::remove_all(sounds());
        std::filesystem::create_directories(sounds() + "/music");
        const std::string ogg = soundgen::encodeOggVorbis(hum);
        soundgen::writeFileAtomically(sounds() + "/music/loop.ogg", broken ? std::string(ogg.size() * 2, 'x') : ogg);
        soundgen::writeFileAtomically(sounds() + "/tick.ogg",
                                      soundgen::encodeOggVorbis({hum.begin(), hum.begin() + 2205}));
        std::string error;
        audio = sdl::MixerAudio::open(
            sounds(), [this](const std::string& l) { errors.push_back(l); }, error);
        ASSERT_TRUE(audio) << error;
        int music = audio->openVoice(), tick = audio->openVoice();
        audio->play(music, "music/loop", 1, true);
        audio->play(music, "music/loop", 1, true);
        audio->play(tick, "tick", 1, false);
        EXPECT_EQ(audio->isPlaying(music), !broken);
        EXPECT_TRUE(audio->isPlaying(tick));
        if (broken) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("\"music/loop\" from \"" + sounds() + "/music/loop.ogg\""), std::string::npos)
                << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        run(100);
        auto out = closeAndReadLeft();
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](int16_t s) { return std::abs(s) > 1000; }));
    }
}

// In the browser the largest clip (the music loop) is decoded after the
// first frame. Looped in the first frame, it counts as playing from the call
// on and is decoded, and heard, in the next frame; a clip that cannot be
// decoded is told then, once, and stays silent. Played once (not looped) in
// the first frame, it is decoded at once.
TEST_F(Mixer, TheLargestClipDecodedAfterTheFirstFrameLoopsFromTheNext) {
    std::vector<int16_t> hum(22050);
    for (size_t i = 0; i < hum.size(); ++i)
        hum[i] = static_cast<int16_t>(
            std::lround(8000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / soundgen::sampleRate)));
    const std::string ogg = soundgen::encodeOggVorbis(hum);
    struct Case {
        const char* name;
        bool broken, loop;
    };
    for (const Case& c : {Case{"a good loop", false, true}, Case{"a broken loop", true, true},
                          Case{"a broken clip played once", true, false}}) {
        SCOPED_TRACE(c.name);
        audio.reset();
        errors.clear();
        std::filesystem::create_directories(sounds() + "/music");
        soundgen::writeFileAtomically(sounds() + "/music/loop.ogg", c.broken ? std::string(ogg.size() * 2, 'x') : ogg);
        std::string error;
        audio = sdl::MixerAudio::open(
            sounds(), [this](const std::string& l) { errors.push_back(l); }, error,
            sdl::ClipLoader::When::afterFirstFrame);
        ASSERT_TRUE(audio) << error;
        const int music = audio->openVoice();
        audio->play(music, "music/loop", 1, c.loop);
        const size_t toldAtOnce = c.broken && !c.loop ? 1 : 0;
        EXPECT_EQ(errors.size(), toldAtOnce);
        EXPECT_EQ(audio->isPlaying(music), c.loop || !c.broken);
        audio->advance(0.01);  // the first frame is drawn and presented after this
        EXPECT_EQ(errors.size(), toldAtOnce) << "nothing is decoded before the first frame is on screen";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        audio->advance(0.01);
        EXPECT_EQ(audio->isPlaying(music), !c.broken);
        ASSERT_EQ(errors.size(), c.broken ? 1u : 0u);
        if (c.broken) {
            EXPECT_NE(errors[0].find("\"music/loop\" from \"" + sounds() + "/music/loop.ogg\""), std::string::npos)
                << errors[0];
        }
        run(100);
        EXPECT_EQ(audio->isPlaying(music), !c.broken);
        auto out = closeAndReadLeft();
        EXPECT_EQ(std::any_of(out.begin(), out.end(), [](int16_t s) { return std::abs(s) > 1000; }), !c.broken);
    }
}

TEST_F(Mixer, VoicesHaveTheirOwnChannelsAndOneShotsLeaveThemAlone) {
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(audio->openVoice());  // more than the first 32 channels
    EXPECT_GE(audio->channels(), 40);
    audio->play(voices[0], "beep", 1, true);
    for (int i = 0; i < 20; ++i) audio->playOneShot(voices[1], "beep", 1);
    EXPECT_TRUE(audio->isPlaying(voices[0]));
    EXPECT_FALSE(audio->isPlaying(voices[1]));  // a one-shot is not the source's clip
    audio->closeVoice(voices[0]);
    EXPECT_FALSE(audio->isPlaying(voices[0]));
}

TEST_F(Mixer, AMissingClipIsToldOnceNamingTheFileAndStaysSilent) {
    int v = audio->openVoice();
    audio->play(v, "nothing", 1, false);
    audio->play(v, "nothing", 1, false);
    audio->playOneShot(v, "nothing", 1);
    EXPECT_FALSE(audio->isPlaying(v));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(sounds() + "/nothing.wav"), std::string::npos) << errors[0];
}

TEST_F(Mixer, AClipNameCannotLeaveTheSoundFolder) {
    writeSineWav(dir.path() / "outside.wav", 0.1);  // beside the sound folder
    int v = audio->openVoice();
    audio->play(v, "../outside", 1, false);
    EXPECT_FALSE(audio->isPlaying(v));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"../outside\""), std::string::npos) << errors[0];
}

}  // namespace

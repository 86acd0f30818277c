#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include "SdlTestSupport.h"
#include "engine/platform/sdl/MixerAudio.h"

using namespace eng;
using namespace sdltest;

namespace {

// A mono 16-bit sine of `seconds` at 44.1 kHz.
void writeSineWav(const std::string& file, double seconds) {
    const uint32_t rate = 44100;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

// The mixer on SDL's disk driver: real mixing, in real time, into a file.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);  // SDL2's name for it
        std::filesystem::create_directory(sounds());
        writeSineWav(sounds() + "/beep.wav", 0.25);
        std::string error;
        audio = sdl::MixerAudio::open(sounds(), [this](const std::string& l) { errors.push_back(l); }, error);
        ASSERT_TRUE(audio) << error;
    }
    void TearDown() override { audio.reset(); }
    std::string sounds() const { return dir.file("sounds"); }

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

    TempDir dir;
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
    writeSineWav(dir.file("outside.wav"), 0.1);  // beside the sound folder
    int v = audio->openVoice();
    audio->play(v, "../outside", 1, false);
    EXPECT_FALSE(audio->isPlaying(v));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"../outside\""), std::string::npos) << errors[0];
}

}  // namespace

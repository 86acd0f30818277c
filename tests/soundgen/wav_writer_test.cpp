/*
 * Encodes a short list of samples and reads it back with the tests' own reader, then writes the
 * same list to disk and compares the file with the in-memory encoding.
 */
#include "soundgen/wav_writer.h"

#include "test_files.h"
#include "wav_reader.h"

#include <gtest/gtest.h>

namespace soundgen::test {
namespace {

// Both ends of the 16-bit range and small negatives show up mistakes in sign or byte order.
const std::vector<std::int16_t> someSamples{0, 1, -1, 32767, -32768, 1234, -4321};

TEST(WavWriter, HeaderDescribesMono16BitPcmAt44100AndSamplesReadBack)
{
    const WavFile wav = readWav(encodeWav(someSamples));
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.data, "data");
    // The RIFF size leaves out its own 8 bytes: 44 - 8 + 14 = 50 for seven samples.
    EXPECT_EQ(wav.riffSize, 36U + 2U * someSamples.size());
    EXPECT_EQ(wav.fmtSize, 16U);
    EXPECT_EQ(wav.format, 1U);  // PCM
    EXPECT_EQ(wav.channels, 1U);
    EXPECT_EQ(wav.sampleRate, 44100U);
    EXPECT_EQ(wav.byteRate, 88200U);
    EXPECT_EQ(wav.blockAlign, 2U);
    EXPECT_EQ(wav.bitsPerSample, 16U);
    EXPECT_EQ(wav.dataSize, 2U * someSamples.size());
    EXPECT_EQ(wav.samples, someSamples);
}

TEST(WavWriter, FileGetsItsFolderAndNoLeftoverTemporary)
{
    testsupport::ScratchFolder scratch;
    const auto file = scratch.path() / "content" / "sounds" / "x.wav";
    writeWavFile(file, someSamples);
    EXPECT_EQ(readBytes(file), encodeWav(someSamples));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

}  // namespace
}  // namespace soundgen::test

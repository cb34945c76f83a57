// Play ids, pausing and bad input of the SDL_mixer audio device, with SDL's
// dummy audio driver; and the silent device.

#include <cstdio>

#include "SdlTestSupport.h"
#include "core/audio/SilentAudioDevice.h"
#include "sdl/SdlAudioDevice.h"

namespace mv::test {
namespace {

/// Writes a short 16-bit mono PCM WAV file of a square wave.
void writeWav(const std::string& path, int samples) {
    const int rate = 22050;
    // Two bytes per mono sample: the fixture's 110250 samples give 220500 data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    ASSERT_NE(f, nullptr);
    // WAV fields are little-endian, so both helpers write the lowest byte first, whatever the byte
    // order of the host.
    auto u32 = [f](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
    };
    auto u16 = [f](uint32_t v) {
        std::fputc(static_cast<int>(v & 0xff), f);
        std::fputc(static_cast<int>((v >> 8) & 0xff), f);
    };
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data header make 36, plus the samples.
    u32(36 + dataBytes);
    std::fputs("WAVEfmt ", f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: the sample rate times the 2-byte frame written next.
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fputs("data", f);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) {
        // 50 samples high, then 50 low: a period of 100 samples, or 220.5 Hz at this rate. 0xE000
        // is -0x2000 as a signed 16-bit value, so the wave is centred on zero.
        u16((i / 50) % 2 == 0 ? 0x2000 : 0xE000);
    }
    std::fclose(f);
}

// Gives each test a fresh device and a readable sound file. The driver variable is a member, so it
// is already set when SetUp creates the device.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sound = temp.file("beep.wav");
        writeWav(sound, 22050 * 5);  // five seconds: still playing while the test runs
        audio = std::make_unique<SdlAudioDevice>();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on an
        // open device.
        ASSERT_TRUE(audio->hasDevice()) << "the dummy audio driver should open";
    }

    // The dummy driver plays in real time without sound hardware.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder temp;
    std::string sound;
    // Declared last and so destroyed first, while the sound's folder and the driver setting still
    // exist.
    std::unique_ptr<SdlAudioDevice> audio;
};

// A play that fails to load still uses up an id (2 here), and end() does not restart the count, so
// the play after it gets 4.
TEST_F(SdlAudioDeviceTest, PlayIdsStartAtOneAndNeverRepeat) {
    std::vector<int> ids;
    ids.push_back(audio->play(sound, false, 1.0f));
    ids.push_back(audio->play(temp.file("missing.wav"), false, 1.0f));
    ids.push_back(audio->play(sound, true, 0.4f));
    audio->end();
    ids.push_back(audio->play(sound, false, 1.0f));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SdlAudioDeviceTest, PreloadReportsWhetherTheFileCanBeRead) {
    EXPECT_TRUE(audio->preload(sound));
    // A second preload of the same file must report success as well.
    EXPECT_TRUE(audio->preload(sound));
    EXPECT_FALSE(audio->preload(temp.file("missing.wav")));
}

TEST_F(SdlAudioDeviceTest, BadFilesAreLoggedOncePerFile) {
    std::string missing = temp.file("missing.wav");
    std::string garbage = temp.file("garbage.mp3");
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("no sound here", f);
    std::fclose(f);
    // Capture starts after the files are set up, so the total of two lines below covers just the
    // preload and play calls.
    LogCapture log;
    audio->preload(missing);
    audio->play(missing, false, 1.0f);
    audio->play(missing, true, 1.0f);
    audio->play(garbage, false, 1.0f);
    audio->play(garbage, false, 1.0f);
    EXPECT_EQ(log.count(missing), 1);
    EXPECT_EQ(log.count(garbage), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

// Two plays of the same file must be told apart by id: pausing one leaves the other running.
TEST_F(SdlAudioDeviceTest, PauseAndResumeActOnOnePlayOnly) {
    int music = audio->play(sound, true, 0.4f);
    int effect = audio->play(sound, false, 1.0f);
    ASSERT_TRUE(audio->isActive(music));
    ASSERT_TRUE(audio->isActive(effect));

    audio->pause(music);
    EXPECT_TRUE(audio->isPaused(music));
    EXPECT_FALSE(audio->isPaused(effect));

    audio->resume(music);
    EXPECT_FALSE(audio->isPaused(music));
    EXPECT_TRUE(audio->isActive(music));
}

TEST_F(SdlAudioDeviceTest, PauseAllPausesEveryPlay) {
    int a = audio->play(sound, true, 1.0f);
    int b = audio->play(sound, false, 1.0f);
    audio->pauseAll();
    EXPECT_TRUE(audio->isPaused(a));
    EXPECT_TRUE(audio->isPaused(b));
    // A pause of everything can be undone for a single play; the other one stays paused.
    audio->resume(b);
    EXPECT_TRUE(audio->isPaused(a));
    EXPECT_FALSE(audio->isPaused(b));
}

TEST_F(SdlAudioDeviceTest, UnknownAndSilentIdsAreIgnored) {
    int real = audio->play(sound, true, 1.0f);
    // This id was really given out, but its file could not be loaded, so no sound belongs to it.
    int silent = audio->play(temp.file("missing.wav"), true, 1.0f);
    for (int id : {0, -1, silent, 9999}) {
        audio->pause(id);
        audio->resume(id);
        EXPECT_FALSE(audio->isActive(id)) << id;
    }
    EXPECT_TRUE(audio->isActive(real));
    EXPECT_FALSE(audio->isPaused(real));
}

TEST_F(SdlAudioDeviceTest, EndStopsEveryPlay) {
    int a = audio->play(sound, true, 1.0f);
    // One play is paused and the other running when end() is called, so both states are covered.
    audio->pause(a);
    int b = audio->play(sound, true, 1.0f);
    audio->end();
    EXPECT_FALSE(audio->isActive(a));
    EXPECT_FALSE(audio->isActive(b));
    audio->resume(a);  // harmless after end
    EXPECT_FALSE(audio->isActive(a));
    // Sounds load again after end.
    EXPECT_TRUE(audio->isActive(audio->play(sound, false, 1.0f)));
}

// SDL_mixer starts with 8 channels, so 80 simultaneous plays only succeed if the device makes room
// for more.
TEST_F(SdlAudioDeviceTest, ManyPlaysAtOnceAllGetAChannel) {
    std::vector<int> ids;
    for (int i = 0; i < 80; ++i) {
        ids.push_back(audio->play(sound, true, 0.1f));
    }
    int active = 0;
    for (int id : ids) {
        active += audio->isActive(id) ? 1 : 0;
    }
    EXPECT_EQ(active, 80);
    // Pausing the first id must not touch the last, which shows that the ids do not share a
    // channel.
    audio->pause(ids.front());
    EXPECT_TRUE(audio->isPaused(ids.front()));
    EXPECT_FALSE(audio->isPaused(ids.back()));
}

TEST_F(SdlAudioDeviceTest, StopFreesTheChannelOfOnePlay) {
    int music = audio->play(sound, true, 0.4f);
    int other = audio->play(sound, true, 0.4f);
    // Stopped while paused: the later resume must not bring the sound back.
    audio->pause(music);
    audio->stop(music);
    EXPECT_FALSE(audio->isActive(music));
    EXPECT_TRUE(audio->isActive(other));
    audio->resume(music);  // a stopped id stays silent
    EXPECT_FALSE(audio->isActive(music));
    // Includes the id already stopped: a second stop must do nothing, and above all not end the
    // other play.
    for (int id : {0, -1, music, 9999}) {
        audio->stop(id);
    }
    EXPECT_TRUE(audio->isActive(other));
}

// Effects paused by a pause of everything are stopped; paused music and
// playing sounds are left alone.
TEST_F(SdlAudioDeviceTest, StopPausedEffectsLeavesMusicAndPlayingSoundsAlone) {
    // The loop flag is what separates the two: the looping play counts as music and survives, the
    // one-shot counts as an effect and is stopped.
    int music = audio->play(sound, true, 0.4f);
    int effect = audio->play(sound, false, 1.0f);
    audio->pauseAll();
    // Started after pauseAll, so it is an effect that is not paused and must be kept.
    int fresh = audio->play(sound, false, 1.0f);
    audio->stopPausedEffects();
    EXPECT_FALSE(audio->isActive(effect));
    EXPECT_TRUE(audio->isPaused(music));
    EXPECT_TRUE(audio->isActive(fresh));
    EXPECT_FALSE(audio->isPaused(fresh));
}

// More paused plays than the mixer has channels: each stopped one leaves
// room for the next, so new sounds never run out of channels.
TEST_F(SdlAudioDeviceTest, StoppedPlaysLeaveRoomForAThousandMore) {
    int last = 0;
    for (int i = 0; i < 1000; ++i) {
        // 0 means no play yet, as ids start at 1.
        if (last != 0) {
            audio->stop(last);
        }
        last = audio->play(sound, true, 0.4f);
        audio->pause(last);
    }
    // The last play is still paused here: a paused play counts as active until it is stopped.
    EXPECT_TRUE(audio->isActive(last));
    EXPECT_TRUE(audio->isActive(audio->play(sound, true, 1.0f)));
}

TEST(SdlAudioDeviceNoDevice, StaysSilentWithOneLogLineAndStillGivesIds) {
    TempFolder temp;
    std::string sound = temp.file("beep.wav");
    // A valid file, so the silence below comes from the missing device and not from the sound.
    writeWav(sound, 100);
    // Must be set before the device is constructed, since the driver is chosen when audio opens.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    SdlAudioDevice audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.count("no audio device"), 1);
    EXPECT_EQ(audio.play(sound, false, 1.0f), 1);
    EXPECT_EQ(audio.play(temp.file("missing.wav"), true, 1.0f), 2);
    audio.pause(1);
    audio.resume(1);
    audio.pauseAll();
    audio.stop(1);
    audio.stopPausedEffects();
    audio.end();
    EXPECT_FALSE(audio.isActive(1));
    // Still just the line about the device: without one, the missing file is not reported.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Preload succeeds even for a file that does not exist, and neither pausing nor end() disturbs the
// id count.
TEST(SilentAudioDevice, CountsIdsAndDoesNothingElse) {
    SilentAudioDevice audio;
    EXPECT_TRUE(audio.preload("anything.wav"));
    EXPECT_EQ(audio.play("a.wav", false, 1.0f), 1);
    audio.pause(1);
    audio.pauseAll();
    audio.end();
    EXPECT_EQ(audio.play("a.wav", true, 0.4f), 2);
}

}  // namespace
}  // namespace mv::test

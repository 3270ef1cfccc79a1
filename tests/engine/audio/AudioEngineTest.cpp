// AudioEngine: name resolution, clamping and the backends (silent, and SDL2_mixer on SDL's dummy
// audio driver, which plays into nothing but runs the real mixer).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "tests/engine/base/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::RecordingAudioBackend;

constexpr int kSampleRate = 22050;
constexpr int kSamples = 2205;  // a tenth of a second

// Writes the lowest byte first, as WAV files need, whatever the byte order of the machine: 0x2000
// in two bytes becomes 00 20.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV file of a square wave.
void writeWav(const fs::path& file) {
    constexpr int kBytesPerSample = 2;
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = kSamples * kBytesPerSample;
    out << "RIFF";
    // The size of all that follows this field: 36 bytes of headers and 4410 bytes of samples, so
    // 4446.
    putLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    // The length of the format block, which is the six fields up to the "data" mark: 2 + 2 + 4 + 4
    // + 2 + 2 bytes.
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, kSampleRate, 4);
    // Bytes per second: 22050 samples of two bytes make 44100.
    putLittleEndian(out, kSampleRate * kBytesPerSample, 4);
    putLittleEndian(out, kBytesPerSample, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    // The level flips every 50 samples, a period of 100 samples or about 220 Hz. As signed 16-bit
    // values the two levels are -8192 and 8192.
    for (int i = 0; i < kSamples; ++i) putLittleEndian(out, (i / 50) % 2 ? 0x2000 : 0xE000, kBytesPerSample);
}

// Points the shared FileSystem at a temporary resource folder and puts a recorder behind the
// shared AudioEngine, so tests can read what the engine passes on. Both are put back afterwards.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "res" / "se");
        writeWav(root_ / "res" / "se" / "tap.wav");
        // Has the name of a sound but not the content, so it is found and then fails to load.
        std::ofstream(root_ / "res" / "se" / "broken.wav") << "not a sound";
        previousRoot_ = FileSystem::instance().resourceRoot();
        previousPaths_ = FileSystem::instance().searchPaths();
        FileSystem::instance().setResourceRoot(root_);
        FileSystem::instance().addSearchPath("res");
        auto recorder = std::make_unique<RecordingAudioBackend>();
        // The engine owns the recorder after the move; this pointer is valid only while that
        // backend stays alive.
        recorder_ = recorder.get();
        previous_ = AudioEngine::instance().setBackend(std::move(recorder));
        // A new backend is told the current volumes at once. Those calls are dropped so that each
        // test starts with an empty record.
        recorder_->clear();
    }
    void TearDown() override {
        // Replacing the backend destroys the recorder, so recorder_ must not be used from here on.
        AudioEngine::instance().setBackend(std::move(previous_));
        FileSystem::instance().setResourceRoot(previousRoot_);
        for (const auto& path : previousPaths_) {
            // The saved paths include the root, while addSearchPath is given paths relative to it,
            // so the others are shortened first. The root itself is skipped, as it was set just
            // above.
            if (path != previousRoot_)
                FileSystem::instance().addSearchPath(path.lexically_relative(previousRoot_).string());
        }
        fs::remove_all(root_);
    }

    fs::path root_;
    fs::path previousRoot_;
    std::vector<fs::path> previousPaths_;
    RecordingAudioBackend* recorder_ = nullptr;
    std::unique_ptr<AudioBackend> previous_;
};

TEST_F(AudioEngineTest, ResolvesNamesAndClampsWhatItPasses) {
    AudioEngine& audio = AudioEngine::instance();
    // Pan 3 and gain 2 are out of range and reach the backend as 1, while pitch 1.5 passes
    // unchanged.
    const int handle = audio.playEffect("se/tap.wav", true, 1.5f, 3.f, 2.f);
    EXPECT_NE(handle, 0);
    ASSERT_EQ(recorder_->calls().size(), 1u);
    const auto& call = recorder_->calls().back();
    EXPECT_EQ(fs::path(call.path), root_ / "res" / "se" / "tap.wav");
    EXPECT_TRUE(call.loop);
    EXPECT_FLOAT_EQ(call.pitch, 1.5f);
    EXPECT_FLOAT_EQ(call.pan, 1.f);
    EXPECT_FLOAT_EQ(call.gain, 1.f);

    // A volume below zero is stored as 0, so the getter returns the clamped value and not the one
    // given.
    audio.setMusicVolume(-1.f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.f);
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(recorder_->calls().back().volume, 0.25f);
}

TEST_F(AudioEngineTest, AMissingSoundIsLoggedOnceAndPlaysNothing) {
    test::LogCapture log;
    AudioEngine& audio = AudioEngine::instance();
    EXPECT_EQ(audio.playEffect("se/none.wav"), 0);
    EXPECT_EQ(audio.playEffect("se/none.wav"), 0);
    audio.playMusic("bgm/none.ogg", true);
    EXPECT_TRUE(recorder_->calls().empty());
    EXPECT_FALSE(audio.isMusicPlaying());
    // Three requests give two lines: one for the effect asked for twice and one for the music.
    EXPECT_EQ(log.lines().size(), 2u) << log.dump();
    EXPECT_TRUE(log.has(LogLevel::Warning, {"se/none.wav", "not found"}));
}

TEST_F(AudioEngineTest, ANewBackendGetsTheCurrentVolumes) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.75f);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* freshRecorder = fresh.get();
    // The fixture's recorder comes back from the swap and is held here, which keeps recorder_
    // valid meanwhile.
    auto mine = audio.setBackend(std::move(fresh));
    ASSERT_EQ(freshRecorder->calls().size(), 2u);
    // The music volume is passed on first, then the effects volume.
    EXPECT_FLOAT_EQ(freshRecorder->calls()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(freshRecorder->calls()[1].volume, 0.75f);
    // This destroys the fresh backend, so freshRecorder is not used after it.
    audio.setBackend(std::move(mine));
    // The volumes are held by the engine and outlast any backend, so they are set back to full by
    // hand.
    audio.setMusicVolume(1.f);
    audio.setEffectsVolume(1.f);
}

TEST_F(AudioEngineTest, TheSilentBackendKeepsTheState) {
    SilentAudioBackend silent;
    // The silent backend tracks state without needing the file, so a made-up name will do.
    silent.playMusic("x.ogg", true);
    EXPECT_TRUE(silent.isMusicPlaying());
    silent.stopMusic();
    EXPECT_FALSE(silent.isMusicPlaying());
    const int first = silent.playEffect("a.wav", false, 1.f, 0.f, 1.f);
    EXPECT_NE(first, 0);
    // Every play gets a handle of its own, even for the same file.
    EXPECT_NE(silent.playEffect("a.wav", false, 1.f, 0.f, 1.f), first);
}

// SDL reads the driver name when the audio subsystem starts, so each case sets it first.
class SdlAudioBackendTest : public AudioEngineTest {
protected:
    // Opens a backend on the named driver. The variable is cleared straight after, so the choice
    // does not carry over to a later open.
    std::unique_ptr<AudioBackend> openWith(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        auto backend = SdlAudioBackend::open();
        ::unsetenv("SDL_AUDIODRIVER");
        return backend;
    }
    // These tests call the backend directly and skip the engine's name lookup, so they need full
    // paths.
    [[nodiscard]] std::string sound(const char* name) const { return (root_ / "res" / "se" / name).string(); }
};

TEST_F(SdlAudioBackendTest, NoDeviceMeansSilenceAndOneLine) {
    test::LogCapture log;
    auto backend = openWith("no-such-driver");
    // Without a device, open() still returns a usable backend, the silent one, and not null.
    ASSERT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << log.dump();
    EXPECT_TRUE(log.has(LogLevel::Info, {"no audio device"}));
}

TEST_F(SdlAudioBackendTest, PlaysAndStopsEffectsOnTheMixer) {
    auto backend = openWith("dummy");
    ASSERT_EQ(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr) << "the dummy driver should open";
    // Covers both ends of the pan range and a pitch of 100, far beyond normal use, which must
    // still play.
    const struct {
        float pitch;
        float pan;
    } cases[] = {{1.f, 0.f}, {0.5f, -1.f}, {2.f, 1.f}, {100.f, 0.3f}};
    std::vector<int> handles;
    for (const auto& c : cases) {
        // Looping keeps each effect playing; the sound lasts only a tenth of a second and could
        // otherwise end before the next one starts.
        const int handle = backend->playEffect(sound("tap.wav"), true, c.pitch, c.pan, 1.f);
        EXPECT_GT(handle, 0) << "pitch " << c.pitch;
        handles.push_back(handle);
    }
    // The set drops duplicates, so equal sizes mean that all handles differ.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    backend->stopEffect(handles.front());
    // Zero is what a failed play returns, so stopping it has to be accepted.
    backend->stopEffect(0);
    backend->setEffectsVolume(0.5f);
    backend->stopAllEffects();
}

TEST_F(SdlAudioBackendTest, ABrokenFileIsLoggedOnce) {
    auto backend = openWith("dummy");
    // Capturing starts after the backend is open, so lines logged while opening are not counted.
    test::LogCapture log;
    EXPECT_EQ(backend->playEffect(sound("broken.wav"), false, 1.f, 0.f, 1.f), 0);
    EXPECT_EQ(backend->playEffect(sound("broken.wav"), false, 1.f, 0.f, 1.f), 0);
    backend->playMusic(sound("missing.ogg"), true);
    EXPECT_FALSE(backend->isMusicPlaying());
    // One line for the broken effect, although it was tried twice, and one for the missing music.
    EXPECT_EQ(log.lines().size(), 2u) << log.dump();
    EXPECT_TRUE(log.has(LogLevel::Warning, {"broken.wav"}));
}

TEST_F(SdlAudioBackendTest, MusicPlaysUntilStopped) {
    auto backend = openWith("dummy");
    // Looping keeps the short sound from ending by itself, so only stopMusic() can turn the state
    // to false.
    backend->playMusic(sound("tap.wav"), true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->setMusicVolume(0.3f);
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

}  // namespace
}  // namespace engine

// Sounds over a fixture sound table, with a recording audio backend; plus a check of the shipped table.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Sounds.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"
#include "tests/engine/base/LogCapture.h"

namespace {

// Drives the game's sound calls over a table of four ids and checks two sides of each: what
// reached the recording audio device, and which keys the settings store holds afterwards. The
// fixture puts the table and its files in place, sets both volumes to full and clears the record
// last, so counts and last volumes speak of the test's own calls. Parameterised suites cover the
// switches, the volume steps and the fade. Two tests do without the fixture: one reads the shipped
// table, the other lets a scheduled timer run the fade on the virtual clock.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>1</key><string>sounds/home.wav</string>
  <key>11</key><string>sounds/prologue.wav</string>
  <key>20</key><string>sounds/open.wav</string>
  <key>22</key><string>sounds/decide.wav</string>
</dict></plist>)";

using AudioCall = engine::testing::RecordingAudioBackend::Call;
using AudioKind = AudioCall::Kind;

class SoundsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        putResourceText("sounds.plist", kTable);
        std::filesystem::create_directories(engine::FileSystem::instance().resourceRoot() / "res" / "sounds");
        for (const char* file : {"home.wav", "prologue.wav", "open.wav", "decide.wav"}) {
            // The first four letters of a WAV file are content enough, because the tests compare
            // paths and never look at audio data.
            putResourceText(std::string("sounds/") + file, "RIFF");
        }
        // A known volume to start from, and no record of setting it.
        engine::AudioEngine::instance().setMusicVolume(1.0f);
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        // Has to come last: the two volume calls above would otherwise stay in the record, and
        // lastVolume could return their 1.0 where a test expects a volume of its own.
        audio().clear();
    }
    // The form in which a path reaches the device: the table's "sounds/home.wav" becomes the
    // resource root, then res/sounds/home.wav.
    [[nodiscard]] static std::string fullPath(const std::string& file) {
        return (engine::FileSystem::instance().resourceRoot() / "res" / file).string();
    }
    [[nodiscard]] engine::testing::RecordingAudioBackend& audio() { return app().audio(); }

    // What the engine asked of the device, by kind of call, in order.
    [[nodiscard]] std::vector<AudioCall> calls(AudioKind kind) {
        // Copies of the recorded calls, so a result stays as it was when later calls are recorded.
        std::vector<AudioCall> found;
        for (const AudioCall& call : audio().calls())
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    [[nodiscard]] std::size_t count(AudioKind kind) { return calls(kind).size(); }
    // Paths in the order of their starts, so that one comparison checks the number, the order and
    // the files together.
    [[nodiscard]] std::vector<std::string> musicPlayed() {
        std::vector<std::string> paths;
        for (const AudioCall& call : calls(AudioKind::PlayMusic)) paths.push_back(call.path);
        return paths;
    }
    [[nodiscard]] std::vector<AudioCall> effects() { return calls(AudioKind::PlayEffect); }
    // The volume set last; -1 when none was set.
    [[nodiscard]] float lastVolume(AudioKind kind) {
        const std::vector<AudioCall> set = calls(kind);
        // No volume the tests expect is negative, so a comparison with -1 fails clearly when the
        // device was never given a volume.
        return set.empty() ? -1.0f : set.back().volume;
    }
};

TEST_F(SoundsTest, MusicByIdPlaysOnceAndRecordsItsId) {
    Sounds::playBgm(1, true);
    // Id 1 is already stored as the playing music, so this second request ends without touching
    // the device.
    Sounds::playBgm(1, true);

    // An ASSERT, because front() on the next line needs at least one call.
    ASSERT_EQ(musicPlayed(), std::vector<std::string>{fullPath("sounds/home.wav")});
    EXPECT_TRUE(calls(AudioKind::PlayMusic).front().loop);
    EXPECT_EQ(count(AudioKind::StopMusic), 0u) << "asking for the music already playing must not restart it";
    EXPECT_EQ(store().getInt("play_bgm_id"), 1);
    EXPECT_EQ(store().getInt("before_bgm_id"), 1);
    EXPECT_TRUE(store().isFlushPending());
}

TEST_F(SoundsTest, OtherMusicStopsTheOneThatPlays) {
    Sounds::playBgm(1, true);
    Sounds::playBgm(11, true);

    // Two requests but one stop: the first finds nothing to replace, the second stops home.wav
    // before prologue.wav starts.
    EXPECT_EQ(count(AudioKind::StopMusic), 1u);
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{fullPath("sounds/home.wav"), fullPath("sounds/prologue.wav")}));
    EXPECT_EQ(store().getInt("play_bgm_id"), 11);
    EXPECT_EQ(store().getInt("before_bgm_id"), 11);
}

TEST_F(SoundsTest, StoredIdCountsAsPlayingEvenWhenTheEngineStoppedTheMusic) {
    Sounds::playBgm(1, true);
    // Goes straight to the backend and so past Sounds, which leaves "play_bgm_id" at 1.
    audio().stopMusic();  // the device stopped it behind the game's back
    // 7 is neither the requested id nor the value stored before, so any rewrite by the next
    // request would show.
    store().setInt("before_bgm_id", 7);

    Sounds::playBgm(1, true);

    EXPECT_EQ(musicPlayed().size(), 1u);
    EXPECT_EQ(store().getInt("before_bgm_id"), 7) << "nothing is written when nothing plays";
}

TEST_F(SoundsTest, MusicIdZeroNeverPlays) {
    Sounds::playBgm(0, true);
    EXPECT_TRUE(musicPlayed().empty());
    EXPECT_FALSE(store().contains("before_bgm_id"));
}

TEST_F(SoundsTest, StopLeavesTheMusicStartedLast) {
    Sounds::playBgm(11, true);
    Sounds::stopBgm();

    EXPECT_FALSE(Sounds::isPlayBgm());
    // With a default of -1 a stored 0 can be told from a missing key: stopping writes 0 and does
    // not remove the entry.
    EXPECT_EQ(store().getInt("play_bgm_id", -1), 0);
    EXPECT_EQ(store().getInt("before_bgm_id"), 11);
}

TEST_F(SoundsTest, EveryMusicRequestSetsFullVolumeFirst) {
    engine::AudioEngine::instance().setMusicVolume(0.3f);
    // With the music off and the volume at 0.3, a volume of 1.0 afterwards shows that the volume
    // is set before the switch is looked at.
    store().setBool("bgm_on", false);

    Sounds::playBgm(1, true);

    EXPECT_FLOAT_EQ(Sounds::getBgmVolume(), 1.0f);
    EXPECT_TRUE(musicPlayed().empty());
}

// The two switches: off plays nothing and leaves every key as it was.
struct SwitchCase {
    const char* name;
    const char* switchKey;
    // Chooses the call under test: playBgm(1) for music, playSE(20) for an effect.
    bool isMusic;
};

class SoundsSwitchTest : public SoundsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundsSwitchTest, SwitchOffPlaysNothingAndWritesNothing) {
    const SwitchCase& c = GetParam();
    store().setBool(c.switchKey, false);
    // Both ids differ from the requested 1, so a write by playBgm would change them.
    store().setInt("play_bgm_id", 11);
    store().setInt("before_bgm_id", 11);

    if (c.isMusic)
        Sounds::playBgm(1, true);
    else
        Sounds::playSE(20);

    EXPECT_TRUE(musicPlayed().empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(store().getInt("play_bgm_id"), 11);
    EXPECT_EQ(store().getInt("before_bgm_id"), 11);
    // An effect that starts stores its handle under its id as text, so a missing "20" means that
    // nothing was recorded.
    EXPECT_FALSE(store().contains("20"));
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundsSwitchTest,
                         ::testing::Values(SwitchCase{"music", "bgm_on", true}, SwitchCase{"effects", "se_on", false}),
                         testnames::ByName());

// Volume steps: effects by "mypageSeVolume" on every effect, music by "mypageBgmVolume" through
// Common::setBgmVolume, which rewrites an unknown music step as 3.
struct VolumeCase {
    int step;
    // The two scales differ in the middle: step 1 gives effects 0.1 but music 0.3, and step 2
    // gives 0.5 and 0.6. Steps 0 and 3 agree.
    float effectVolume;
    float musicVolume;
    // What "mypageBgmVolume" holds after the call: 0 to 3 stay, while 7 and -1 become 3.
    int musicStepAfter;
};

class SoundsVolumeTest : public SoundsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundsVolumeTest, StepsGiveTheirVolumes) {
    const VolumeCase& c = GetParam();
    store().setInt("mypageSeVolume", c.step);
    store().setInt("mypageBgmVolume", c.step);

    // The effect step takes hold when an effect starts, so one has to be played before its volume
    // can be read; the music step needs the call below.
    Sounds::playSE(20);
    Common::setBgmVolume();

    EXPECT_FLOAT_EQ(lastVolume(AudioKind::EffectsVolume), c.effectVolume);
    EXPECT_FLOAT_EQ(Sounds::getSeVolume(), c.effectVolume);
    EXPECT_FLOAT_EQ(Sounds::getBgmVolume(), c.musicVolume);
    EXPECT_EQ(store().getInt("mypageSeVolume"), c.step) << "the effect step is never rewritten";
    EXPECT_EQ(store().getInt("mypageBgmVolume"), c.musicStepAfter);
}

// The names go through signedNumber because a test name may not contain the minus sign of step -1.
INSTANTIATE_TEST_SUITE_P(Steps, SoundsVolumeTest,
                         ::testing::Values(VolumeCase{0, 0.0f, 0.0f, 0}, VolumeCase{1, 0.1f, 0.3f, 1},
                                           VolumeCase{2, 0.5f, 0.6f, 2}, VolumeCase{3, 1.0f, 1.0f, 3},
                                           VolumeCase{7, 1.0f, 1.0f, 3}, VolumeCase{-1, 1.0f, 1.0f, 3}),
                         [](const auto& info) { return "Step" + testnames::signedNumber(info.param.step); });

TEST_F(SoundsTest, UnsetStepsPlayAtFullVolume) {
    Sounds::playSE(20);
    Common::setBgmVolume();
    EXPECT_FLOAT_EQ(lastVolume(AudioKind::EffectsVolume), 1.0f);
    EXPECT_FLOAT_EQ(Sounds::getBgmVolume(), 1.0f);
    // A missing music step plays at full volume like an unknown one, but it is not written back as
    // 3.
    EXPECT_FALSE(store().contains("mypageBgmVolume"));
}

TEST_F(SoundsTest, MusicStepZeroKeepsTheMusicPlayingSilently) {
    Sounds::playBgm(1, true);
    store().setInt("mypageBgmVolume", 0);
    Common::setBgmVolume();
    // Step 0 only mutes: the music goes on at volume 0, unlike a volume below 0, which stops it.
    EXPECT_TRUE(Sounds::isPlayBgm());
    EXPECT_FLOAT_EQ(lastVolume(AudioKind::MusicVolume), 0.0f);
}

TEST_F(SoundsTest, NegativeVolumeStopsTheMusic) {
    Sounds::playBgm(1, true);
    // A volume below 0 acts as a stop and leaves 0 in "play_bgm_id", just as stopBgm does.
    Sounds::setBgmVolume(-0.5f);
    EXPECT_FALSE(Sounds::isPlayBgm());
    EXPECT_EQ(store().getInt("play_bgm_id", -1), 0);
}

TEST_F(SoundsTest, EffectRecordsTheHandleOfItsLastStart) {
    Sounds::playSE(22);
    // A second start of the same id, so the stored handle must be the later one and not merely the
    // only one.
    Sounds::playSE(22);

    ASSERT_EQ(effects().size(), 2u);
    const AudioCall last = effects().back();
    EXPECT_EQ(last.path, fullPath("sounds/decide.wav"));
    EXPECT_FALSE(last.loop);
    EXPECT_FLOAT_EQ(last.pitch, 1.0f);
    EXPECT_FLOAT_EQ(last.pan, 0.0f);
    EXPECT_FLOAT_EQ(last.gain, 1.0f);
    EXPECT_EQ(store().getInt("22"), last.handle);
    EXPECT_TRUE(store().isFlushPending());

    // The stop goes by the handle stored under "22", so one StopEffect is recorded although the
    // effect was started twice.
    Sounds::stopSe(22);
    const std::vector<AudioCall> stopped = calls(AudioKind::StopEffect);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped.front().handle, last.handle);
}

TEST_F(SoundsTest, LoopingEffectKeepsTheVolumeSetLast) {
    store().setInt("mypageSeVolume", 1);
    // Recorded after the fixture's clear, so this is the volume lastVolume finds. Step 1 would
    // have replaced it with 0.1 had the looping start applied the step, as a single effect does.
    engine::AudioEngine::instance().setEffectsVolume(0.5f);

    Sounds::playSE(20, true);

    ASSERT_EQ(effects().size(), 1u);
    EXPECT_TRUE(effects().front().loop);
    EXPECT_FLOAT_EQ(lastVolume(AudioKind::EffectsVolume), 0.5f);
}

TEST_F(SoundsTest, FileVariantsIgnoreSwitchesAndKeys) {
    store().setBool("bgm_on", false);
    store().setBool("se_on", false);
    // Asked for by id with the switch off, this plays nothing, so the one path found below must
    // come from the file variant.
    Sounds::playBgm(1, true);

    Sounds::playBgm("sounds/prologue.wav", false);
    Sounds::playSE("sounds/open.wav");

    EXPECT_EQ(musicPlayed(), std::vector<std::string>{fullPath("sounds/prologue.wav")});
    EXPECT_FALSE(calls(AudioKind::PlayMusic).front().loop);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_FALSE(store().contains("play_bgm_id"));
    EXPECT_FALSE(store().contains("sounds/open.wav"));
}

TEST_F(SoundsTest, FullPathIsLoggedBeforeEachPlay) {
    // Has to exist before the sound is played, since it is there to catch the lines logged during
    // the test.
    engine::test::LogCapture logs;
    Sounds::playSE(20);
    EXPECT_TRUE(logs.has(engine::LogLevel::Info, {"play:", fullPath("sounds/open.wav").c_str()})) << logs.dump();
    EXPECT_EQ(Sounds::getFullPath("sounds/none.wav"), "sounds/none.wav") << "an unresolved name is passed on";
}

TEST_F(SoundsTest, IdMissingFromTheTableIsLoggedAndSilent) {
    engine::test::LogCapture logs;
    // Neither 99 nor 98 is among the table's ids 1, 11, 20 and 22.
    Sounds::playSE(99);
    Sounds::playBgm(98, true);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(musicPlayed().empty());
    EXPECT_FALSE(store().contains("99"));
    EXPECT_FALSE(store().contains("play_bgm_id"));
    EXPECT_TRUE(logs.has(engine::LogLevel::Warning, {"sounds.plist", "99"})) << logs.dump();
}

TEST_F(SoundsTest, StopAllStopsEveryEffect) {
    Sounds::stopAllSe();
    EXPECT_EQ(count(AudioKind::StopAllEffects), 1u);
}

// The fade: 0.1 lower each tick, the music stopped on the tick that would reach 0.
struct FadeCase {
    float start;
    // The volume after each tick that keeps the music playing. The stopping tick has no entry:
    // from 0.25 the list is 0.15 and 0.05, and the third tick stops.
    std::vector<float> volumes;
};

constexpr float kPercent = 100.0f;  // a case is named after its starting volume in percent

class SoundsFadeTest : public SoundsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(SoundsFadeTest, FadeStepsDownAndStops) {
    const FadeCase& c = GetParam();
    Sounds::playBgm(1, true);
    // Must follow playBgm, which sets full volume on every request and would undo the starting
    // value.
    Sounds::setBgmVolume(c.start);

    for (float expected : c.volumes) {
        ASSERT_TRUE(Common::fadeOutBgmStep());
        // Compared with a tolerance because 0.1 has no exact float value and repeated steps gather
        // small errors.
        EXPECT_NEAR(Sounds::getBgmVolume(), expected, 1e-6);
        EXPECT_TRUE(Sounds::isPlayBgm());
    }
    // One tick more than the list has entries: it returns false, stops the music and stores 0 as
    // the playing id.
    EXPECT_FALSE(Common::fadeOutBgmStep());
    EXPECT_FALSE(Sounds::isPlayBgm());
    EXPECT_EQ(store().getInt("play_bgm_id", -1), 0);
}

// From 1.0 nine ticks lead down to 0.1, and the tenth stops. Rounding keeps the names whole, so
// 0.25 becomes From25Percent.
INSTANTIATE_TEST_SUITE_P(Fades, SoundsFadeTest,
                         ::testing::Values(FadeCase{0.25f, {0.15f, 0.05f}},
                                           FadeCase{1.0f, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}}),
                         [](const auto& info) {
                             return "From" + std::to_string(std::lround(info.param.start * kPercent)) + "Percent";
                         });

// The shipped table names a real sound for every id the game plays.
TEST(SoundTableTest, ShippedTableHasEveryGameIdAndItsFileExists) {
    // The source tree's own resources, not the fixture's, so the table under test is the one that
    // ships.
    const std::filesystem::path root = coretest::sourceRoot();
    const engine::DataMap table = engine::plist::readFile(root / "res" / Sounds::kSoundTableFile);
    for (const char* id : {"1", "11", "20", "21", "22", "23", "24", "26", "27", "28", "29"}) {
        EXPECT_TRUE(table.get(id).isString()) << "sounds.plist lacks id " << id;
    }
    // Goes over the table itself, so entries outside the list of ids above need a real sound file
    // too.
    for (const auto& [id, file] : table) {
        const std::filesystem::path path = root / "res" / file.asString();
        std::ifstream in(path, std::ios::binary);
        // Starts as four zero characters, so a file that is missing or too short matches neither
        // header and fails the same check.
        std::string header(4, '\0');
        in.read(header.data(), 4);
        EXPECT_TRUE(header == "OggS" || header == "RIFF") << "id " << id << ": " << path << " is neither OGG nor WAV";
    }
}

}  // namespace

// The fade as a scene runs it: every 0.2 s, first after 0.1 s, until the music stops.
namespace scene {

// A plain layer that adds nothing to Common but a way to create it, giving the test a node that
// can carry the fade timer.
class FadeLayer : public Common {
public:
    static FadeLayer* create() {
        auto* layer = new FadeLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

TEST(SoundsFadeSceneTest, FadeTimerStopsItselfWithTheMusic) {
    engine::testing::HeadlessApp app;
    engine::Scene* scene = engine::Scene::create();
    FadeLayer* layer = FadeLayer::create();
    scene->addChild(layer);
    app.run(scene);
    // Started on the device directly, so neither a sound table nor a stored id is needed here.
    app.audio().playMusic("home.wav", true);
    Sounds::setBgmVolume(0.25f);

    // The ticks fall at 0.1, 0.3 and 0.5 s. The timer is set to repeat forever, so it can end only
    // by being unscheduled.
    layer->schedule(
        Common::kFadeOutBgmTimer, [layer](float dt) { layer->fadeOutBgm(dt); }, engine::seconds(0.2),
        engine::Node::kRepeatForever, engine::seconds(0.1));
    // The checks come at 0.15, 0.35 and 0.55 s, each 0.05 s after a tick, so the frame step does
    // not decide whether the tick has run.
    app.advance(engine::seconds(0.15));
    EXPECT_NEAR(Sounds::getBgmVolume(), 0.15f, 1e-6);
    app.advance(engine::seconds(0.2));
    EXPECT_NEAR(Sounds::getBgmVolume(), 0.05f, 1e-6);
    EXPECT_TRUE(Sounds::isPlayBgm());
    app.advance(engine::seconds(0.2));
    EXPECT_FALSE(Sounds::isPlayBgm());
    // The tick that stops the music also takes the timer off the layer.
    EXPECT_FALSE(layer->isScheduled(Common::kFadeOutBgmTimer));
}

}  // namespace scene

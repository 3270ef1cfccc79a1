// The media check on a small resource folder of its own (a picture, a sound, a sheet, a figure, a face
// and a script line that use them), and on that folder broken one way at a time: each fault is
// reported, naming the file and the place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/io/PropertyList.h"
#include "tools/check-res/MediaChecker.h"

namespace {

using engine::DataList;
using engine::DataMap;
namespace fs = std::filesystem;

// A real picture of the game, the 1 x 1 white of the source tree.
std::vector<std::uint8_t> png() {
    // Binary mode keeps the bytes as they are on disk. If the file cannot be opened the result is
    // empty, and the whole-folder test then has no picture to decode.
    std::ifstream in(fs::path(MIVANE_SOURCE_DIR_DEFAULT) / "res" / "white.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With 800 samples at 8000 per second the sound lasts a tenth of a second, long enough to decode
// and quick to write.
constexpr std::uint32_t kRate = 8000;
constexpr std::uint32_t kSamples = 800;

// Creates the folder first, since opening a stream does not. The stream is a temporary, closed at
// the end of the statement, so the file is complete when the checker opens it.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, as RIFF files store numbers: 1600 is 0x640 and goes out as 0x40, 0x06, 0, 0.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A short silent 16-bit mono WAV.
std::vector<std::uint8_t> wav() {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // This size counts what follows the field itself: 36 more header bytes and 800 samples of 2
    // bytes, 1636 in all. The whole file is 8 bytes longer, 1644.
    put32(out, 36 + kSamples * 2);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    // Bytes per second: 8000 samples of 2 bytes make 16000. This and the sizes must change
    // together with the sample width.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, kSamples * 2);
    // Appends the samples as zero bytes, which is silence in signed 16-bit sound. The length must
    // match the data size written just before.
    out.resize(out.size() + kSamples * 2, 0);
    return out;
}

// Each key points at something Folder supplies: sound 20, the face "smile", "bg_room.jpg" and
// "Misaki_still_1.jpg". A fault changes one end of such a pair.
DataMap line() {
    return {{"talkTag", 0},        {"message", "やあ"},   {"charaNumber", "Misaki"},
            {"faceName", "smile"}, {"eventSeNumber", 20}, {"backGround", "bg_room"},
            {"still", 1}};
}

// The resource folder as data in memory. A fault edits it first and check() writes it to disk
// afterwards, so one test's change cannot reach another.
struct Folder {
    // The key is the id as text and matches "eventSeNumber" 20 in line(). The file gets WAV bytes
    // despite its .ogg name, and the whole folder is still expected to pass.
    DataMap sounds{{"20", "sounds/se_open.ogg"}};
    // The frames cover the script's background and still and the parts of the face; each 1 by 1
    // rect fits the 1 by 1 picture.
    DataMap sheet{{"texture", "public.png"},
                  {"frames", DataMap{{"bg_room.jpg", DataMap{{"rect", DataList{0, 0, 1, 1}}}},
                                     {"Misaki_still_1.jpg", DataMap{{"rect", DataList{0, 0, 1, 1}}}},
                                     {"m_mouth.png", DataMap{{"rect", DataList{0, 0, 1, 1}}}},
                                     {"m_eye1.png", DataMap{{"rect", DataList{0, 0, 1, 1}}}},
                                     {"m_eye2.png", DataMap{{"rect", DataList{0, 0, 1, 1}}}},
                                     {"m_eye3.png", DataMap{{"rect", DataList{0, 0, 1, 1}}}}}}};
    // "eye" is a prefix that takes a number: frames 1 to 3 are in the sheet, so "eyeNumber" 5 asks
    // for the missing "m_eye5.png". "mouth" needs only ".png" added.
    DataMap face{{"eye", "m_eye"}, {"mouth", "m_mouth"}, {"hoho", true}};
    DataMap script = line();
    std::vector<std::uint8_t> picture = png();
    std::vector<std::uint8_t> sound = wav();
    // When false, check() does not write "charaMisaki.csb", although the script still names
    // Misaki.
    bool figure = true;
};

struct Fault {
    std::string name;
    std::function<void(Folder&)> breakIt;
    std::vector<std::string> expected;  // pieces of the one problem line
};

class MediaCheckerTest : public ::testing::TestWithParam<Fault> {
protected:
    // The process id and the test's name keep tests that run side by side apart. Removing the
    // folder first clears what an interrupted run may have left under the same name.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("mivane-media-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the folder out, then runs the picture, sound and script checks into one list. A fault
    // must therefore trip just one of the three.
    std::vector<std::string> check(const Folder& folder) {
        const fs::path res = root_ / "res";
        writeBytes(res / "image_plists" / "public.png", folder.picture);
        writeBytes(res / "sounds" / "se_open.ogg", folder.sound);
        EXPECT_TRUE(engine::plist::writeFile(folder.sounds, res / "sounds.plist"));
        EXPECT_TRUE(engine::plist::writeFile(folder.sheet, res / "image_plists" / "public.plist"));
        if (folder.figure) std::ofstream(res / "charaMisaki.csb") << "{}";
        const DataMap setting{
            {"faceList", DataMap{{"Misaki", DataMap{{"smile", folder.face}}}}},
            {"eventTalk", DataMap{{"Misaki", DataMap{{"Part1", DataList{DataList{folder.script}}}}}}}};
        std::vector<std::string> problems;
        MediaChecker checker(res, problems);
        checker.checkPictures();
        checker.checkSounds();
        checker.checkScripts(setting, DataMap{});
        return problems;
    }

    fs::path root_;
};

TEST_F(MediaCheckerTest, AWholeFolderHasNoProblem) { EXPECT_EQ(check(Folder{}), std::vector<std::string>{}); }

TEST_P(MediaCheckerTest, EachFaultIsReportedOnce) {
    Folder folder;
    GetParam().breakIt(folder);
    const std::vector<std::string> problems = check(folder);
    // An assertion, not an expectation, because the loop below reads problems[0]. On failure it
    // prints the whole list.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    for (const std::string& piece : GetParam().expected) EXPECT_NE(problems[0].find(piece), std::string::npos) << piece;
}

// The lambda turns each fault's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, MediaCheckerTest,
    ::testing::Values(
        Fault{"BrokenPicture",
              [](Folder& f) {
                  f.picture = {'n', 'o', 'p', 'e'};
              },
              {"res/image_plists/public.png", "does not decode as a picture"}},
        Fault{"BrokenSound",
              [](Folder& f) { f.sound = {'R', 'I', 'F', 'F', 0, 0}; },
              {"id 20", "res/sounds/se_open.ogg", "does not decode as a sound"}},
        Fault{"TableNamesAMissingFile",
              [](Folder& f) { f.sounds.set("21", "sounds/none.ogg"); },
              {"id 21", "no file", "res/sounds/none.ogg"}},
        Fault{"ScriptSoundNotInTable",
              [](Folder& f) { f.script.set("eventBgmNumber", 7); },
              {"Misaki Part1[0][0]", "eventBgmNumber 7", "sounds.plist"}},
        Fault{"MissingBackground", [](Folder& f) { f.script.set("backGround", "bg_moon"); }, {"bg_moon.jpg"}},
        Fault{"MissingStill", [](Folder& f) { f.script.set("still", 3); }, {"Misaki_still_3.jpg"}},
        Fault{"MissingFigure", [](Folder& f) { f.figure = false; }, {"res/charaMisaki.csb"}},
        Fault{"UnknownFace", [](Folder& f) { f.script.set("faceName", "wink"); }, {"no face", "\"wink\""}},
        Fault{"FaceNamesAMissingFrame",
              [](Folder& f) { f.face.set("mouth", "m_grin"); },
              {"faceList Misaki \"smile\"", "m_grin.png"}},
        Fault{"FixedEyeNeedsItsFrame", [](Folder& f) { f.face.set("eyeNumber", 5); }, {"m_eye5.png"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace

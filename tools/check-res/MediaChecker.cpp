/*
 * Decodes the resource folder's pictures and sounds with SDL, and follows the names in the event
 * scripts and the face list to files and sheet frames. The sound pass fills the set of known sound
 * ids that the script pass reads, so sounds must be checked before scripts; checkAll keeps that
 * order. The script pass gathers the frame names of the sheets into one set, checks the faces,
 * then walks each script tree down to its lines. Findings are appended to the caller's list, which
 * must outlive the checker.
 */
#include "MediaChecker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>

#include "engine/io/PropertyList.h"

namespace fs = std::filesystem;
using engine::DataList;
using engine::DataMap;
using engine::DataValue;

namespace {

constexpr const char* kSoundTable = "sounds.plist";
constexpr const char* kSoundFolder = "sounds";
constexpr const char* kSheetFolder = "image_plists";
constexpr const char* kSetting = "setting.plist";
constexpr const char* kEventDefault = "eventDefault.plist";
constexpr std::array kPictureExtensions = {".png", ".jpg"};
constexpr std::array kSoundExtensions = {".ogg", ".wav", ".mp3"};
constexpr std::array kSoundKeys = {"eventSeNumber", "eventBgmNumber"};
constexpr int kBlinkFrames = 3;
// Characters whose eye never blinks: a face without a fixed eye number needs no blink frames.
const std::set<std::string> kFixedEyes = {"Boss"};
// The audio format of the decoder; nothing is played, only decoded.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 1024;

// The extension is lowered first, so ".PNG" passes as ".png". The arrays hold C strings, but
// comparing them with a std::string compares the text, not the pointers.
bool hasExtension(const fs::path& file, const auto& extensions) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Sorted so that the report does not depend on the file system's order.
std::vector<fs::path> filesUnder(const fs::path& folder, const auto& extensions) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list; without this test the iterator would throw.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && hasExtension(entry.path(), extensions)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

MediaChecker::MediaChecker(const fs::path& resFolder, std::vector<std::string>& problems)
    : resFolder_(fs::absolute(resFolder)), problems_(problems) {
    // Decoding needs an open mixer; the dummy driver opens one without a sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The driver hint is read when the audio subsystem starts, so it has to be set before this
    // call. If a step fails here, audioOpen_ stays false and sounds are looked up but not decoded.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        audioOpen_ = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSamples) == 0;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

MediaChecker::~MediaChecker() {
    // Closes the mixer only if the constructor opened it, and before the decoders and the audio
    // subsystem are shut down.
    if (audioOpen_) Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MediaChecker::checkAll() {
    checkPictures();
    checkSounds();
    checkScripts(engine::plist::readFile(resFolder_ / kSetting), engine::plist::readFile(resFolder_ / kEventDefault));
}

void MediaChecker::checkPictures() {
    for (const fs::path& file : filesUnder(resFolder_, kPictureExtensions)) {
        // Counted before decoding, so pictureCount() includes the pictures that fail.
        ++pictures_;
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            problem(quoted(fs::relative(file, resFolder_.parent_path()).string()) + ": does not decode as a picture (" +
                    IMG_GetError() + ")");
            continue;
        }
        SDL_FreeSurface(surface);
    }
}

// `what` opens the problem line: the table id for a sound the table names, the path for one found
// only in the folder.
void MediaChecker::checkSoundFile(const fs::path& file, const std::string& what) {
    if (!fs::is_regular_file(file)) {
        problem(what + ": no file " + quoted(fs::relative(file, resFolder_.parent_path()).string()));
        return;
    }
    // Without a decoder the check ends at the file's existence; checkSounds reports the missing
    // decoder once instead of once per file.
    if (!audioOpen_) return;
    // Despite its name this call also loads OGG and MP3, and decodes the whole file into memory. A
    // chunk without samples counts as broken too, so a chunk may still have to be freed after a
    // problem.
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk || chunk->alen == 0) {
        problem(what + ": " + quoted(fs::relative(file, resFolder_.parent_path()).string()) +
                " does not decode as a sound (" + Mix_GetError() + ")");
    }
    if (chunk) Mix_FreeChunk(chunk);
}

void MediaChecker::checkSounds() {
    if (!audioOpen_) problem(std::string("sounds not decoded: no audio decoder (") + Mix_GetError() + ")");
    const fs::path tablePath = resFolder_ / kSoundTable;
    const DataMap table = engine::plist::readFile(tablePath);
    std::set<fs::path> named;
    for (const auto& [id, file] : table) {
        // Stored before the value is checked: an id with a bad value is reported here and not
        // again at every script line that uses it.
        soundIds_.insert(id);
        const std::string where = std::string("res/") + kSoundTable + ": id " + id;
        if (!file.isString()) {
            problem(where + ": the value must be a file name");
            continue;
        }
        // Canonical paths make "sounds/a.ogg" and "sounds/../sounds/a.ogg" equal, so the second
        // pass recognizes a named file however the table spells it. The weak form also accepts a
        // file that does not exist.
        named.insert(fs::weakly_canonical(resFolder_ / file.asString()));
        ++sounds_;
        checkSoundFile(resFolder_ / file.asString(), where);
    }
    // Second pass: files the table does not name. Those it names were checked above, once per id,
    // so a file with two ids counts twice in soundCount().
    for (const fs::path& file : filesUnder(resFolder_ / kSoundFolder, kSoundExtensions)) {
        if (named.contains(fs::weakly_canonical(file))) continue;
        ++sounds_;
        checkSoundFile(file, "res/" + fs::relative(file, resFolder_).string());
    }
}

void MediaChecker::readFrames() {
    frames_.clear();
    for (const fs::path& sheet : filesUnder(resFolder_ / kSheetFolder, std::array{".plist"})) {
        const DataMap data = engine::plist::readFile(sheet);
        const DataValue& frames = data.get("frames");
        if (!frames.isMap()) continue;
        // Only the names are kept, not which sheet holds them; a frame is found if any sheet has
        // it.
        for (const auto& [name, entry] : frames.asMap()) frames_.insert(name);
    }
}

void MediaChecker::requireFrame(const std::string& where, const std::string& frame) {
    if (!frames_.contains(frame)) problem(where + ": no sheet holds the frame " + quoted(frame));
}

void MediaChecker::checkScripts(const DataMap& setting, const DataMap& eventDefault) {
    // The frames must be there first, since both the face check and the line check look them up.
    readFrames();
    const DataValue& faceList = setting.get("faceList");
    checkFaces(faceList);
    const std::pair<const char*, const DataValue*> scripts[] = {{kSetting, &setting.get("eventTalk")},
                                                                {kEventDefault, &eventDefault.get("eventTalk")}};
    for (const auto& [file, talk] : scripts) {
        if (!talk->isMap()) continue;
        for (const auto& [heroine, parts] : talk->asMap())
            checkScriptTree(std::string("res/") + file + ": " + heroine, heroine, parts, faceList);
    }
}

void MediaChecker::checkFaces(const DataValue& faceList) {
    if (!faceList.isMap()) return;
    for (const auto& [character, faces] : faceList.asMap()) {
        if (!faces.isMap()) continue;
        for (const auto& [name, face] : faces.asMap()) {
            if (face.isMap())
                checkFace(std::string("res/") + kSetting + ": faceList " + character + " " + quoted(name), character,
                          face.asMap());
        }
    }
}

// Each text value is a frame name without ".png". For the key "eye" a number is added: with
// "eyeNumber" 2, "eye_" needs only "eye_2.png"; without a fixed number it needs "eye_1.png" to
// "eye_3.png", unless the character is in kFixedEyes.
void MediaChecker::checkFace(const std::string& where, const std::string& character, const DataMap& face) {
    for (const auto& [key, value] : face) {
        if (!value.isString()) continue;  // flags and visibility name no frame
        if (key != "eye") {
            requireFrame(where, value.asString() + ".png");
            continue;
        }
        if (face.get("eyeNumber").isNumber()) {
            requireFrame(where, value.asString() + std::to_string(face.get("eyeNumber").asInt()) + ".png");
        } else if (!kFixedEyes.contains(character)) {
            for (int frame = 1; frame <= kBlinkFrames; ++frame)
                requireFrame(where, value.asString() + std::to_string(frame) + ".png");
        }
    }
}

// Walks lists and maps to any depth and extends `where` on the way: key "Part1", then items 0 and
// 3, gives "res/setting.plist: Misaki Part1[0][3]".
void MediaChecker::checkScriptTree(const std::string& where, const std::string& heroine, const DataValue& node,
                                   const DataValue& faceList) {
    if (node.isList()) {
        const DataList& items = node.asList();
        for (std::size_t i = 0; i < items.size(); ++i)
            checkScriptTree(where + "[" + std::to_string(i) + "]", heroine, items.at(i), faceList);
    } else if (node.isMap()) {
        const DataMap& map = node.asMap();
        // A map counts as a line if it has any one of these keys; its children are still walked
        // below, so lines nested inside a line are checked as well.
        const bool isLine = map.contains("message") || map.contains("charaNumber") || map.contains("talkTag") ||
                            map.contains("backGround");
        if (isLine) checkLine(where, heroine, map, faceList);
        for (const auto& [key, child] : map)
            if (child.isList() || child.isMap()) checkScriptTree(where + " " + key, heroine, child, faceList);
    }
}

void MediaChecker::checkLine(const std::string& where, const std::string& heroine, const DataMap& line,
                             const DataValue& faceList) {
    for (const char* key : kSoundKeys) {
        // The table's keys are texts, so the id 12 is looked up as "12". A line without the key is
        // accepted.
        const DataValue& id = line.get(key);
        if (!id.isNull() && !soundIds_.contains(std::to_string(id.asInt())))
            problem(where + ": " + key + " " + std::to_string(id.asInt()) + " is not in res/" + kSoundTable);
    }
    // Backgrounds are named without their extension, item pictures with it.
    if (line.get("backGround").isString()) requireFrame(where, line.get("backGround").asString() + ".jpg");
    if (line.get("drawItemName").isString()) requireFrame(where, line.get("drawItemName").asString());
    // A still is only a number in the script; the heroine completes it, so still 2 of Misaki is
    // "Misaki_still_2.jpg".
    if (line.get("still").isNumber())
        requireFrame(where, heroine + "_still_" + std::to_string(line.get("still").asInt()) + ".jpg");
    const DataValue& character = line.get("charaNumber");
    if (!character.isString()) return;
    if (!fs::is_regular_file(resFolder_ / ("chara" + character.asString() + ".csb")))
        problem(where + ": no figure layout res/chara" + character.asString() + ".csb");
    // A face is looked up among its own character's faces, so a line that names no character has
    // no face to check.
    const DataValue& face = line.get("faceName");
    if (face.isString() && !faceList.get(character.asString()).get(face.asString()).isMap())
        problem(where + ": " + character.asString() + " has no face " + quoted(face.asString()) + " in faceList");
}

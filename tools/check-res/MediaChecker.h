#pragma once
// Checks that the game's pictures and sounds are there and can be decoded, the way the game itself
// decodes them: every PNG and JPEG under the resource folder loads as an image; the sound table names
// only files that exist and load as sounds; every sound file under "sounds" loads; every sound id an
// event script names is in the table; every picture an event script names (background, still, item
// picture, figure layout and face) exists; every frame a face of "faceList" names is in a sheet.
// Problems are collected as lines naming the file and, for scripts, the heroine and the place.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"

class MediaChecker {
public:
    // `resFolder` is the folder the game calls "res"; problems are appended to `problems`.
    MediaChecker(const std::filesystem::path& resFolder, std::vector<std::string>& problems);
    ~MediaChecker();
    MediaChecker(const MediaChecker&) = delete;
    MediaChecker& operator=(const MediaChecker&) = delete;

    void checkAll();

    void checkPictures();
    void checkSounds();
    // The event scripts of the setting data ("eventTalk") and of the starting event log.
    void checkScripts(const engine::DataMap& setting, const engine::DataMap& eventDefault);

    [[nodiscard]] std::size_t pictureCount() const { return pictures_; }
    [[nodiscard]] std::size_t soundCount() const { return sounds_; }

private:
    void readFrames();
    void checkSoundFile(const std::filesystem::path& file, const std::string& what);
    void checkFaces(const engine::DataValue& faceList);
    void checkFace(const std::string& where, const std::string& character, const engine::DataMap& face);
    void checkScriptTree(const std::string& where, const std::string& heroine, const engine::DataValue& node,
                         const engine::DataValue& faceList);
    void checkLine(const std::string& where, const std::string& heroine, const engine::DataMap& line,
                   const engine::DataValue& faceList);
    void requireFrame(const std::string& where, const std::string& frame);
    void problem(const std::string& text) { problems_.push_back(text); }

    std::filesystem::path resFolder_;
    std::vector<std::string>& problems_;
    std::set<std::string> frames_;
    std::set<std::string> soundIds_;
    bool audioOpen_ = false;
    std::size_t pictures_ = 0;
    std::size_t sounds_ = 0;
};

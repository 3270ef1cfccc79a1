#pragma once
// Checks the story events as the event scene will play them, in the setting data ("eventTalk") and the
// starting event log ("eventDefault.plist"): each heroine has Part1 to Part3 of two scripts and Part4 of
// the four endings; every line carries "talkTag" and only the keys the line interpreter knows, each of
// its type; texts use "%" only as "%s" (one in a name, three in a message) and fit the message box; a
// face is one of its character's in "faceList", and the character's own sheet (its face frames) is
// among the sheets the part preloads ("eventLoadTextureList"); a background or still is a frame of a
// sheet that the part preloads or the event layout loads; a question offers one to three
// answers with a reaction for each (and the script preloads the answer-reselect button's sheet), and
// each script can be played to its end. In the endings the lines
// up to the final decision are the same in all four (the ending is chosen afresh at every step, so the
// bad ending plays until the decision), the decision offers a good and a bad answer, and nothing after
// it moves the intimacy across endings; the endings won with a high intimacy leave a still on screen for
// the ending screen, one that no other script shows. Every still of the gallery (1 to 3, and かすみ's
// opening still 4) is shown by some script and no script shows another. Each problem names the file,
// the heroine, the part and the line.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"

class EventScriptChecker {
public:
    // The frames of one sheet, by its name under "res/image_plists/" (empty when there is no such sheet).
    using SheetFrames = std::function<std::set<std::string>(const std::string& sheet)>;

    EventScriptChecker(std::vector<std::string>& problems, SheetFrames sheetFrames)
        : problems_(problems), sheetFrames_(std::move(sheetFrames)) {}

    // The sheets read through the resource search path.
    static SheetFrames resourceSheets();

    // `file` names the data in the problems ("res/setting.plist"); the faces and preloaded sheets come
    // from `setting`.
    void checkScripts(const std::string& file, const engine::DataValue& eventTalk, const engine::DataMap& setting);

private:
    struct Place;

    void checkHeroine(const std::string& file, const std::string& heroine, const engine::DataValue& parts,
                      const engine::DataMap& setting);
    void checkScript(const Place& script, const engine::DataValue& lines, const engine::DataValue& sheets,
                     const engine::DataValue& faces);
    void checkLine(const Place& place, const engine::DataValue& line, const std::set<std::string>& frames,
                   const engine::DataValue& faces);
    void checkKeys(const Place& place, const engine::DataMap& line);
    void rejectAnswerKeys(const Place& place, const engine::DataMap& line);
    void checkQuestion(const Place& place, const engine::DataMap& line, const std::set<std::string>& frames,
                       const engine::DataValue& faces);
    void checkEndings(const Place& part, const engine::DataValue& endings);
    void checkGallery(const std::string& file, const std::string& heroine, const engine::DataValue& parts);
    [[nodiscard]] std::set<std::string> framesOf(const engine::DataValue& sheets) const;

    void problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

    std::vector<std::string>& problems_;
    SheetFrames sheetFrames_;
};

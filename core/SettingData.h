#pragma once
// The setting data, "setting.plist": the game's content (talk scripts "limeTalkList", event scripts
// "eventTalk", display names "name", faces, profiles, login gifts, episode titles, cross-promotion
// rows). Read-only at run time; only the launch, the first launch and a heroine's reset write it.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/SaveFile.h"

class SettingData : public SaveFile {
public:
    static constexpr const char* kFileName = "setting.plist";
    static constexpr const char* kTalkListKey = "limeTalkList";
    static constexpr const char* kEventTalkKey = "eventTalk";
    static constexpr const char* kDisplayNameKey = "name";

    static SettingData loadWorking();
    static SettingData loadResource();
    static SettingData fromMap(engine::DataMap root);

    // A heroine's talk script; empty (logged) when missing.
    [[nodiscard]] const engine::DataList& talkList(const std::string& name) const;
    // The event scripts under "eventTalk"/name/part, or under .../ending when an ending key is given;
    // empty (logged) when missing.
    [[nodiscard]] const engine::DataList& eventTalk(const std::string& name, const std::string& part,
                                                    std::string_view ending = {}) const;
    // A heroine's display name; nothing (logged) when missing.
    [[nodiscard]] std::optional<std::string> displayName(const std::string& name) const;
    // Adds every root entry of another copy that this one lacks or holds as another type (of no use
    // to the game), keeping the others; logs what came back.
    void restoreMissingEntries(const SettingData& from);
    // Copies root entries of another copy over this one; an entry the other lacks becomes an empty value.
    void copyEntries(const SettingData& from, std::initializer_list<std::string_view> keys);
    // Puts a heroine's talk script back from another copy; false (logged, nothing changed) when that
    // copy lacks it.
    bool replaceTalkList(const std::string& name, const SettingData& from);

private:
    using SaveFile::SaveFile;
};

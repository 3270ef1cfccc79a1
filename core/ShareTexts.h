#pragma once
// The share texts, "SnsShareText.plist": key (a heroine name, or "MyPage") to share text. Copied from
// the resources at every launch.

#include <string>

#include "core/SaveFile.h"

class ShareTexts : public SaveFile {
public:
    static constexpr const char* kFileName = "SnsShareText.plist";
    static constexpr const char* kMyPageKey = "MyPage";

    static ShareTexts loadWorking();
    static ShareTexts fromMap(engine::DataMap root);

    // Empty (logged) when the file has no text under key.
    [[nodiscard]] std::string text(const std::string& key) const;

private:
    using SaveFile::SaveFile;
};

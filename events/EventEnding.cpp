// The hand-over to the ending screen of the final episode, and the label of the analytics event that
// marks a heroine's story as finished.

#include <array>
#include <string>

#include "engine/base/Log.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";

}  // namespace

// The ending screen hides the message window, its buttons and the talk log (hideTalkLog, the panel
// with its list) before it shows itself.
void EventScene::createEnding() {
    engine::Log::warning(kTag, "the ending screen is not built yet; %s's ending was recorded without it",
                         currentCharaName.c_str());
}

std::string EventScene::getAnalyticsString(int characterId, bool finalJudge, int intimacy) {
    static constexpr std::array<const char*, kHeroineCount> kKanaNames = {"かすみ", "みさき", "いつき", "まゆ"};
    const bool known = characterId >= 0 && characterId < kHeroineCount;
    const std::string name = known ? kKanaNames[static_cast<std::size_t>(characterId)] : "";
    const char* ending = finalJudge ? "グッド" : "バッド";
    const char* outcome = intimacy < kHighEndingIntimacy ? "エンド(失敗)" : "エンド(成功)";
    return name + "の" + ending + outcome;
}

std::string EventScene::getAnalyticsString(bool finalJudge, int intimacy) const {
    return getAnalyticsString(currentCharaId, finalJudge, intimacy);
}

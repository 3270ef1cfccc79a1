// The shipped story's title bars against what the game reads from them: the reply waits of each
// episode and the title the event's pause popups give it. Each heroine's k-th title bar is taken from
// her shipped talk, as the talk posts it, and the game's answer is compared with what the player saw
// on that bar.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "core/LimeTypes.h"
#include "engine/base/DataValue.h"
#include "lime/LimeTalk.h"
#include "tests/core/SceneTestKit.h"

namespace {

using engine::DataList;
using engine::DataValue;

constexpr int kEpisodes = 4;
constexpr int kFinalEpisode = 4;
constexpr int kFinalBar = 6;
// "15 to 99 s": the fast column that the first episode's answers wait.
constexpr int kFastestSlowWait = 100;
constexpr int kBannerHeroine = 1;
constexpr std::size_t kTitle = 0;
constexpr std::size_t kSubtitle = 1;

class ShippedEpisodeTitlesTest : public scenetest::SceneTest {
protected:
    ShippedEpisodeTitlesTest() {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
    }

    static const DataList& titles(const std::string& name) {
        return manager().settingMap.get("episodeTitleList").get(name).asList();
    }
    // The numbers of her title bars, in the order her talk posts them.
    static std::vector<int> bars(const std::string& name) {
        std::vector<int> found;
        for (const DataValue& entry : manager().settingMap.get("limeTalkList").get(name).asList()) {
            if (entry.get("talkerTag").asInt() == talkerTitleBar) found.push_back(entry.get("message").asInt());
        }
        return found;
    }
    // The title pair a bar shows (the final bar by the final decision).
    static const DataValue& barPair(const std::string& name, int bar, bool good) {
        const DataValue& entry = titles(name).at(static_cast<std::size_t>(bar));
        return bar == kFinalBar ? entry.at(good ? 0 : 1) : entry;
    }
    // The title between the brackets of the banner's interruption question, shown on her event.
    std::string popupTitle(const std::string& name, int episode, bool good) {
        store().setInt("talkNowEpisodeNum_" + name, episode);
        store().setBool("finalJudge" + name, good);
        Common* event = show<Common>(Common::kSceneEvent);
        event->currentCharaName = name;
        event->createInterruptionPop(kBannerHeroine);
        const std::string question = scenetest::hungText(app().findNode("Node_1/label1"));
        const auto open = question.find("「");
        const auto close = question.find("」");
        if (open == std::string::npos || close == std::string::npos) return question;
        return question.substr(open + std::string("「").size(), close - open - std::string("「").size());
    }
    // The answer's reply wait in her room with every random draw 0: the base of the episode's column.
    int replyWaitAt(int id, int bar) {
        store().setInt("nowTalkCharaId", id);
        store().setInt("characterNowEpisodeNum_" + Common::getCharacterName(id), bar);
        auto* room = dynamic_cast<LimeTalk*>(show<LimeTalk>(Common::kSceneLimeTalk));
        EXPECT_NE(room, nullptr);
        random().queueInts({0, 0});
        return room ? room->replyWait() : 0;
    }
};

TEST_F(ShippedEpisodeTitlesTest, EpisodesOneToThreeAreFastMiddleAndSlowestAndTheFinalOneMiddle) {
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        SCOPED_TRACE(name);
        const std::vector<int> posted = bars(name);
        ASSERT_EQ(posted.size(), static_cast<std::size_t>(kEpisodes));
        std::array<int, kEpisodes> waits{};
        for (int k = 0; k < kEpisodes; ++k) waits[k] = replyWaitAt(id, posted[k]);
        EXPECT_LT(waits[0], kFastestSlowWait) << "the first episode answers fast";
        EXPECT_LT(waits[0], waits[1]);
        EXPECT_LT(waits[1], waits[2]) << "the third episode waits longest";
        EXPECT_EQ(waits[3], waits[1]) << "the final episode waits like the second";
    }
}

TEST_F(ShippedEpisodeTitlesTest, ThePausePopupNamesTheEpisodeOfTheBarThePlayerSaw) {
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        const std::vector<int> posted = bars(name);
        ASSERT_EQ(posted.size(), static_cast<std::size_t>(kEpisodes)) << name;
        for (int episode = 1; episode < kFinalEpisode; ++episode) {
            SCOPED_TRACE(name + " episode " + std::to_string(episode));
            const std::string shown = popupTitle(name, episode, false);
            // The entry the popup read carries the head ("第2話") of the bar that opened the episode.
            const DataValue& bar = barPair(name, posted[episode - 1], false);
            bool fromThisEpisode = false;
            for (const DataValue& entry : titles(name)) {
                fromThisEpisode =
                    fromThisEpisode || (entry.at(kSubtitle).isString() && entry.at(kSubtitle).asString() == shown &&
                                        entry.at(kTitle).asString() == bar.at(kTitle).asString());
            }
            EXPECT_TRUE(fromThisEpisode) << "\"" << shown << "\" is not a title of " << bar.at(kTitle).asString();
        }
        for (const bool good : {true, false}) {
            SCOPED_TRACE(name + (good ? " good ending" : " bad ending"));
            EXPECT_EQ(posted.back(), kFinalBar);
            EXPECT_EQ(popupTitle(name, kFinalEpisode, good),
                      barPair(name, posted.back(), good).at(kSubtitle).asString());
        }
    }
}

}  // namespace

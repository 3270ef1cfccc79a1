// The whole road: the talk room opens the event through the loading screen, the event is read to its
// end, and the loading screen brings the talk room back with the talk moving on.

#include <string>

#include "core/Loading.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "lime/LimeTalk.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

class EventRoadTest : public EventTest {
protected:
    // The picture file of the intimacy meter's frame a scene's layer shows.
    static std::string meterPicture(engine::Node* layer) {
        for (const auto& child : layer->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            const engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
            if (frame && frame->getName() == "bg_meter03.png" && frame->getTexture()) {
                return frame->getTexture()->getName();
            }
        }
        return "<no meter>";
    }

    // かすみ's room, its talk waiting for the second part of episode 1, whose script is two lines.
    void openRoomWaitingForTheSecondPart() {
        prepare(1, 1);
        store().setInt(key("eventPartNumber_"), 1);
        store().setInt(key("talkEpisodeLock_"), 1);
        store().setInt(key("limeLimePhase_"), phaseWaitEvent);
        putScript(1, 1, script({line("後編のはじまり"), line("おしまい")}));
        GameManager::getInstance()->talkCharacterId = kDuzave;
        manager().currentScene = Common::kSceneLimeTalk;
        app().run(LimeTalk::createScene());
        app().settle();
    }
};

// The room and the event name their meters alike; each shows its own, however often the road is taken.
TEST_F(EventRoadTest, TheRoomAndTheEventEachShowTheirOwnMeterAfterTheOther) {
    openRoomWaitingForTheSecondPart();
    for (int road = 0; road < 2; ++road) {
        SCOPED_TRACE(road);
        auto* room = runUntil<LimeTalk>(kMaxTicks);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(meterPicture(room), "res/image_plists/limeTalkRoom.png");
        room->goEventScene(kResultPos, 1, 1);
        EventScene* scene = runUntil<EventScene>(kMaxTicks);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(meterPicture(scene), "res/image_plists/eventScene.png");
        next();
        next();
    }
}

TEST_F(EventRoadTest, FromTheTalkRoomThroughTheEventAndBackWithTheTalkMovingOn) {
    openRoomWaitingForTheSecondPart();
    auto* room = dynamic_cast<LimeTalk*>(runningLayer());
    ASSERT_NE(room, nullptr);
    room->goEventScene(kResultPos, 1, 1);

    EventScene* scene = runUntil<EventScene>(kMaxTicks);
    ASSERT_NE(scene, nullptr) << app().dumpScene();
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), 1);
    next();
    next();
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
    ASSERT_NE(runUntil<LimeTalk>(kMaxTicks), nullptr) << app().dumpScene();
    EXPECT_EQ(store().getInt(key("limeLimePhase_")), phaseNextLine) << "the talk goes on";
    EXPECT_EQ(store().getInt(key("eventPartNumber_")), 0);
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), 2);
}

}  // namespace

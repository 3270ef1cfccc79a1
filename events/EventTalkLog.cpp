// The talk log: every line with a message, every answer and the reselect marker, in a scrolling list
// on a dark panel in the upper half of the screen, shown and hidden by the log button.

#include <string>

#include "core/Sounds.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kLogFont = "fonts/myFont_b_30.fnt";
constexpr int kLogFontSize = 36;
constexpr float kLogBitmapSize = 22.0f;
constexpr float kRowWidth = 100.0f;
// The lines keep off the screen's left edge.
constexpr float kLogMargin = 24.0f;
constexpr float kSpacerHeight = 50.0f;
constexpr float kInnerShortfall = 500.0f;
constexpr float kListRaise = 20.0f;
constexpr float kPanelExtraHeight = 40.0f;
constexpr float kPanelRaise = 150.0f;
constexpr std::uint8_t kPanelOpacity = 170;
constexpr int kPanelDepth = 5;
constexpr int kPanelTag = 2000;
constexpr int kToggleSound = 20;

// Names and messages get the same look here. The bottom-left anchor lets the text fill its row
// from the bottom, with the margin on the left.
engine::Label* logLabel(const std::string& text) {
    engine::Label* label = Common::createWithFont(text, kLogFont, kLogFontSize);
    label->setBMFontSize(kLogBitmapSize);
    label->setColor(engine::Color3B::kWhite);
    label->setAnchorPoint(Common::kAnchorBottomLeft);
    label->setPosition(kLogMargin, 0.0f);
    return label;
}

// A row as high as its label (and as wide, unless a width is given).
engine::Widget* rowOf(engine::Label* label, float width) {
    // A label 200 wide at scale 0.5 gives a name row of 24 + 100 = 124. Message rows pass a fixed
    // width instead, and only their height follows the text.
    engine::Panel* row =
        engine::Panel::create({width > 0.0f ? width : kLogMargin + label->getContentSize().width * label->getScale(),
                               label->getContentSize().height * label->getScale()});
    row->setAnchorPoint(Common::kAnchorBottomLeft);
    row->addChild(label);
    return row;
}

}  // namespace

// Builds the list inside its panel, both hidden to match talkLogShown. It must run before the
// first addTalkLog, which does nothing without a list.
void EventScene::createTalkLog() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    listViewHeight = visible.height / 2;
    listView = engine::ListView::create({visible.width, listViewHeight});
    listView->setName("talkLogList");
    listView->setScrollBarEnabled(false);
    listView->setBounceEnabled(true);
    listView->setInnerContainerSize({visible.width, listViewHeight - kInnerShortfall});
    listView->setAnchorPoint(kAnchorLeftMiddle);
    // On a screen 1136 high the list is 568 high and its centre lies at 304. That is also the
    // middle of the 608 high panel, leaving 20 above and below.
    listView->setPosition(0.0f, listViewHeight / 2 + kListRaise);
    listView->setVisible(false);

    engine::Panel* panel = engine::Panel::create({visible.width, listViewHeight + kPanelExtraHeight});
    panel->setName("talkLogPanel");
    panel->setAnchorPoint(kAnchorLeftMiddle);
    // For the same screen the panel's centre is at 718, so it covers y 414 to 1022.
    panel->setPosition(0.0f, visible.height / 2 + kPanelRaise);
    panel->setBackgroundColor(engine::Color3B::kBlack);
    panel->setBackgroundColorOpacity(kPanelOpacity);
    panel->setVisible(false);
    panel->addChild(listView);
    // Depth 5 keeps the panel below the intimacy gauge, which the layer holds at depth 11.
    addChild(panel, kPanelDepth, kPanelTag);
    talkLogPanel = panel;
    listView->jumpToBottom();
}

// An entry is a spacer, a name row if there is a name, and the message row. Entries are added even
// while the log is hidden.
void EventScene::addTalkLog(const std::string& text, const std::string& name) {
    if (!listView) return;
    engine::Widget* messageRow = rowOf(logLabel(text), kRowWidth);
    talkLogMessageRow = messageRow;
    listView->pushBackCustomItem(engine::Panel::create({kRowWidth, kSpacerHeight}));
    // Without a name, talkLogNameRow still points to the last name row added.
    if (!name.empty()) {
        talkLogNameRow = rowOf(logLabel(name), 0.0f);
        listView->pushBackCustomItem(talkLogNameRow);
    }
    listView->pushBackCustomItem(messageRow);
    // Keeps the newest entry in view.
    listView->jumpToBottom();
}

void EventScene::toggleTalkLog() {
    Sounds::playSE(kToggleSound);
    // List and panel both take their visibility from this one flag, so they change together.
    talkLogShown = !talkLogShown;
    if (listView) listView->setVisible(talkLogShown);
    if (talkLogPanel) talkLogPanel->setVisible(talkLogShown);
}

// Makes no sound and, unlike the toggle, gives the same result when called twice.
void EventScene::hideTalkLog() {
    talkLogShown = false;
    if (listView) listView->setVisible(false);
    if (talkLogPanel) talkLogPanel->setVisible(false);
}

// The talk room's message cells: one cell per line (bubble, tail, icon, picture, stamp, episode title
// bar or event cell), the rounded bubble itself, the previews a live line leaves for the talks tab, and
// the rebuild of the list from the heroine's log back to the episodeBarLimit-th newest title bar.

#include <cmath>
#include <numbers>
#include <string_view>

#include "core/GameManager.h"
#include "core/LimeEngine.h"
#include "core/LimeTypes.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr const char* kTag = "LimeTalk";

// The preview keys pair up per heroine: this one holds her newest preview and the next one the
// preview before it. pushPreview shifts the first into the second, while lines that write this key
// directly leave the older one as it was.
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kLastBeforePrefix = "talkLastBeforeMessage";
constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kFinalJudgePrefix = "finalJudge";
constexpr const char* kAnimationPrefix = "limeIsAnimation_";
// Joined behind kAnimationPrefix, then the heroine's name, an underscore and the bar's number, for
// example "limeIsAnimation_TitleBar_" + name + "_3". Each bar of each heroine thus has its own
// flag.
constexpr const char* kTitleBarPrefix = "TitleBar_";
constexpr const char* kEpisodeTitlesKey = "episodeTitleList";
constexpr const char* kLogLinesKey = "saveLimeLog";

// A cell puts the player's name into up to three "%s" of its text.
constexpr int kCellNames = 3;
constexpr const char* kIconFrame = "CharaIcon/icon_%s.png";
constexpr const char* kTailFrame = "balloon02.png";
constexpr const char* kTextFont = "fonts/myFont_b_30.fnt";
constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
constexpr int kTextSize = 30;
constexpr float kTextBitmapSize = 24.2f;
constexpr float kTextLineHeight = 39.6f;
constexpr int kSubtitleSize = 26;

constexpr float kBubblePadX = 50.0f;
constexpr float kBubblePadY = 30.0f;
constexpr double kBubbleRadius = 10.0;
constexpr engine::Color3B kHeroineBubble{229, 229, 229};
constexpr engine::Color3B kPlayerBubble{99, 235, 137};
constexpr engine::Color3B kPlayerTail{30, 229, 0};
constexpr float kHeroineBubbleGap = 35.0f;
constexpr float kPlayerBubbleMargin = 10.0f;
constexpr float kTailX = 10.0f;
constexpr float kTailDrop = 20.0f;
constexpr float kPlayerTailReach = 8.0f;
// A factor of the icon's half width, not points, like kPictureRaise below. With an icon 100 wide
// the bubble stands 30 above the cell's bottom and a picture 75.
constexpr float kBubbleRaise = 0.6f;
constexpr float kTextInset = 20.0f;
constexpr float kTextRaise = 15.0f;
constexpr float kPictureInset = 20.0f;
constexpr float kPictureRaise = 1.5f;
constexpr float kStampHeightFactor = 1.2f;
constexpr float kIconScale = 0.5f;
constexpr float kIconX = 10.0f;
constexpr float kCellWidth = 640.0f;
constexpr float kCellPadY = 45.0f;
constexpr engine::Vec2 kCellAnchor{0.1f, 1.0f};

constexpr const char* kTitleBarLayout = "res/EpisodeClear.csb";
constexpr const char* kTitleBarNode = "Node_1";
constexpr const char* kTitleBarMoveIn = "moveIn";
constexpr const char* kTitleText = "Text_1";
constexpr const char* kSubtitleText = "Text_2";
constexpr engine::Vec2 kTitleHolderAnchor{0.0f, 0.8f};
constexpr float kTitleHolderHeightShare = 0.5f;
// The entry at this index is nested one level deeper than the others: it holds two title pairs,
// the good one at 0 and the bad one at 1.
constexpr std::size_t kFinalTitleIndex = 6;
constexpr std::size_t kGoodPair = 0;
constexpr std::size_t kBadPair = 1;
constexpr std::size_t kTitleElement = 0;
constexpr std::size_t kSubtitleElement = 1;

constexpr engine::Size kSpacerSize{10.0f, 30.0f};
// Position 0 belongs to the spacer that reloadTalkCell puts in first, so older lines and the
// load-older row go in at 1, right under it.
constexpr std::size_t kFirstLinePosition = 1;
constexpr const char* kLoadOlderFrame = "bg_talk_loading.png";
constexpr float kLoadOlderRowHeight = 120.0f;
constexpr float kLoadOlderButtonY = 70.0f;
constexpr auto kScrollToTopTime = engine::seconds(0.3);
constexpr int kDecideSound = 22;

constexpr const char* kNewEpisodePreview = "新しいエピソードが解放されました！";
constexpr const char* kEpisodeEndPreview = "エピソード終了";
constexpr const char* kEventPreview = "イベント発生！";
constexpr std::string_view kPictureMark = ".png";
constexpr const char* kResFolder = "res/";

// Corner points per quarter circle of the bubble.
constexpr int kCornerSteps = 8;
constexpr float kBubbleOutline = 1.0f;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// Matches the mark anywhere in the text, not just at its end, so a sentence that mentions ".png"
// also counts as a picture name.
bool namesPicture(const std::string& text) { return text.find(kPictureMark) != std::string::npos; }

engine::Color4F colourOf(engine::Color3B c) { return engine::Color4F::from({c.r, c.g, c.b, 255}); }

// The kinds that show no icon: event cells and the bubble-only lines.
bool showsIcon(int talkTag) { return talkTag != talkEvent && talkTag != talkFollowUp && talkTag != talkPause; }

// Moves the current preview to the one before and writes the new one.
void pushPreview(const std::string& name, const std::string& preview) {
    // The copy has to come first; after the second write the old preview would be gone and both
    // keys would hold the new one.
    store().setString(kLastBeforePrefix + name, store().getString(kLastMessagePrefix + name));
    store().setString(kLastMessagePrefix + name, preview);
}

// The title and subtitle of title bar `number` from the heroine's "episodeTitleList".
std::pair<std::string, std::string> titlesOf(const std::string& name, int number) {
    const DataValue& titles = GameManager::getInstance()->settingMap.get(kEpisodeTitlesKey).get(name);
    const DataValue* pair = nullptr;
    // The final bar has two versions, and the stored judgement of this heroine picks one. With no
    // judgement stored the default false selects the bad pair.
    if (number == static_cast<int>(kFinalTitleIndex)) {
        const bool good = store().getBool(kFinalJudgePrefix + name, false);
        pair = &titles.at(kFinalTitleIndex).at(good ? kGoodPair : kBadPair);
    } else if (number >= 0) {
        pair = &titles.at(static_cast<std::size_t>(number));
    }
    // Reached with a null pair for a negative number, or with an entry that is not a list. The
    // caller then gets two empty strings, so the bar still appears, just without words.
    if (!pair || !pair->isList()) {
        engine::Log::warning(kTag, "%s of %s has no title bar %d", kEpisodeTitlesKey, name.c_str(), number);
        return {};
    }
    return {pair->at(kTitleElement).asString(), pair->at(kSubtitleElement).asString()};
}

// Replaces a text node of the layout by a bitmap font label in the same place: the node stays as
// an empty holder and the label becomes its child. If the layout has no text node of that name,
// nothing is hung.
void hangTitle(engine::Node* bar, const char* holderName, engine::Label* label) {
    auto* holder = dynamic_cast<engine::Text*>(Common::findByName(bar, holderName));
    if (!holder) return;
    holder->setString("");
    // Centred on the holder, which stands at the bar's middle, so the title and subtitle line up.
    label->setAnchorPoint(Common::kAnchorCentre);
    label->setAlignment(engine::TextHAlignment::Center);
    holder->addChild(label);
}

}  // namespace

// Refuses an empty text, a leading slash or backslash, a ".." anywhere and a backslash anywhere.
// The ".." test is a plain search, so "a..b.png" is refused too. "talk/a.png" becomes
// "res/talk/a.png". Callers must check for the empty result before they load a sprite.
std::string LimeTalk::safePicturePath(const std::string& text) {
    const bool absolute = !text.empty() && (text.front() == '/' || text.front() == '\\');
    const bool climbs = text.find("..") != std::string::npos;
    if (text.empty() || absolute || climbs || text.find('\\') != std::string::npos) {
        engine::Log::warning(kTag, "picture \"%s\" is not a file inside res/; not shown", text.c_str());
        return {};
    }
    return kResFolder + text;
}

// Only draws the shape and sets no content size on the node, so callers have to lay out by the
// size they passed in. Width and height should be at least twice the radius, or the corners
// overlap; message bubbles keep to this, as their padding alone gives 50 by 30 against a radius of
// 10.
engine::Node* LimeTalk::getDrawBox(engine::Size size, double radius, engine::Color4F colour) {
    auto* box = engine::DrawNode::create();
    const double w = size.width;
    const double h = size.height;
    const double r = radius;
    std::array<double, kCornerSteps + 1> c{};
    std::array<double, kCornerSteps + 1> s{};
    // Offsets of a quarter circle in nine steps of 11.25 degrees, shared by all four corners. They
    // run from (c, s) = (r, 0) at k = 0 to (0, r) at k = 8.
    for (int k = 0; k <= kCornerSteps; ++k) {
        const double angle = k * std::numbers::pi / (2.0 * kCornerSteps);
        c[static_cast<std::size_t>(k)] = r * std::cos(angle);
        s[static_cast<std::size_t>(k)] = r * std::sin(angle);
    }
    std::vector<engine::Vec2> points;
    points.reserve(4 * (kCornerSteps + 1));
    const auto add = [&points](double x, double y) {
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    };
    // The four loops go clockwise from the left side: top left, top right, bottom right, bottom
    // left. For a 100 by 60 box with radius 10 the first runs from (0, 50) to (10, 60) and the
    // second starts at (90, 60); the straight edges are just the joins between corners. Changing
    // the order of the loops or the direction of one would make the outline cross itself.
    for (std::size_t k = 0; k < c.size(); ++k) add(r - c[k], h - r + s[k]);
    for (std::size_t k = 0; k < c.size(); ++k) add(w - r + s[k], h - r + c[k]);
    for (std::size_t k = 0; k < c.size(); ++k) add(w - r + c[k], r - s[k]);
    for (std::size_t k = 0; k < c.size(); ++k) add(r - s[k], r - c[k]);
    box->drawPolygon(points, colour, kBubbleOutline, colour);
    return box;
}

// Here the text is the bar's number, not words to show; titlesOf turns it into title and subtitle.
// If the layout does not load, `bubble` stays as the caller set it and neither the limit nor the
// preview changes.
void LimeTalk::addTitleBar(engine::Node*& bubble, const std::string& text) {
    engine::Node* layout = engine::LayoutLoader::load(kTitleBarLayout);
    if (!layout) return;
    engine::Node* bar = findByName(layout, kTitleBarNode);
    const std::string barKey = std::string(kAnimationPrefix) + kTitleBarPrefix + currentCharaName + "_" + text;
    // The slide-in plays once per bar. Its flag is stored as soon as the animation starts, and
    // from then on, rebuilds included, the bar is put straight at the middle of the screen. If no
    // timeline can be made the flag stays unset, so the next showing tries again.
    if (store().getBool(barKey, false)) {
        if (bar) bar->setPositionX(engine::Director::instance().getVisibleSize().width / 2.0f);
    } else if (engine::Timeline* timeline = engine::Timeline::create(kTitleBarLayout)) {
        timeline->runOn(layout);
        timeline->play(kTitleBarMoveIn, false);
        store().setBool(barKey, true);
    }
    const auto [title, subtitle] = titlesOf(currentCharaName, DataValue(text).asInt());
    if (bar) {
        engine::Label* titleLabel = createWithFont(title, kThickFont, kTextSize);
        titleLabel->setBMFontSize(kTextBitmapSize);
        titleLabel->setColor(engine::Color3B::kWhite);
        hangTitle(bar, kTitleText, titleLabel);
        engine::Label* subtitleLabel = createWithFont(subtitle, kTextFont, kSubtitleSize);
        subtitleLabel->setColor(engine::Color3B::kBlack);
        hangTitle(bar, kSubtitleText, subtitleLabel);
    }
    auto* holder = engine::DrawNode::create();
    auto* container = engine::Node::create();
    container->setAnchorPoint(kAnchorBottomLeft);
    container->addChild(layout);
    holder->addChild(container);
    const engine::Size size = layout->getContentSize();
    // The holder claims only half the layout's height. The bubble's own position and the cell's
    // size are set later by insertLineMessage.
    holder->setContentSize({size.width, size.height * kTitleHolderHeightShare});
    holder->setAnchorPoint(kTitleHolderAnchor);
    bubble = holder;
    // Raising the limit with each new bar keeps the older ones in reach: with a limit of 2 showing
    // bars 3 and 4, a live bar 5 makes it 3, and the next rebuild still goes back to bar 3. A
    // rebuild must not do this, because it counts bars against the same limit and would never
    // catch up with it.
    if (!reloadingLog) {
        ++episodeBarLimit;
        store().setString(kLastMessagePrefix + currentCharaName, kNewEpisodePreview);
    }
}

// Builds one cell in three stages: the label is measured first, since bubble and tail depend on
// its size; the talker then decides the bubble and the talk tag what goes into the cell; last, the
// cell is sized, its parts are placed and it joins the list. Both live lines and the rebuild come
// through here, told apart by reloadingLog.
void LimeTalk::insertLineMessage(int characterId, const std::string& message, int talkerTag, int talkTag,
                                 int eventPlayMode, int eventPart, int logIndex) {
    const std::string text = engine::formatText(message, playerName, kCellNames);
    const std::string name = getCharacterName(characterId);
    // Only live lines write previews. The rebuild runs from newest to oldest, so letting each line
    // write would leave the oldest one as the latest preview.
    const bool live = !reloadingLog;
    auto* cell = engine::Panel::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(nameInto(kIconFrame, name));
    const float iconHalfWidth = icon->getContentSize().width / 2.0f;
    // The text goes in last: the label lays it out once, at its final size and line height.
    engine::Label* label = createWithFont("", kTextFont, kTextSize);
    label->setBMFontSize(kTextBitmapSize);
    label->setColor(engine::Color3B::kBlack);
    label->setLineHeight(kTextLineHeight);
    label->setString(text);
    const float bubbleWidth = label->getContentSize().width + kBubblePadX;
    // Collects the height of the content: first the padded text, later whatever a picture or an
    // event cell adds. A label of 200 by 40 gives a bubble of 250 by 70. The bubble and tail use
    // the value as it stands here, before anything is added.
    float running = label->getContentSize().height + kBubblePadY;
    engine::Sprite* tail = engine::Sprite::createWithSpriteFrameName(kTailFrame);
    tail->setAnchorPoint(kAnchorBottomRight);
    tail->setPosition({kTailX, running - kTailDrop});

    engine::Node* bubble = nullptr;
    const float listWidth = listView ? listView->getContentSize().width : kCellWidth;
    if (talkerTag == talkerHeroine) {
        bubble = getDrawBox({bubbleWidth, running}, kBubbleRadius, colourOf(kHeroineBubble));
        bubble->setPositionX(iconHalfWidth + kHeroineBubbleGap);
        // The tail picture points one way only. It is mirrored for the heroine, whose bubble has
        // it on the left, and used as it is on the right edge of the player's bubble.
        tail->setFlippedX(true);
        tail->setColor(kHeroineBubble);
    } else if (talkerTag == talkerPlayer) {
        bubble = getDrawBox({bubbleWidth, running}, kBubbleRadius, colourOf(kPlayerBubble));
        // Aligns the player's bubble to the right: in a list 640 wide, a bubble of 250 starts at
        // 380 and leaves 10 free.
        bubble->setPositionX(listWidth - bubbleWidth - kPlayerBubbleMargin);
        tail->setPositionX(bubbleWidth + kPlayerTailReach);
        tail->setScale(1.0f);
        tail->setColor(kPlayerTail);
        // The icon is only hidden, not dropped, because its half width still feeds the vertical
        // placement of bubble and text below.
        icon->setVisible(false);
    } else if (talkerTag == talkerTitleBar) {
        addTitleBar(bubble, text);
    }

    // The text is a sprite frame name here. The cell grows by the stamp's width and 1.2 times its
    // height, and the stamp hangs from the cell's top, so its position can only be set after the
    // resize.
    const auto showAsStamp = [&] {
        engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName(text);
        stamp->setAnchorPoint(kAnchorTopLeft);
        cell->addChild(stamp);
        const engine::Size own = cell->getContentSize();
        const engine::Size size = stamp->getContentSize();
        cell->setContentSize({own.width + size.width, own.height + kStampHeightFactor * size.height});
        stamp->setPosition({iconHalfWidth + kPictureInset, cell->getContentSize().height});
        if (live) store().setString(kLastMessagePrefix + name, *LimeEngine::previewOf(talkStamp, text));
    };
    // Bubble and label are siblings in the cell, so the label needs its own position further down
    // and must be added second to lie on top. Without a bubble the text is not shown at all.
    const auto showAsText = [&](bool withTail) {
        if (!bubble) return;
        // The negative order draws the tail behind the bubble, which covers the seam.
        if (withTail) bubble->addChild(tail, -1);
        cell->addChild(bubble);
        cell->addChild(label);
    };
    switch (talkTag) {
        case talkPicture: {
            // A refused path leaves out the picture only; the cell, its icon and the live preview
            // still follow.
            const std::string path = safePicturePath(text);
            if (!path.empty()) {
                engine::Sprite* picture = engine::Sprite::create(path);
                picture->setAnchorPoint(kAnchorBottomLeft);
                picture->setPosition({iconHalfWidth + kPictureInset, kPictureRaise * iconHalfWidth});
                const engine::Size size = picture->getContentSize();
                const engine::Size own = cell->getContentSize();
                cell->setContentSize({own.width + size.width, own.height + size.height});
                // Counts only for pictures whose name lacks ".png": those get the fixed cell size
                // below, computed from `running`. The others keep the size set just above.
                running += size.height;
                cell->addChild(picture);
            }
            if (live) store().setString(kLastMessagePrefix + name, *LimeEngine::previewOf(talkPicture, text));
            break;
        }
        case talkStamp:
            showAsStamp();
            break;
        case talkEvent:
            // The event cell reports the height it added, which becomes part of the cell's final
            // height.
            running += buildEventCell(cell, text, eventPart, eventPlayMode, logIndex);
            break;
        case talkFollowUp:
            // A title bar of this kind stands alone, without its number; a heroine's follow-up continues
            // the line before it: its bubble, with its text, without a tail.
            if (talkerTag == talkerTitleBar) {
                if (bubble) cell->addChild(bubble);
            } else {
                showAsText(false);
            }
            break;
        case talkPause:
            if (bubble) cell->addChild(bubble);
            break;
        default:
            // An ordinary line whose text names a ".png" is shown as a stamp, from a sprite frame
            // and not from a file under res/.
            if (namesPicture(text)) {
                showAsStamp();
            } else if (!text.empty()) {
                showAsText(true);
                if (live) pushPreview(name, text);
            }
            // Comes after pushPreview on purpose: the push has already moved the earlier preview
            // back, and this replaces the line's own text with the end caption.
            if (live && talkTag == talkEpisodeEnd) store().setString(kLastMessagePrefix + name, kEpisodeEndPreview);
            break;
    }

    // A line without text never reaches the list, whatever was built above. Clearing the pointer
    // also ends the previous answer's claim to be the newest cell.
    if (text.empty()) {
        lastAnswerCell = nullptr;
    } else {
        if (showsIcon(talkTag)) cell->addChild(icon);
        // Stamps and ".png" pictures were sized with their sprite. Other cells get the full width
        // of 640 and the collected height plus 45, so a text 40 high ends in a cell of 115.
        const bool keepsOwnSize = talkTag == talkStamp || namesPicture(text);
        if (!keepsOwnSize) {
            cell->setAnchorPoint(kCellAnchor);
            cell->setContentSize({kCellWidth, running + kCellPadY});
        }
        icon->setAnchorPoint(kAnchorTopLeft);
        icon->setScale(kIconScale);
        // Hangs the icon from the cell's top edge, so it has to follow the final sizing above.
        icon->setPosition({kIconX, cell->getContentSize().height});
        if (bubble) bubble->setPositionY(kBubbleRaise * iconHalfWidth);
        label->setAnchorPoint(kAnchorLeftMiddle);
        // Puts the text 20 inside the bubble's left edge and 15 above its bottom. As the bubble is
        // 30 higher than the text, the same 15 remain on top and the text sits in the middle. A
        // change of kBubblePadY therefore needs half as much in kTextRaise.
        label->setPosition({(bubble ? bubble->getPosition().x : 0.0f) + kTextInset,
                            label->getContentSize().height / 2.0f + kTextRaise + kBubbleRaise * iconHalfWidth});
        if (reloadingLog) {
            // The rebuild delivers newer lines first, so each older one is pushed in above those
            // already there, directly under the spacer. Live lines go to the end.
            listView->insertCustomItem(cell, kFirstLinePosition);
        } else {
            listView->pushBackCustomItem(cell);
        }
        lastAnswerCell = talkerTag == talkerPlayer ? cell : nullptr;
    }
    // One flush covers the preview writes and title bar flags made on the way here.
    store().flush();
    listView->jumpToBottom();
}

// The row above the oldest shown line. Its button widens the range by one title bar and rebuilds
// the whole list instead of adding the missing cells.
engine::Node* LimeTalk::loadOlderRow() {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    auto* row = engine::Panel::create({window.width, kLoadOlderRowHeight});
    row->setAnchorPoint(kAnchorCentre);
    engine::Button* button = engine::Button::create(kLoadOlderFrame, kLoadOlderFrame, kLoadOlderFrame, true);
    button->setName("loadOlder");
    button->setAnchorPoint(kAnchorCentre);
    button->setPosition({window.width / 2.0f, kLoadOlderButtonY});
    button->setTitleText("");
    button->setTouchEnabled(true);
    row->addChild(button);
    addScaleTouch(button, [this, button] {
        button->runAction(engine::ScaleTo::create(engine::seconds(0.1), 1.0f));
        Sounds::playSE(kDecideSound);
        ++episodeBarLimit;
        // The list must be emptied before the rebuild, because reloadTalkCell adds its cells to
        // whatever is there and puts in a new spacer.
        listView->removeAllItems();
        // The typing indicator went with the items; the next typing tick shows a new one.
        typingCell = nullptr;
        reloadTalkCell();
        // Has to come after the rebuild, in which every inserted line jumps to the bottom. The
        // scroll then shows the older lines just gained.
        listView->scrollToTop(kScrollToTopTime, true);
    });
    return row;
}

void LimeTalk::reloadTalkCell() {
    listView->insertCustomItem(engine::Panel::create(kSpacerSize), 0);
    auto* manager = GameManager::getInstance();
    manager->limeLogMap = getLimeLog(currentCharaName);
    const DataList lines = manager->limeLogMap.get(kLogLinesKey).asList();
    // While this is set, insertLineMessage inserts at the top and writes no previews, and
    // addTitleBar leaves the limit alone. It must be cleared on the way out, or live lines would
    // be treated as old ones.
    reloadingLog = true;
    int titleBars = 0;
    for (std::size_t n = lines.size(); n > 0; --n) {
        const std::size_t i = n - 1;
        const DataValue& line = lines.at(i);
        const std::string message = line.get(talkEntryKey::kMessage).asString();
        const int talkTag = line.get(talkEntryKey::kTalkTag).asInt();
        const int talker = line.get(talkEntryKey::kTalkerTag).asInt();
        const DataValue& mode = line.get(talkEntryKey::kEventPlayMode);
        const DataValue& part = line.get(talkEntryKey::kEventPart);
        // Only lines with a play mode are passed their log index; the tap on an event cell needs
        // it to find its line again. The others get -1 for part and index.
        if (mode.isNull()) {
            insertLineMessage(currentCharaId, message, talker, talkTag, 0, -1, -1);
        } else {
            insertLineMessage(currentCharaId, message, talker, talkTag, mode.asInt(), part.isNull() ? -1 : part.asInt(),
                              static_cast<int>(i));
        }
        // Restores the preview from the newest line alone, since the inserts above skip it during
        // a rebuild. Once the heroine's phase is phaseTalkEnd, the stored preview is left as it
        // is.
        if (i + 1 == lines.size() && store().getInt(kPhasePrefix + currentCharaName) != phaseTalkEnd) {
            std::optional<std::string> preview;
            // The talker is tested first because a title bar's message is just its number, which
            // would otherwise be taken for a text preview.
            if (talker == talkerTitleBar) {
                preview = kNewEpisodePreview;
            } else if (talkTag == talkEvent) {
                preview = kEventPreview;
            } else if (talkTag == talkStamp || talkTag == talkPicture || namesPicture(message)) {
                preview = LimeEngine::previewOf(talkTag, message);
            } else if (talkTag == talkEpisodeEnd) {
                preview = kEpisodeEndPreview;
            }
            if (preview) {
                store().setString(kLastMessagePrefix + currentCharaName, *preview);
            } else if (!message.empty()) {
                pushPreview(currentCharaName, message);
            }
            store().flush();
        }
        if (talker == talkerTitleBar && ++titleBars >= episodeBarLimit && i > 0) {
            listView->insertCustomItem(loadOlderRow(), kFirstLinePosition);
            break;
        }
    }
    reloadingLog = false;
    // The newest line is the one an answer's undo takes back: point at its cell, not at the oldest
    // line shown.
    const bool answerNewest =
        !lines.empty() && lines.at(lines.size() - 1).get(talkEntryKey::kTalkerTag).asInt() == talkerPlayer;
    const std::size_t items = listView->getItemCount();
    // The newest line went in first and was pushed down by the older ones, so its cell is the last
    // item. A count of one means there is only the spacer, which must not be taken for an answer.
    lastAnswerCell = answerNewest && items > kFirstLinePosition ? listView->getItem(items - 1) : nullptr;
}

// The name rule (Common::checkInKanji) as a table, and the name entry scene around it: a refused or
// empty entry empties the field and suggests the last accepted name, OK tapped straight after typing
// takes the typed name, the focused field shows a blinking caret and the placeholder is grey; only
// the OK button with an accepted name completes the first launch.

#include <string>

#include "core/Common.h"
#include "core/WakeupInputName.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/core/StartupTestKit.h"

namespace {

// Row type of both tables below. The text in what becomes part of the test's name through
// caseName, so within one table it must stay distinct even after sanitizing: GoogleTest rejects
// duplicate names in a suite.
struct NameCase {
    const char* what;
    std::string name;
    bool accepted;
};

// The length rows pin the limit in characters, not bytes: ten kana pass although they take 30
// bytes in UTF-8, and eleven fail. The wave dash and the full-width tilde look alike but are
// different code points with opposite results, so an editor or input method that swaps them
// changes what a row tests.
const NameCase kNameCases[] = {
    {"hiragana", "さとる", true},
    {"katakana", "サトル", true},
    {"small hiragana", "ぁぃぅぇぉゃゅょっ", true},
    {"small katakana", "ァィゥェォャュョッ", true},
    {"voiced and semi-voiced", "がぱゴポヂ", true},
    {"vu and the long-vowel mark", "ヴィー", true},
    {"wave dash and hyphen-minus", "ゆ〜り-", true},
    {"the long-vowel mark alone", "ー", true},
    {"the hyphen-minus alone", "-", true},
    {"the wave dash alone", "〜", true},
    {"ten characters", "あいうえおかきくけこ", true},
    {"eleven characters", "あいうえおかきくけこさ", false},
    {"kanji", "佐藤", false},
    {"Latin letters", "Satoru", false},
    {"a space", "さと る", false},
    {"a full-width space", "さと　る", false},
    {"digits", "さとる1", false},
    {"the old hiragana wi", "ゐ", false},
    {"the old hiragana we", "ゑ", false},
    {"the old katakana we", "ヱ", false},
    {"small katakana ka and ke", "ヵヶ", false},
    {"the full-width tilde", "ゆ～り", false},
    {"the empty name", "", false},
    {"an emoji", "さと\xF0\x9F\x98\x80", false},
};

std::string caseName(const ::testing::TestParamInfo<NameCase>& info) { return testnames::sanitized(info.param.what); }

class NameCheckTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCheckTest, FollowsTheKanaTable) {
    EXPECT_EQ(Common::checkInKanji(GetParam().name), GetParam().accepted) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Names, NameCheckTest, ::testing::ValuesIn(kNameCases), caseName);

// Byte sequences that are no UTF-8. Looked up byte-wise, the first two would be pieces of table
// characters ("あ" is E3 81 82).
const NameCase kBrokenCases[] = {
    {"two stray continuation bytes", "\x81\x82", false}, {"a stray continuation byte after a kana", "あ\x82", false},
    {"a lone lead byte at the end", "さと\xE3", false},  {"a truncated kana", "\xE3\x81", false},
    {"a lead byte followed by ASCII", "\xE3--", false},  {"an overlong hyphen-minus", "\xC0\xAD", false},
};

// A suite apart from NameCheckTest because its body also demands the log line. The refused rows of
// the first table, such as kanji, are well-formed text, and no warning is checked for them.
class BrokenNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(BrokenNameTest, IsRefusedWithALogLine) {
    // The recorder has to exist before the check runs, since the warning is written during that
    // call.
    engine::testing::LogRecorder log;
    EXPECT_FALSE(Common::checkInKanji(GetParam().name)) << GetParam().what;
    EXPECT_TRUE(log.contains("not valid UTF-8", engine::LogLevel::Warning)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Names, BrokenNameTest, ::testing::ValuesIn(kBrokenCases), caseName);

// The name entry scene on the shipped resources.
class NameEntryTest : public startuptest::StartupTest {
protected:
    // Has to equal the tag the scene gives its notice. With a wrong value noticeShows would fail
    // loudly, but the checks that no notice is up would pass without proving anything.
    static constexpr int kNoticeTag = 5508;

    // The old name and the scene number are set before createScene runs. Since the old name
    // differs from the preset, the opening test can tell that the scene overwrote it.
    NameEntryTest() : game_(dataFolder()) {
        store().setString("user_name", "前の名前");
        GameManager::getInstance()->currentScene = Common::kSceneNameEntry;
        game_.app().run(WakeupInputName::createScene());
    }

    engine::testing::HeadlessApp& app() { return game_.app(); }
    WakeupInputName* entry() { return game_.layer<WakeupInputName>(); }
    engine::EditBox* field() { return app().findAs<engine::EditBox>("nameEditBox"); }

    // Types into the field as a player would: what it holds is deleted first.
    void enter(const std::string& text) {
        // The tap gives the field the focus. The deletions below must reach this field, or its
        // text would never become empty and the loop would not end.
        app().tap("nameEditBox");
        while (!field()->getText().empty()) engine::TextInput::instance().deleteBackward();
        engine::TextInput::instance().insertText(text);
        engine::TextInput::instance().returnPressed();
        app().frames();
    }
    // Searches depth first, the node itself before its children. The label's whole string has to
    // match, so a title inside a longer text does not count, and visibility is not considered.
    static bool showsText(const engine::Node& node, const std::string& text) {
        if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->getString() == text) {
            return true;
        }
        for (const auto& child : node.getChildren()) {
            if (showsText(*child, text)) return true;
        }
        return false;
    }
    bool noticeShows(const char* title) {
        const engine::Node* notice = entry()->getChildByTag(kNoticeTag);
        return notice != nullptr && showsText(*notice, title);
    }

protected:
    startuptest::ShippedGame game_;
};

TEST_F(NameEntryTest, OpensOnThePresetNameOverADimCover) {
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(manager().currentScene, Common::kSceneNameEntry);
    EXPECT_EQ(store().getString("user_name"), "サトル") << "every opening starts from the preset name";
    ASSERT_NE(entry()->nameText, nullptr);
    EXPECT_EQ(entry()->nameText->getString(), "サトル");
    // nameText is the hidden holder of the accepted name; the player sees that name as the field's
    // placeholder instead.
    EXPECT_FALSE(entry()->nameText->isVisible());
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getText(), "");
    EXPECT_EQ(field()->getPlaceHolder(), "サトル");
    // This limit is separate from the one in Common::checkInKanji, which accepts ten characters.
    EXPECT_EQ(field()->getMaxLength(), 7);
    EXPECT_EQ(field()->getReturnType(), engine::EditBoxReturnType::Done);
    EXPECT_EQ(field()->getInputMode(), engine::EditBoxInputMode::SingleLine);

    struct Layer {
        int tag;
        int depth;
    };
    // The depths rise from 111 to 113, so the popup is drawn over the cover and the edit box over
    // the popup.
    for (const Layer layer : {Layer{WakeupInputName::kCoverTag, 111}, Layer{WakeupInputName::kPopupTag, 112},
                              Layer{WakeupInputName::kEditBoxTag, 113}}) {
        engine::Node* node = entry()->getChildByTag(layer.tag);
        ASSERT_NE(node, nullptr) << layer.tag;
        EXPECT_EQ(node->getLocalZOrder(), layer.depth) << layer.tag;
    }
    EXPECT_TRUE(showsText(*entry()->getChildByTag(WakeupInputName::kPopupTag), "名前入力")) << "the title";
    EXPECT_FALSE(app().director().isInTransition());
}

TEST_F(NameEntryTest, ARefusedOrEmptyEntryEmptiesTheFieldAndSuggestsTheLastAcceptedName) {
    // Accepts a name other than the preset first. Otherwise a refusal that fell back to the preset
    // サトル would look the same as one that kept the last accepted name.
    enter("ゆ〜り-");
    EXPECT_EQ(store().getString("user_name"), "ゆ〜り-");
    EXPECT_EQ(entry()->getChildByTag(kNoticeTag), nullptr);

    struct Refusal {
        const char* entered;
        const char* title;
    };
    for (const Refusal refusal :
         {Refusal{"佐藤", WakeupInputName::kRefusedNameTitle}, Refusal{"Satoru", WakeupInputName::kRefusedNameTitle},
          Refusal{"", WakeupInputName::kEmptyNameTitle}}) {
        enter(refusal.entered);
        EXPECT_TRUE(noticeShows(refusal.title)) << refusal.entered;
        EXPECT_EQ(field()->getText(), "") << "not refilled as text that typing would extend: " << refusal.entered;
        EXPECT_EQ(field()->getPlaceHolder(), "ゆ〜り-") << refusal.entered;
        EXPECT_EQ(field()->getShownLabel()->getColor(), engine::EditBox::kDefaultPlaceholderColor);
        // The placeholder, nameText and the stored name must agree after a refusal, because the OK
        // button goes by what nameText holds.
        EXPECT_EQ(entry()->nameText->getString(), "ゆ〜り-") << refusal.entered;
        EXPECT_EQ(store().getString("user_name"), "ゆ〜り-") << refusal.entered;
        EXPECT_FALSE(store().getBool("tutorialWakeUp", false)) << "an entry alone never completes the first launch";
        // Closing the notice here keeps the next pass from finding this one and passing on an old
        // title.
        app().tap("btnOk");
        EXPECT_EQ(entry()->getChildByTag(kNoticeTag), nullptr) << "the notice closes";
    }

    // OK confirms the last accepted name.
    app().tap("btnSet");
    // Read before settle, so the flag has to be set by the tap itself and not at the end of the
    // scene change.
    EXPECT_TRUE(store().getBool("tutorialWakeUp", false));
    app().settle();
    EXPECT_NE(game_.layer<TabFriends>(), nullptr);
    EXPECT_EQ(store().getString("user_name"), "ゆ〜り-");
}

TEST_F(NameEntryTest, OkRightAfterTypingTakesTheTypedName) {
    app().tap("nameEditBox");
    // Hiragana, while the preset is the katakana サトル, so the stored name shows which of the two
    // was taken.
    engine::TextInput::instance().insertText("さとる");
    // No Return: the tap on OK ends the editing before the button hears it.
    app().tap("btnSet");
    app().settle();
    ASSERT_NE(game_.layer<TabFriends>(), nullptr);
    EXPECT_EQ(store().getString("user_name"), "さとる");
    EXPECT_TRUE(store().getBool("tutorialWakeUp", false));
}

TEST_F(NameEntryTest, OkRightAfterTypingARefusedNameSaysWhyAndStays) {
    app().tap("nameEditBox");
    engine::TextInput::instance().insertText("佐藤");
    app().tap("btnSet");
    // Gives a scene change time to finish. Without this, TabFriends could be absent simply because
    // it was too early to look.
    app().settle();
    ASSERT_EQ(game_.layer<TabFriends>(), nullptr) << "the refusal is said, not lost in the scene change";
    EXPECT_TRUE(noticeShows(WakeupInputName::kRefusedNameTitle));
    EXPECT_FALSE(store().getBool("tutorialWakeUp", false));
    app().tap("btnOk");
    app().tap("btnSet");
    app().settle();
    EXPECT_NE(game_.layer<TabFriends>(), nullptr) << "the suggested name goes on once the notice is read";
    EXPECT_EQ(store().getString("user_name"), WakeupInputName::kDefaultName);
}

TEST_F(NameEntryTest, TheFocusedFieldShowsABlinkingCaretAfterTheText) {
    engine::DrawNode* caret = field()->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->isVisible()) << "no caret before the field has focus";
    app().tap("nameEditBox");
    EXPECT_TRUE(caret->isVisible());
    const float emptyX = caret->getPosition().x;
    engine::TextInput::instance().insertText("さと");
    EXPECT_GT(caret->getPosition().x, emptyX) << "the caret follows the text";
    // One kCaretBlink is half a cycle: visible after the tap, hidden after one, visible again
    // after two.
    app().advance(engine::EditBox::kCaretBlink);
    EXPECT_FALSE(caret->isVisible()) << "it blinks";
    app().advance(engine::EditBox::kCaretBlink);
    EXPECT_TRUE(caret->isVisible());
    // A third step puts the caret back into its hidden phase. Without it the caret would already
    // be visible and the next check could not show that typing brings it back.
    app().advance(engine::EditBox::kCaretBlink);
    engine::TextInput::instance().insertText("る");
    EXPECT_TRUE(caret->isVisible()) << "typing shows it at once";
    engine::TextInput::instance().returnPressed();
    EXPECT_FALSE(caret->isVisible()) << "gone with the focus";
}

TEST_F(NameEntryTest, ThePlaceholderIsGreyAndGoesWhenTypingStarts) {
    EXPECT_EQ(field()->getShownLabel()->getString(), WakeupInputName::kDefaultName);
    EXPECT_EQ(field()->getShownLabel()->getColor(), engine::EditBox::kDefaultPlaceholderColor);
    app().tap("nameEditBox");
    engine::TextInput::instance().insertText("ゆ");
    EXPECT_EQ(field()->getShownLabel()->getString(), "ゆ");
    EXPECT_EQ(field()->getShownLabel()->getColor(), engine::Color3B::kBlack);
}

TEST_F(NameEntryTest, OkWithARefusedNameShowsTheNoticeAndStays) {
    struct Case {
        const char* name;
        const char* title;
    };
    for (const Case refused :
         {Case{"佐藤", WakeupInputName::kRefusedNameTitle}, Case{"", WakeupInputName::kEmptyNameTitle}}) {
        // Writes the name past the field, which would have refused it and kept the old one. This
        // proves that the OK button checks nameText on its own and does not rely on the earlier
        // check.
        entry()->nameText->setString(refused.name);
        app().tap("btnSet");
        EXPECT_TRUE(noticeShows(refused.title)) << refused.name;
        EXPECT_FALSE(store().getBool("tutorialWakeUp", false)) << refused.name;
        EXPECT_FALSE(app().director().hasPendingSceneChange() || app().director().isInTransition()) << refused.name;
        app().tap("btnOk");
    }
}

}  // namespace

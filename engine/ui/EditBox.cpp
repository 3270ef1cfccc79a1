/*
 * Edits one line of text held in text_, with two labels and a caret drawn from it. openKeyboard
 * takes the focus of TextInput, which then calls insertText, deleteBackward and returnPressed; the
 * first two build a new string and pass it to changeText, which stores it and tells the delegate.
 * setText cuts to the maximum length and refresh brings the labels and caret in line. Editing ends
 * through finishEditing, or through onExit, which leaves the delegate uncalled. Both drop the
 * listener for outside touches.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr std::string_view kBitmapFontSuffix = ".fnt";
constexpr float kHalf = 0.5f;
constexpr float kTextInset = 8.f;
constexpr float kCaretWidth = 2.f;
constexpr float kCaretGap = 2.f;
constexpr float kMaxChannel = 255.f;
constexpr const char* kCaretBlinkKey = "caretBlink";
// Ahead of every widget, so editing has ended when the touched one reacts.
constexpr int kOutsideTouchPriority = -1;

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

EditBox* EditBox::create(Size size, const Picture& background) {
    auto* box = new EditBox();
    box->autorelease();
    box->init();
    if (!background.empty()) {
        box->background_->setPicture(background);
        const Size frame = box->background_->getSpriteFrame() ? box->background_->getSpriteFrame()->getSize() : Size();
        // The whole frame but its middle pixel stretches, so corners keep their shape.
        box->background_->setCapInsets(Rect(frame.width * kHalf - kHalf, frame.height * kHalf - kHalf, 1.f, 1.f));
    }
    box->setContentSize(size);
    return box;
}

EditBox::~EditBox() {
    // TextInput and the touch callback both refer to this box by a bare pointer, so both have to
    // let go before it is destroyed.
    TextInput::instance().detach(this);
    listenForOutsideTouches(false);
}

bool EditBox::init() {
    setTouchEnabled(true);
    background_ = Sprite::create();
    background_->setAnchorPoint(Vec2());
    addChild(background_, -1);
    caret_ = DrawNode::create();
    caret_->setVisible(false);
    addChild(caret_, 1);
    // The refresh inside this first call returns early, since the placeholder label does not exist
    // yet.
    replaceLabel(textLabel_, {}, kDefaultFontSize);
    replaceLabel(placeholderLabel_, {}, kDefaultFontSize);
    placeholderLabel_->setColor(kDefaultPlaceholderColor);
    addTouchEventListener([this](Ref*, TouchEventType type) {
        if (type == TouchEventType::Ended) openKeyboard();
    });
    refresh();
    return true;
}

Label* EditBox::makeLabel(std::string_view fontFile, float size) {
    if (fontFile.ends_with(kBitmapFontSuffix)) {
        Label* label = Label::createWithBMFont(fontFile, "");
        label->setBMFontSize(size);
        return label;
    }
    return Label::createWithTTF("", fontFile, size);
}

void EditBox::replaceLabel(Label*& label, std::string_view fontFile, float size) {
    Label* next = makeLabel(fontFile, size);
    next->setAnchorPoint(Vec2(0.f, kHalf));
    // Colour and text are carried over before the old label leaves its parent, which may free it.
    // A change of font therefore keeps the colour set earlier.
    if (label) {
        next->setColor(label->getColor());
        next->setString(label->getString());
        label->removeFromParent();
    }
    label = next;
    addChild(label);
    refresh();
}

void EditBox::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (background_) background_->setContentSize(size);
    refresh();
}

void EditBox::refresh() {
    if (!textLabel_ || !placeholderLabel_) return;
    const Vec2 start(kTextInset, getContentSize().height * kHalf);
    textLabel_->setPosition(start);
    placeholderLabel_->setPosition(start);
    textLabel_->setString(text_);
    placeholderLabel_->setString(placeholder_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
    placeCaret();
}

void EditBox::placeCaret() {
    if (!caret_ || !textLabel_) return;
    const float height = textLabel_->getLineHeight();
    const Color3B color = textLabel_->getColor();
    const float textWidth = text_.empty() ? 0.f : textLabel_->getContentSize().width;
    // The label's anchor is its left edge, so the caret goes at inset plus text width plus gap:
    // text 100 wide puts it at 8 + 100 + 2 = 110. Without text it stands at 8, where the
    // placeholder begins.
    caret_->setPosition(textLabel_->getPosition() + Vec2(textWidth + (text_.empty() ? 0.f : kCaretGap), 0.f));
    caret_->clear();
    caret_->drawSolidRect(Vec2(0.f, -height * kHalf), Vec2(kCaretWidth, height * kHalf),
                          Color4F{color.r / kMaxChannel, color.g / kMaxChannel, color.b / kMaxChannel, 1.f});
}

// Shown at once (a blink restarts, so typing never meets a hidden caret), then blinking.
void EditBox::showCaret(bool editing) {
    caret_->setVisible(editing);
    unschedule(kCaretBlinkKey);
    if (!editing) return;
    schedule(
        kCaretBlinkKey, [this](float) { caret_->setVisible(!caret_->isVisible()); }, kCaretBlink, kRepeatForever,
        kCaretBlink);
}

Label* EditBox::getShownLabel() const { return text_.empty() ? placeholderLabel_ : textLabel_; }

void EditBox::setText(std::string_view text) {
    // The limit counts characters, not bytes. The delegate is not told here, so only changes that
    // come through changeText are reported.
    text_ = maxLength_ > 0 ? std::string(utf8::prefix(text, static_cast<std::size_t>(maxLength_))) : std::string(text);
    refresh();
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = std::max(0, characters);
    // Setting the text again cuts what is already too long for the new limit.
    setText(text_);
}

void EditBox::setFont(std::string_view fontFile, float size) { replaceLabel(textLabel_, fontFile, size); }

void EditBox::setFontColor(Color3B color) {
    // The caret is drawn in the text's colour, so it has to be redrawn as well.
    textLabel_->setColor(color);
    placeCaret();
}

void EditBox::setPlaceHolder(std::string_view text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFont(std::string_view fontFile, float size) {
    replaceLabel(placeholderLabel_, fontFile, size);
}

void EditBox::setPlaceholderFontColor(Color3B color) { placeholderLabel_->setColor(color); }

void EditBox::openKeyboard() {
    if (editing_) return;
    // Set before anything else so that the delegate sees the box as editing and a nested call
    // returns at once.
    editing_ = true;
    showCaret(true);
    TextInput::instance().attach(this);
    listenForOutsideTouches(true);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    TextInput::instance().detach(this);
    finishEditing();
}

void EditBox::finishEditing() {
    // The state is cleared and the listener removed before the delegate is called, so a delegate
    // may open the keyboard again from its callback.
    editing_ = false;
    showCaret(false);
    listenForOutsideTouches(false);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::listenForOutsideTouches(bool listen) {
    if (!listen) {
        // The isRegistered checks here and below let this be called repeatedly with the same
        // value, as when onExit is followed by the destructor.
        if (outsideListener_ && outsideListener_->isRegistered())
            Director::instance().getEventDispatcher().removeListener(outsideListener_.get());
        return;
    }
    if (!outsideListener_) {
        outsideListener_ = TouchListener::create();
        outsideListener_->onTouchBegan = [this](const Touch& touch) {
            // closeKeyboard calls the delegate, which may release the box; this reference keeps it
            // alive until the callback returns.
            RefPtr<EditBox> self(this);
            if (!hitTest(touch.getLocation())) closeKeyboard();
            // The touch is not claimed, so the widget under it can still react.
            return false;
        };
    }
    if (!outsideListener_->isRegistered())
        Director::instance().getEventDispatcher().addListenerWithFixedPriority(outsideListener_.get(),
                                                                               kOutsideTouchPriority);
}

void EditBox::changeText(std::string text) {
    const std::string before = text_;
    setText(text);
    if (editing_) showCaret(true);
    // Comparing after the cut matters: with a limit of 3, typing "d" after "abc" leaves "abc", and
    // no change is reported.
    if (text_ != before && delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(std::string_view utf8) {
    std::string added(utf8);
    // Line breaks are single bytes that never occur inside a longer UTF-8 character, so removing
    // them first cannot split one.
    if (inputMode_ == EditBoxInputMode::SingleLine) std::erase_if(added, isLineBreak);
    if (!utf8::isValid(added)) {
        Log::warning("EditBox", "typed text is not valid UTF-8; ignored");
        return;
    }
    changeText(text_ + added);
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    // Removes a whole character: "aé" has three bytes but length 2, so the prefix of 1 leaves "a".
    changeText(std::string(utf8::prefix(text_, utf8::length(text_) - 1)));
}

void EditBox::returnPressed() {
    // The delegate may release the box in editBoxReturn, and closeKeyboard still needs it
    // afterwards.
    RefPtr<EditBox> self(this);
    if (inputMode_ != EditBoxInputMode::SingleLine) {
        insertText("\n");
        return;
    }
    if (delegate_) delegate_->editBoxReturn(this);
    closeKeyboard();
}

void EditBox::focusLost() {
    RefPtr<EditBox> self(this);
    if (editing_) finishEditing();
}

void EditBox::onExit() {
    // Leaving the scene ends editing without calling a delegate that may be going too.
    TextInput::instance().detach(this);
    editing_ = false;
    showCaret(false);
    listenForOutsideTouches(false);
    Widget::onExit();
}

}  // namespace engine

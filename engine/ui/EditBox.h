#pragma once
// A one-field text editor: a nine-slice background, the text (or a placeholder while it is empty) in a
// bitmap font (a ".fnt" name) or a vector font, a maximum length in characters, a return-key kind and
// an input mode. A tap starts editing: the box takes the focus of TextInput, through which the runner
// delivers typed and pasted UTF-8 text; line breaks are dropped in single-line mode and text beyond
// the maximum length is cut at a character boundary. A touch that comes down outside the box ends the
// editing, as on a touch screen, before any widget hears it. While editing, a caret blinks after the
// text (steady for a moment after each change); the placeholder is grey unless told otherwise and
// goes as soon as there is text. The delegate (not owned; it must outlive the editing or be unset)
// hears began, changed, returned and ended.

#include <string>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

class DrawNode;
class EditBox;
class Label;
class Sprite;

enum class EditBoxReturnType { Default, Done, Send, Search, Go, Next };
enum class EditBoxInputMode { Any, SingleLine };

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
};

class EditBox : public Widget, private TextInputReceiver {
public:
    static constexpr float kDefaultFontSize = 20.f;
    static constexpr Color3B kDefaultPlaceholderColor{150, 150, 150};
    static constexpr Duration kCaretBlink = seconds(0.5);

    static EditBox* create(Size size, const Picture& background = {});

    void setText(std::string_view text);
    [[nodiscard]] const std::string& getText() const { return text_; }
    // In characters; 0 means no limit.
    void setMaxLength(int characters);
    [[nodiscard]] int getMaxLength() const { return maxLength_; }
    void setFont(std::string_view fontFile, float size);
    void setFontColor(Color3B color);
    void setPlaceHolder(std::string_view text);
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    // What the box shows: the text, or the placeholder while the text is empty.
    [[nodiscard]] std::string getDisplayedText() const override { return text_.empty() ? placeholder_ : text_; }
    void setPlaceholderFont(std::string_view fontFile, float size);
    void setPlaceholderFontColor(Color3B color);
    void setReturnType(EditBoxReturnType type) { returnType_ = type; }
    [[nodiscard]] EditBoxReturnType getReturnType() const { return returnType_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    [[nodiscard]] EditBoxInputMode getInputMode() const { return inputMode_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    void openKeyboard();
    void closeKeyboard();
    [[nodiscard]] bool isEditing() const { return editing_; }
    // The label that shows the text or the placeholder.
    [[nodiscard]] Label* getShownLabel() const;
    // The caret: shown (blinking) only while editing.
    [[nodiscard]] DrawNode* getCaret() const { return caret_; }

    void setContentSize(Size size) override;
    void onExit() override;

protected:
    EditBox() = default;
    ~EditBox() override;
    bool init() override;

private:
    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void returnPressed() override;
    void focusLost() override;

    void changeText(std::string text);
    void finishEditing();
    void listenForOutsideTouches(bool listen);
    void refresh();
    void placeCaret();
    void showCaret(bool editing);
    [[nodiscard]] static Label* makeLabel(std::string_view fontFile, float size);
    void replaceLabel(Label*& label, std::string_view fontFile, float size);

    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    EditBoxReturnType returnType_ = EditBoxReturnType::Default;
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    Sprite* background_ = nullptr;
    Label* textLabel_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    DrawNode* caret_ = nullptr;
    RefPtr<TouchListener> outsideListener_;
};

}  // namespace engine

#pragma once
// The name entry of the first launch (scene 2): the popup "res/NameChangePop_tutorial.csb" over a dim
// cover, with an edit field preset to "サトル". An entry that Common::checkInKanji accepts becomes
// "user_name" and the hidden name text; an empty or refused one opens the notice popup and puts the
// last accepted name back. The OK button confirms the last accepted name, sets "tutorialWakeUp" (the
// first launch is complete) and fades to the friends tab. The engine owns the scene; the layer
// borrows the name text from the popup's tree and is the edit box's delegate while it lives.

#include <string>

#include "core/Common.h"
#include "engine/ui/EditBox.h"

class WakeupInputName : public Common, public engine::EditBoxDelegate {
public:
    static constexpr const char* kDefaultName = "サトル";
    static constexpr const char* kEmptyNameTitle = "名前を入力してください。";
    static constexpr const char* kRefusedNameTitle = "使用できない文字が含まれています。";
    static constexpr double kFadeSeconds = 0.5;
    static constexpr int kCoverDepth = 111;
    static constexpr int kCoverTag = 5505;
    static constexpr int kPopupDepth = 112;
    static constexpr int kPopupTag = 5506;
    static constexpr int kEditBoxDepth = 113;
    static constexpr int kEditBoxTag = 5507;

    static engine::Scene* createScene();
    static WakeupInputName* create();

    bool init() override;

    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;

    // The OK button's release: confirms the last accepted name.
    void confirmName();

    // The last accepted name ("Text_5" of the popup, hidden).
    engine::Text* nameText = nullptr;

    ~WakeupInputName() override;

protected:
    WakeupInputName() = default;

private:
    // The notice popup's title for a name, or null when the name is accepted.
    [[nodiscard]] static const char* refusal(const std::string& name);
    void buildPopup();
    void buildEditBox(engine::Node* popup);

    engine::EditBox* editBox = nullptr;
};

#pragma once
// Widget helpers the friends tab's files share: a named part of a loaded layout (a missing one is
// logged with the layout's name and reads as null), and the house scale feel for a button that stays
// on screen after its release. Stateless; nothing here owns a node.

#include <functional>
#include <string>

#include "core/Common.h"
#include "engine/base/Log.h"

namespace engine {
class Widget;
}

class TabWidgets {
public:
    template <class T>
    static T* partOf(engine::Node* root, const std::string& name, const std::string& layout) {
        return Common::layoutPart<T>(root, name, layout);
    }

    // Press 1.2, cancel 1.0; release runs onRelease and scales back to 1.0.
    static void addScaleBackTouch(engine::Widget* button, std::function<void()> onRelease);

private:
    static constexpr const char* kLogTag = "TabFriends";
};

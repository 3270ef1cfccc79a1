/*
 * Passes each address through the optional filter and records it as refused or loaded, calling the
 * finish callback at once.
 */
#include "engine/ui/WebView.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {
constexpr std::string_view kFileScheme = "file://";
}  // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    view->autorelease();
    return view;
}

void WebView::loadFile(std::string_view resource) {
    const auto path = FileSystem::instance().resolveResource(resource);
    if (!path) {
        Log::error("WebView", "page \"%.*s\" not found", static_cast<int>(resource.size()), resource.data());
        return;
    }
    loadURL(std::string(kFileScheme) + path->string());
}

void WebView::loadURL(std::string_view url) {
    // This reference keeps the view alive if a callback releases it.
    RefPtr<WebView> self(this);
    // The copy stays valid even when `url` points into current_, which is overwritten below.
    const std::string address(url);
    if (filter_ && !filter_(this, address)) {
        refused_.push_back(address);
        return;
    }
    current_ = address;
    loaded_.push_back(address);
    if (finished_) finished_(this, address);
}

}  // namespace engine

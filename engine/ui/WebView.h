#pragma once
// A page view. Every load — the page the code asks for and every link the page follows — is first put
// to the filter, which may refuse it (the page then stays as it was). Headless, the view loads nothing
// and records the addresses it showed; a desktop backend may show them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class WebView : public Widget {
public:
    using LoadFilter = std::function<bool(WebView* sender, const std::string& url)>;
    using LoadCallback = std::function<void(WebView* sender, const std::string& url)>;

    static WebView* create();

    // A page among the resources, as a file:// address; logged and ignored when missing.
    void loadFile(std::string_view resource);
    void loadURL(std::string_view url);
    // A navigation the page starts (a followed link); goes through the filter like any load.
    void navigate(std::string_view url) { loadURL(url); }

    void setOnShouldStartLoading(LoadFilter filter) { filter_ = std::move(filter); }
    void setOnDidFinishLoading(LoadCallback callback) { finished_ = std::move(callback); }
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    [[nodiscard]] bool getScalesPageToFit() const { return scalesPageToFit_; }

    // The address shown ("" before the first allowed load) and every address shown so far.
    [[nodiscard]] const std::string& getCurrentUrl() const { return current_; }
    [[nodiscard]] const std::vector<std::string>& getLoadedUrls() const { return loaded_; }
    [[nodiscard]] const std::vector<std::string>& getRefusedUrls() const { return refused_; }

protected:
    WebView() = default;

private:
    LoadFilter filter_;
    LoadCallback finished_;
    bool scalesPageToFit_ = false;
    std::string current_;
    std::vector<std::string> loaded_;
    std::vector<std::string> refused_;
};

}  // namespace engine

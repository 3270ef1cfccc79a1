#pragma once
// Validates a resource folder: every property list parses, every sprite sheet follows the sheet schema
// and its picture and frame rectangles exist, every bitmap-font descriptor names an existing font,
// every layout parses against the layout format and every picture, frame, font and particle file it
// names exists. Given the names the code looks up per layout, it reports each one that is missing.
// Problems are collected as lines naming the file (and node); the checker never stops at the first.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/layout/LayoutDocument.h"

class ResourceChecker {
public:
    // `resFolder` is the folder the game calls "res"; resources are named "res/..." from its parent.
    explicit ResourceChecker(const std::filesystem::path& resFolder);

    void checkAll();
    // Lines of "<layout> <name or path | @animation> ...", '#' starts a comment.
    void checkNames(const std::string& namesText, const std::string& namesFile);

    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }
    [[nodiscard]] std::size_t layoutCount() const { return layouts_.size(); }
    [[nodiscard]] std::size_t sheetCount() const { return sheets_; }
    [[nodiscard]] std::size_t propertyListCount() const { return propertyLists_; }

private:
    [[nodiscard]] std::string resourceName(const std::filesystem::path& file) const;
    void checkPropertyList(const std::filesystem::path& file);
    void checkSheet(const std::string& name, const engine::DataMap& data);
    void checkFont(const std::filesystem::path& file);
    void checkLayout(const std::filesystem::path& file);
    void checkReferences(const engine::LayoutDocument& document);
    void problem(std::string text) { problems_.push_back(std::move(text)); }

    std::filesystem::path resFolder_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> layoutFiles_;
    std::map<std::string, std::shared_ptr<engine::LayoutDocument>> layouts_;
    std::vector<std::string> problems_;
    std::size_t sheets_ = 0;
    std::size_t propertyLists_ = 0;
};

#pragma once
// A layout file parsed and checked against the format of README.md, before any node exists: the node
// descs (type, path, checked properties), the named animations and the timeline tracks. The loader
// builds nodes from it, Timeline plays its animations and the resource checker reads its references.
// Every problem is an error naming the file and the node path; a document with errors is not used.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LayoutNodeType {
    Node,
    Sprite,
    Image,
    Button,
    Text,
    BitmapText,
    AtlasText,
    Panel,
    ListView,
    ScrollView,
    LoadingBar,
    Particle
};

struct LayoutNodeDesc {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string path;  // "root/Node_1/btnOk", for messages
    std::string name;
    nlohmann::json props;  // checked: every key known, every value of its shape
    std::vector<LayoutNodeDesc> children;
};

struct LayoutAnimation {
    int start = 0;
    int end = 0;
};

struct LayoutKeyFrame {
    int frame = 0;
    nlohmann::json value;
};

struct LayoutTrack {
    std::string node;  // path of names below the root ("" is the root)
    std::string property;
    std::vector<LayoutKeyFrame> keys;  // sorted by frame
};

// A picture, font or particle file a layout refers to (for the checker).
struct LayoutReference {
    enum class Kind { Frame, File, Font, BitmapFont, Particle, Sheet };
    Kind kind;
    std::string name;
    std::string nodePath;
};

class LayoutDocument {
public:
    static constexpr int kFramesPerSecond = 60;

    // Null when the text does not parse or breaks the format; `errors` gets every problem found.
    [[nodiscard]] static std::optional<LayoutDocument> parse(std::string_view text, std::string_view fileName,
                                                             std::vector<std::string>& errors);

    [[nodiscard]] const std::string& getFileName() const { return fileName_; }
    [[nodiscard]] const LayoutNodeDesc& getRoot() const { return root_; }
    [[nodiscard]] const std::vector<std::string>& getSheets() const { return sheets_; }
    [[nodiscard]] const std::map<std::string, LayoutAnimation, std::less<>>& getAnimations() const {
        return animations_;
    }
    [[nodiscard]] const std::vector<LayoutTrack>& getTracks() const { return tracks_; }
    [[nodiscard]] std::vector<LayoutReference> references() const;
    // True when a node path ("a/b") exists from the root, or, for a bare name, anywhere in the tree.
    [[nodiscard]] bool hasNode(std::string_view nameOrPath) const;

private:
    std::string fileName_;
    LayoutNodeDesc root_;
    std::vector<std::string> sheets_;
    std::map<std::string, LayoutAnimation, std::less<>> animations_;
    std::vector<LayoutTrack> tracks_;
};

}  // namespace engine

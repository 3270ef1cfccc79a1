#include "engine/io/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlistNesting.h"

namespace engine::plist {
namespace {

constexpr const char* kTag = "PropertyList";
// Deeper trees than this are not ours; refusing them before libplist sees them keeps its recursion
// (and ours) off the end of the stack.
constexpr int kMaxDepth = 256;

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Texts that libplist hands out are ours to free.
struct MallocDeleter {
    void operator()(char* text) const { std::free(text); }
};
using CString = std::unique_ptr<char, MallocDeleter>;

struct XmlDeleter {
    void operator()(char* xml) const { plist_to_xml_free(xml); }
};

// Reading: libplist nodes to DataValues. `where` is the key path for log lines.
class Reader {
public:
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    DataValue value(plist_t node, const std::string& where) {
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                std::uint8_t flag = 0;
                plist_get_bool_val(node, &flag);
                return flag != 0;
            }
            case PLIST_UINT: {
                // libplist keeps negative integers as their two's complement.
                std::uint64_t bits = 0;
                plist_get_uint_val(node, &bits);
                return static_cast<std::int64_t>(bits);
            }
            case PLIST_REAL: {
                double real = 0.0;
                plist_get_real_val(node, &real);
                return real;
            }
            case PLIST_STRING: {
                // Not plist_get_string_val: it asserts (aborts) on a damaged string holding a NUL byte.
                // We keep what a C string would: the text before the first NUL.
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                return text ? std::string(text, strnlen(text, length)) : std::string();
            }
            case PLIST_DICT:
                return map(node, where);
            case PLIST_ARRAY:
                return list(node, where);
            default:
                Log::warning(kTag, "%s: %s has a type we do not read; left out", fileName_.c_str(), where.c_str());
                return {};
        }
    }

    DataMap map(plist_t node, const std::string& where) {
        DataMap out;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &rawKey, &item);
            const CString ownedKey(rawKey);
            if (!item) break;
            const std::string key = rawKey ? rawKey : "";
            DataValue child = value(item, where + "/" + key);
            if (!child.isNull()) out.set(key, std::move(child));
        }
        std::free(iterator);
        return out;
    }

    DataList list(plist_t node, const std::string& where) {
        DataList out;
        const std::uint32_t count = plist_array_get_size(node);
        out.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            DataValue child = value(plist_array_get_item(node, index), where + "/" + std::to_string(index));
            if (!child.isNull()) out.push_back(std::move(child));
        }
        return out;
    }

private:
    std::string fileName_;
};

// Writing: DataValues to libplist nodes. Null has no property-list form and is left out.
plist_t toNode(const DataValue& value) {
    switch (value.type()) {
        case DataType::Int:
            return plist_new_uint(static_cast<std::uint64_t>(value.asInt64()));
        case DataType::Float:
            return plist_new_real(value.asFloat());
        case DataType::Bool:
            return plist_new_bool(value.asBool() ? 1 : 0);
        case DataType::String:
            return plist_new_string(value.asString().c_str());
        case DataType::Map: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.asMap()) {
                if (plist_t child = toNode(item)) plist_dict_set_item(dict, key.c_str(), child);
            }
            return dict;
        }
        case DataType::List: {
            plist_t array = plist_new_array();
            for (const DataValue& item : value.asList()) {
                if (plist_t child = toNode(item)) plist_array_append_item(array, child);
            }
            return array;
        }
        case DataType::Null:
            break;
    }
    return nullptr;
}

// libplist asserts (aborts the game) when a key in a damaged binary file holds a NUL character; its
// XML reader never makes such keys, so binary input is read through its XML form.
Node parseRoot(std::string_view bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    if (!plist_is_binary(bytes.data(), length)) {
        plist_from_xml(bytes.data(), length, &root);
        return Node(root);
    }
    plist_from_bin(bytes.data(), length, &root);
    const Node binary(root);
    if (!binary) return nullptr;
    char* xml = nullptr;
    std::uint32_t xmlLength = 0;
    plist_to_xml(binary.get(), &xml, &xmlLength);
    const std::unique_ptr<char, XmlDeleter> owned(xml);
    root = nullptr;
    if (xml) plist_from_xml(xml, xmlLength, &root);
    return Node(root);
}

}  // namespace

DataMap parse(std::string_view bytes, std::string_view nameForLog) {
    const std::string name(nameForLog);
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        Log::error(kTag, "%s is damaged (%zu bytes); read as empty", name.c_str(), bytes.size());
        return {};
    }
    if (!nestsWithin(bytes, kMaxDepth)) {
        Log::error(kTag, "%s nests deeper than %d levels; read as empty", name.c_str(), kMaxDepth);
        return {};
    }
    const Node root = parseRoot(bytes);
    if (!root) {
        Log::error(kTag, "%s is damaged; read as empty", name.c_str());
        return {};
    }
    if (plist_get_node_type(root.get()) != PLIST_DICT) {
        Log::error(kTag, "%s does not hold a dictionary; read as empty", name.c_str());
        return {};
    }
    return Reader(name).map(root.get(), "");
}

std::string toXml(const DataMap& root) {
    const Node node(toNode(DataValue(root)));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    const std::unique_ptr<char, XmlDeleter> owned(xml);
    return xml ? std::string(xml, length) : std::string();
}

DataMap readFile(const std::filesystem::path& path) {
    FileSystem& files = FileSystem::instance();
    if (!files.fileExists(path)) return {};
    const auto bytes = files.readFile(path);
    return bytes ? parse(*bytes, path.string()) : DataMap();
}

DataMap readResource(std::string_view name) {
    const auto path = FileSystem::instance().resolveResource(name);
    if (!path) {
        Log::warning(kTag, "no resource \"%.*s\"; read as empty", static_cast<int>(name.size()), name.data());
        return {};
    }
    return readFile(*path);
}

bool writeFile(const DataMap& root, const std::filesystem::path& path) {
    const std::string xml = toXml(root);
    if (xml.empty()) {
        Log::error(kTag, "cannot encode %s", path.c_str());
        return false;
    }
    return FileSystem::instance().writeFileAtomically(path, xml);
}

}  // namespace engine::plist

#pragma once
// The dynamic value that property lists, the settings data and the save files are made of.
// Values are plain values: a change to a copy never shows in another. Maps and lists share their
// storage between copies until one changes (CopyOnWrite), so copying a long save file is cheap.
// Access is checked: reading a missing key or index gives a null value, and the as*() conversions
// never throw.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/CopyOnWrite.h"

namespace engine {

class DataValue;

enum class DataType { Null, Int, Float, Bool, String, Map, List };

// String-keyed map, iterated in key order.
class DataMap {
public:
    using Storage = std::map<std::string, DataValue, std::less<>>;

    DataMap() = default;
    DataMap(std::initializer_list<std::pair<const std::string, DataValue>> items);

    // A missing key reads as null.
    [[nodiscard]] const DataValue& get(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;
    // Inserts a null value when the key is missing.
    DataValue& operator[](std::string_view key);
    void set(std::string_view key, DataValue value);
    bool erase(std::string_view key);
    void clear() { items_ = {}; }

    [[nodiscard]] std::size_t size() const { return items_.read().size(); }
    [[nodiscard]] bool empty() const { return items_.read().empty(); }
    auto begin() const { return items_.read().begin(); }
    auto end() const { return items_.read().end(); }
    auto begin() { return items_.handOut().begin(); }
    auto end() { return items_.handOut().end(); }

    bool operator==(const DataMap&) const;

private:
    CopyOnWrite<Storage> items_;
};

class DataList {
public:
    using Storage = std::vector<DataValue>;

    DataList() = default;
    DataList(std::initializer_list<DataValue> items);

    // An index out of range reads as null.
    [[nodiscard]] const DataValue& at(std::size_t index) const;
    // Unchecked mutable access; the caller has checked the index against size().
    DataValue& operator[](std::size_t index);
    void push_back(DataValue value);
    void insert(std::size_t index, DataValue value);
    void erase(std::size_t index);
    void clear();
    void reserve(std::size_t n);

    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;
    auto begin() const { return items_.read().begin(); }
    auto end() const { return items_.read().end(); }
    auto begin() { return items_.handOut().begin(); }
    auto end() { return items_.handOut().end(); }

    bool operator==(const DataList&) const;

private:
    CopyOnWrite<Storage> items_;
};

class DataValue {
public:
    DataValue() = default;
    DataValue(std::nullptr_t) {}
    DataValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    DataValue(std::int64_t v) : value_(v) {}
    DataValue(double v) : value_(v) {}
    DataValue(float v) : value_(static_cast<double>(v)) {}
    DataValue(bool v) : value_(v) {}
    DataValue(const char* v) : value_(std::string(v)) {}
    DataValue(std::string v) : value_(std::move(v)) {}
    DataValue(std::string_view v) : value_(std::string(v)) {}
    DataValue(DataMap v) : value_(std::move(v)) {}
    DataValue(DataList v) : value_(std::move(v)) {}

    [[nodiscard]] DataType type() const { return static_cast<DataType>(value_.index()); }
    [[nodiscard]] bool isNull() const { return type() == DataType::Null; }
    [[nodiscard]] bool isInt() const { return type() == DataType::Int; }
    [[nodiscard]] bool isFloat() const { return type() == DataType::Float; }
    [[nodiscard]] bool isNumber() const { return isInt() || isFloat(); }
    [[nodiscard]] bool isBool() const { return type() == DataType::Bool; }
    [[nodiscard]] bool isString() const { return type() == DataType::String; }
    [[nodiscard]] bool isMap() const { return type() == DataType::Map; }
    [[nodiscard]] bool isList() const { return type() == DataType::List; }

    // Conversions. Strings convert like C's atoi/atof (leading decimal text; no digits give 0);
    // bools give 0/1; maps, lists and null give 0.
    [[nodiscard]] int asInt() const;
    [[nodiscard]] std::int64_t asInt64() const;
    [[nodiscard]] double asFloat() const;
    // Numbers are true when non-zero; strings are false only when "", "0" or "false".
    [[nodiscard]] bool asBool() const;
    // Ints as decimal text, floats in the shortest form that reads back the same, bools "true"/"false",
    // null, maps and lists as "".
    [[nodiscard]] std::string asString() const;
    // A value that is not a map (or list) reads as an empty one.
    [[nodiscard]] const DataMap& asMap() const;
    [[nodiscard]] const DataList& asList() const;
    // Mutable access: turns the value into an empty map (or list) first when it is not one.
    DataMap& map();
    DataList& list();

    // Shorthands for the map and list cases: get(key) on a non-map, or at(i) on a non-list, is null.
    [[nodiscard]] const DataValue& get(std::string_view key) const { return asMap().get(key); }
    [[nodiscard]] const DataValue& at(std::size_t index) const { return asList().at(index); }

    bool operator==(const DataValue&) const = default;

    static const DataValue& null();

private:
    std::variant<std::monostate, std::int64_t, double, bool, std::string, DataMap, DataList> value_;
};

// Name of a type, for log lines.
[[nodiscard]] const char* dataTypeName(DataType type);

}  // namespace engine

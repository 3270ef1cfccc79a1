/*
 * Pins down how DataValue, DataMap and DataList behave: conversion between types, reading what is
 * absent, copying, editing and equality. Reads through get, at and the as... methods are lenient
 * and answer with null, zero or an empty container when the value does not fit. Writes through map
 * and list instead change the value's type to the container asked for. The conversions run from
 * one table; the other tests build small trees and check them after each kind of access.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/base/DataValue.h"

namespace engine {
namespace {

// One input with the result expected from each conversion; the label names the row when a check
// fails.
struct ConversionCase {
    const char* label;
    DataValue value;
    int asInt;
    std::int64_t asInt64;
    double asFloat;
    bool asBool;
    std::string asString;
};

// Conversions do not fail, they fall back. Numbers outside the int range stop at INT_MAX or
// INT_MIN, and fractions are cut toward zero, so -2.9 gives -2. Text is read up to the first
// character that does not fit: "1e3" is 1 as an integer but 1000 as a float. As a bool, text is
// false when it is empty, "0" or "false", so "abc" is true although its number is 0. Containers
// convert to zero, false and empty text.
const ConversionCase kConversions[] = {
    {"null", DataValue(), 0, 0, 0.0, false, ""},
    {"int", 42, 42, 42, 42.0, true, "42"},
    {"negative int", -7, -7, -7, -7.0, true, "-7"},
    {"zero", 0, 0, 0, 0.0, false, "0"},
    {"int64 beyond int", std::int64_t{5000000000}, INT_MAX, 5000000000, 5e9, true, "5000000000"},
    {"int64 below int", std::int64_t{-5000000000}, INT_MIN, -5000000000, -5e9, true, "-5000000000"},
    {"float", 2.5, 2, 2, 2.5, true, "2.5"},
    {"negative float truncates", -2.9, -2, -2, -2.9, true, "-2.9"},
    {"shortest float text", 0.1, 0, 0, 0.1, true, "0.1"},
    {"whole float", 3.0, 3, 3, 3.0, true, "3"},
    {"huge float saturates", 1e300, INT_MAX, INT64_MAX, 1e300, true, "1e+300"},
    {"true", true, 1, 1, 1.0, true, "true"},
    {"false", false, 0, 0, 0.0, false, "false"},
    {"decimal text", "123", 123, 123, 123.0, true, "123"},
    {"space, sign and tail", "  -45xyz", -45, -45, -45.0, true, "  -45xyz"},
    {"plus sign", "+8", 8, 8, 8.0, true, "+8"},
    {"no digits", "abc", 0, 0, 0.0, true, "abc"},
    {"empty text", "", 0, 0, 0.0, false, ""},
    {"text zero", "0", 0, 0, 0.0, false, "0"},
    {"text false", "false", 0, 0, 0.0, false, "false"},
    {"text true", "true", 0, 0, 0.0, true, "true"},
    {"fraction text", "3.75", 3, 3, 3.75, true, "3.75"},
    {"exponent text", "1e3", 1, 1, 1000.0, true, "1e3"},
    {"text beyond int", "99999999999", INT_MAX, 99999999999, 99999999999.0, true, "99999999999"},
    {"text beyond int64", "-99999999999999999999", INT_MIN, INT64_MIN, -1e20, true, "-99999999999999999999"},
    {"full-width digits are not digits", "１２", 0, 0, 0.0, true, "１２"},
    {"map", DataMap{{"a", 1}}, 0, 0, 0.0, false, ""},
    {"list", DataList{1, 2}, 0, 0, 0.0, false, ""},
};

TEST(DataValueTest, ConversionsTable) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asInt64(), c.asInt64);
        EXPECT_DOUBLE_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(DataValueTest, TypesFollowTheConstructor) {
    // Each value is built by implicit conversion. The "text" row matters most: a char pointer
    // converts to bool by a built-in conversion, which would win over std::string if no
    // constructor took the pointer itself.
    const std::pair<DataValue, DataType> cases[] = {
        {DataValue(), DataType::Null},
        {DataValue(nullptr), DataType::Null},
        {1, DataType::Int},
        {std::int64_t{1}, DataType::Int},
        {1.5, DataType::Float},
        {1.5f, DataType::Float},
        {true, DataType::Bool},
        {"text", DataType::String},
        {std::string("s"), DataType::String},
        {std::string_view("v"), DataType::String},
        {DataMap{}, DataType::Map},
        {DataList{}, DataType::List},
    };
    for (const auto& [value, type] : cases) {
        SCOPED_TRACE(dataTypeName(type));
        EXPECT_EQ(value.type(), type);
    }
    // Goes by the stored type, not by whether a conversion would succeed: the text "1" is no
    // number.
    EXPECT_TRUE(DataValue(1).isNumber());
    EXPECT_TRUE(DataValue(1.0).isNumber());
    EXPECT_FALSE(DataValue("1").isNumber());
}

TEST(DataValueTest, MissingKeysAndIndicesReadAsNull) {
    const DataValue tree = DataMap{{"list", DataList{1, "two"}}, {"map", DataMap{{"k", 3}}}};
    EXPECT_TRUE(tree.get("absent").isNull());
    EXPECT_TRUE(tree.get("list").at(2).isNull());
    EXPECT_EQ(tree.get("list").at(1).asString(), "two");
    EXPECT_EQ(tree.get("map").get("k").asInt(), 3);
    // Reaching through the wrong kind of value gives null and empty containers, never a crash.
    EXPECT_TRUE(tree.get("list").get("k").isNull());
    // The map has one entry, but a position does not reach into a map.
    EXPECT_TRUE(tree.get("map").at(0).isNull());
    EXPECT_TRUE(DataValue(5).asMap().empty());
    EXPECT_TRUE(DataValue("x").asList().empty());
    EXPECT_FALSE(tree.asMap().contains("absent"));
}

TEST(DataValueTest, CopiesAreDeep) {
    DataValue original = DataMap{{"inner", DataMap{{"list", DataList{1, 2}}}}};
    DataValue copy = original;
    // Writes at two depths, inside the inner list and beside it, so a copy that shares any level
    // would change original too.
    copy.map()["inner"].map()["list"].list().push_back(3);
    copy.map()["inner"].map().set("added", true);
    EXPECT_EQ(original.get("inner").get("list").asList().size(), 2u);
    EXPECT_FALSE(original.get("inner").asMap().contains("added"));
    EXPECT_NE(original, copy);
    copy = original;
    EXPECT_EQ(original, copy);
}

TEST(DataValueTest, MutableAccessTurnsOtherValuesIntoContainers) {
    DataValue value = 7;
    // The 7 is dropped and an empty map takes its place before the key is added.
    value.map()["k"] = "v";
    EXPECT_TRUE(value.isMap());
    EXPECT_EQ(value.get("k").asString(), "v");
    // The same happens again: the map with "k" is lost and the list starts empty, which gives the
    // size of 1 below.
    value.list().push_back(1);
    EXPECT_TRUE(value.isList());
    EXPECT_EQ(value.asList().size(), 1u);
}

TEST(DataValueTest, MapKeepsKeysInOrderAndErases) {
    DataMap map{{"b", 2}, {"a", 1}};
    map["c"];  // operator[] inserts null
    EXPECT_TRUE(map.contains("c"));
    EXPECT_TRUE(map.get("c").isNull());
    std::string keys;
    for (const auto& [key, value] : map) keys += key;
    // Inserted as b, a, c but visited in key order.
    EXPECT_EQ(keys, "abc");
    EXPECT_TRUE(map.erase("a"));
    // The result tells whether the key was there, so the second call returns false.
    EXPECT_FALSE(map.erase("a"));
    map.set("b", "replaced");
    EXPECT_EQ(map.get("b").asString(), "replaced");
    // Only b and c are left: set replaced the value of b and added no second entry.
    EXPECT_EQ(map.size(), 2u);
}

TEST(DataValueTest, ListEditsStayInRange) {
    DataList list{1, 2, 3};
    list.insert(1, "x");
    list.insert(99, "end");  // past the end appends
    list.erase(99);          // out of range is ignored
    list.erase(0);
    // The edits give 1 x 2 3, then 1 x 2 3 end, no change for the second 99, and finally x 2 3
    // end.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(0).asString(), "x");
    EXPECT_EQ(list.at(3).asString(), "end");
    list[1] = 20;
    EXPECT_EQ(list.at(1).asInt(), 20);
    EXPECT_EQ(list, (DataList{"x", 20, 3, "end"}));
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(DataValueTest, EqualityComparesTypeAndValue) {
    // Both integer widths are stored as the one type Int, so they compare equal; 1 and 1.0 differ
    // because their types do.
    EXPECT_EQ(DataValue(1), DataValue(std::int64_t{1}));
    EXPECT_NE(DataValue(1), DataValue(1.0));
    EXPECT_NE(DataValue(1), DataValue(true));
    EXPECT_NE(DataValue("1"), DataValue(1));
    EXPECT_EQ(DataValue(DataMap{{"a", DataList{1}}}), DataValue(DataMap{{"a", DataList{1}}}));
}

TEST(DataValueTest, TypeNames) {
    const std::pair<DataType, const char*> names[] = {
        {DataType::Null, "null"},     {DataType::Int, "int"}, {DataType::Float, "float"}, {DataType::Bool, "bool"},
        {DataType::String, "string"}, {DataType::Map, "map"}, {DataType::List, "list"},
    };
    // Compares the characters; EXPECT_EQ would compare the two pointers.
    for (const auto& [type, name] : names) EXPECT_STREQ(dataTypeName(type), name);
}

}  // namespace
}  // namespace engine

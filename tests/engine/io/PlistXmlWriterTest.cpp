/*
 * Checks the XML property list writer from two sides: its text is compared with what libplist
 * writes for the same tree, and its output is parsed again and compared with the values that went
 * in. libplistNode turns a tree into libplist nodes and libplistXml serialises them, while xmlOf
 * gives the engine's text for the same input. The loss cases also check the flag that reports a
 * value left out. The RememberedFileTest cases go through real files in a temporary folder, where
 * a read must follow the bytes now on disk and not an earlier result.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/io/FileSystem.h"
#include "engine/io/PlistXmlWriter.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

// libplist's own writer, the reference for the dialect.
plist_t libplistNode(const DataValue& value) {
    switch (value.type()) {
        case DataType::Int:
            // The cast keeps the 64 bits of a negative number, so INT64_MIN goes in as 2^63.
            return plist_new_uint(static_cast<std::uint64_t>(value.asInt64()));
        case DataType::Float:
            return plist_new_real(value.asFloat());
        case DataType::Bool:
            return plist_new_bool(value.asBool() ? 1 : 0);
        case DataType::String:
            return plist_new_string(value.asString().c_str());
        case DataType::Map: {
            plist_t dict = plist_new_dict();
            // The dictionary takes ownership of each child, as the array does below, so freeing
            // the root frees the whole tree. Children go in by the map's iteration order, and the
            // text comparison depends on that order.
            for (const auto& [key, item] : value.asMap()) plist_dict_set_item(dict, key.c_str(), libplistNode(item));
            return dict;
        }
        case DataType::List: {
            plist_t array = plist_new_array();
            for (const DataValue& item : value.asList()) plist_array_append_item(array, libplistNode(item));
            return array;
        }
        case DataType::Null:
            break;
    }
    // Null has no node here. The tree of the comparison test holds none, so libplist is handed a
    // real node for each child.
    return nullptr;
}

std::string libplistXml(const DataMap& root) {
    plist_t node = libplistNode(DataValue(root));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    // Copied by length before libplist's buffer is released. The buffer and the node tree are
    // separate allocations, and each needs its own free.
    std::string out(xml, length);
    plist_to_xml_free(xml);
    plist_free(node);
    return out;
}

std::string xmlOf(const DataMap& root) { return plist::writeXml(root).xml; }

// Everything but reals (libplist prints those with 17 digits; we print the shortest exact form).
TEST(PlistXmlWriterTest, WritesTheSameTextAsLibplist) {
    const DataMap tree{
        {"名前", "みなみ"},
        {"marks", "a & b < c > d \"q\" 's'"},
        {"lines", "一行目\n\t二行目"},
        {"count", 42},
        {"negative", std::int64_t{INT64_MIN}},
        {"on", true},
        {"off", false},
        {"empty", ""},
        {"emptyMap", DataMap{}},
        {"emptyList", DataList{}},
        {"log", DataList{DataMap{{"message", "おはよう%s"}, {"talkTag", 1}},
                         DataMap{{"nested", DataMap{{"deeper", DataList{DataList{1, "x"}, DataMap{}}}}}}}},
    };
    EXPECT_EQ(xmlOf(tree), libplistXml(tree));
}

TEST(PlistXmlWriterTest, LibplistReadsBackEveryTextExactly) {
    struct TextCase {
        const char* label;
        std::string text;
        const char* written;  // must appear in the file
    };
    // The control character text is split into several literals because a hex escape takes in all
    // hex digits that follow: the "e" of "esc" and the "c" of "cr" would otherwise become part of
    // the escape before them.
    const TextCase cases[] = {
        {"markup", "<a href=\"x\">&amp;</a>", "&lt;a href=\"x\"&gt;&amp;amp;&lt;/a&gt;"},
        {"japanese", "今日は何をするの？🌸", "今日は何をするの？🌸"},
        {"control characters",
         std::string("bell\x07"
                     "esc\x1b"
                     "cr\r"),
         "bell&#x07;esc&#x1B;cr&#x0D;"},
        {"tab and newline stay", "a\tb\nc", "a\tb\nc"},
        {"spaces kept", "  both ends  ", "<string>  both ends  </string>"},
        {"cdata end", "]]>", "]]&gt;"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The text serves as key and as value, so comparing the parsed tree covers the escaping in
        // both places.
        const DataMap tree{{c.text, c.text}};
        const std::string xml = xmlOf(tree);
        EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
        EXPECT_EQ(plist::parse(xml, "memory"), tree);
    }
}

TEST(PlistXmlWriterTest, RealsReadBackBitForBit) {
    const double cases[] = {0.1, 1.0 / 3.0, 5e-324,        DBL_MAX,  -DBL_MIN, -0.0,
                            3.0, 1e21,      123456789.125, INFINITY, -INFINITY};
    for (const double value : cases) {
        SCOPED_TRACE(value);
        const DataValue back = plist::parse(xmlOf(DataMap{{"r", value}}), "memory").get("r");
        // A value such as 3.0 must come back as a float and not as an integer. The assertion also
        // guards the asFloat() call below it.
        ASSERT_TRUE(back.isFloat());
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.asFloat()), std::bit_cast<std::uint64_t>(value));
    }
    EXPECT_NE(xmlOf(DataMap{{"r", 0.1}}).find("<real>0.1</real>"), std::string::npos);
    EXPECT_NE(xmlOf(DataMap{{"r", INFINITY}}).find("<real>+infinity</real>"), std::string::npos);
    // NaN stays out of the loop above: it only has to come back as some NaN, whatever its exact
    // bits.
    EXPECT_TRUE(std::isnan(plist::parse(xmlOf(DataMap{{"r", NAN}}), "memory").get("r").asFloat()));
}

// What a C string or the file cannot hold is left out, and the writer says so.
TEST(PlistXmlWriterTest, SaysWhenTheFileCannotHoldEverything) {
    using namespace std::string_literals;
    struct LossCase {
        const char* label;
        DataMap tree;
        DataMap readBack;
        bool keepsEverything;
    };
    // The s suffix in the last case keeps the bytes behind the NUL in the string; a plain literal
    // converted from a pointer would already end at "ab", and nothing would be lost in writing. A
    // null inside a list closes up, so 2 moves from index 2 to index 1.
    const LossCase cases[] = {
        {"plain", DataMap{{"a", DataList{1, "b"}}}, DataMap{{"a", DataList{1, "b"}}}, true},
        {"null value", DataMap{{"a", 1}, {"gone", DataValue()}}, DataMap{{"a", 1}}, false},
        {"null in a list", DataMap{{"a", DataList{1, DataValue(), 2}}}, DataMap{{"a", DataList{1, 2}}}, false},
        {"only nulls", DataMap{{"m", DataMap{{"x", DataValue()}}}}, DataMap{{"m", DataMap{}}}, false},
        {"nul byte", DataMap{{"s", "ab\0cd"s}}, DataMap{{"s", "ab"}}, false},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.label);
        const plist::XmlText text = plist::writeXml(c.tree);
        EXPECT_EQ(text.keepsEverything, c.keepsEverything);
        EXPECT_EQ(plist::parse(text.xml, "memory"), c.readBack);
    }
}

// A long file is remembered parsed; the memory must never outlive a change of the bytes.
class RememberedFileTest : public ::testing::Test {
protected:
    // Must stay large enough for the file to count as long, or these tests would pass without
    // touching the remembered result.
    static constexpr int kLongLog = 2000;

    static DataMap longLog(const char* mark) {
        DataList lines;
        for (int i = 0; i < kLongLog; ++i) lines.push_back(DataMap{{"message", "行" + std::to_string(i)}});
        // The mark is the last entry, so logs marked "A" and "B" differ in one byte and give files
        // of equal size. A check of the size alone could not tell them apart.
        lines.push_back(mark);
        return DataMap{{"saveLimeLog", std::move(lines)}};
    }

    test::TempFolder temp;
};

TEST_F(RememberedFileTest, ABytewiseChangeOfTheSameSizeIsReadAgain) {
    const auto file = temp / "log.plist";
    ASSERT_TRUE(plist::writeFile(longLog("A"), file));
    EXPECT_EQ(plist::readFile(file), longLog("A"));
    // Goes past plist::writeFile to change the bytes, so the property list code is not told of the
    // new content through its own write.
    ASSERT_TRUE(FileSystem::instance().writeFileAtomically(file, plist::toXml(longLog("B"))));
    EXPECT_EQ(plist::readFile(file), longLog("B"));
}

TEST_F(RememberedFileTest, AWrittenNullIsNotReadBackFromMemory) {
    const auto file = temp / "log.plist";
    DataMap withNull = longLog("A");
    withNull.set("gone", DataValue());
    ASSERT_TRUE(plist::writeFile(withNull, file));
    // The tree handed to writeFile still has the "gone" key, but the file does not. The read must
    // give what the file holds.
    EXPECT_EQ(plist::readFile(file), longLog("A"));
}

TEST_F(RememberedFileTest, ADamagedFileLogsAtEveryRead) {
    const std::string xml = plist::toXml(longLog("A"));
    const auto file = temp.write("cut.plist", xml.substr(0, xml.size() / 2));
    for (int read = 0; read < 2; ++read) {
        // A fresh capture for each read, so the line logged by the first cannot satisfy the check
        // on the second.
        test::LogCapture log;
        EXPECT_TRUE(plist::readFile(file).empty());
        EXPECT_TRUE(log.has(LogLevel::Error, {file.string()})) << log.dump();
    }
}

}  // namespace
}  // namespace engine

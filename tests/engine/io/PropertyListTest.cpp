/*
 * Checks how property lists are read from XML and binary and written back, both in memory and
 * through files. The helpers make the input: sampleTree gives a varied tree, binarySample lets
 * libplist encode one, and binaryList assembles raw bytes for shapes that are easier to spell out
 * by hand, such as deep nesting or a cycle. Bad input has to give an empty map together with a log
 * line naming its source, since an empty map alone does not say whether anything went wrong. Tests
 * that change the shared FileSystem put its settings back afterwards.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>

#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "tests/SourceRoot.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A save-file-like tree: nested maps and lists, Japanese text, floats, bools, extreme integers.
DataMap sampleTree() {
    // The values are chosen to expose lossy conversions: INT64_MAX does not fit a double exactly,
    // 5e-324 is the smallest positive double, and 0.1 needs enough digits to come back as the same
    // number.
    return DataMap{
        {"name", "みなみ"},
        {"日本語のキー", "改行\nと\tタブ、<記号>&\"引用\"'"},
        {"intimacy", 42},
        {"negative", -17},
        {"largest", std::int64_t{INT64_MAX}},
        {"smallest", std::int64_t{INT64_MIN}},
        {"ratio", 0.1},
        {"tiny", 5e-324},
        {"whole", 3.0},
        {"minusZeroPointFive", -0.5},
        {"flagOn", true},
        {"flagOff", false},
        {"empty", ""},
        {"emptyMap", DataMap{}},
        {"emptyList", DataList{}},
        {"logs",
         DataList{
             DataMap{{"talkTag", 1}, {"text", "おはよう%s"}, {"choices", DataList{"はい", "いいえ"}}},
             DataMap{{"talkTag", 2}, {"nested", DataMap{{"deeper", DataList{DataList{1, 2.5, true}}}}}},
         }},
    };
}

// Builds a binary property list with libplist itself, as another tool would have written it.
std::string binarySample() {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "count", plist_new_uint(7));
    plist_dict_set_item(root, "ratio", plist_new_real(2.25));
    plist_dict_set_item(root, "on", plist_new_bool(1));
    plist_dict_set_item(root, "text", plist_new_string("バイナリ"));
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("a"));
    plist_t inner = plist_new_dict();
    // -3 goes in as 2^64 - 3. ReadsBinaryInput expects it back as -3, so the reader has to treat
    // the 64 bits as signed.
    plist_dict_set_item(inner, "k", plist_new_uint(static_cast<std::uint64_t>(-3)));
    plist_array_append_item(list, inner);
    plist_dict_set_item(root, "list", list);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The length is passed because binary data may contain NUL bytes, which would end a C string
    // early.
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    // Frees the nested list and dictionary too, since they belong to the root once they are added.
    plist_free(root);
    return out;
}

// A hand-made binary list: the objects in order (object 0 is the root), two-byte references.
std::string binaryList(const std::vector<std::string>& objects) {
    constexpr int kRefSize = 2, kOffsetSize = 4, kUnusedTrailerBytes = 6;
    const auto bigEndian = [](std::uint64_t value, int size) {
        std::string out;
        // Takes the highest byte first: with size 4, the value 22 becomes 00 00 00 16 in hex.
        for (int k = size - 1; k >= 0; --k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
        return out;
    };
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects) {
        // Offsets count from the start of the file, so the first object is at 8, just behind the
        // eight-byte header.
        offsets.push_back(out.size());
        out += object;
    }
    const std::size_t table = out.size();
    for (std::size_t offset : offsets) out += bigEndian(offset, kOffsetSize);
    // The trailer is 32 bytes: six unused, one each for the offset size and the reference size,
    // then three eight-byte numbers for the object count, the root's index and the position of the
    // offset table. The reader finds everything else from here, so the order and widths must stay
    // as they are.
    out += std::string(kUnusedTrailerBytes, '\0') + char(kOffsetSize) + char(kRefSize);
    out += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return out;
}

// High byte first, so ref(258) gives the bytes 01 02. The two bytes hold indexes up to 65535; a
// larger index keeps only its low 16 bits. The width must match kRefSize.
std::string ref(std::uint64_t index) { return {char(index >> 8), char(index & 0xFF)}; }

// {"a": [[[...]]]} with `depth` arrays, as binary.
std::string nestedBinary(int depth) {
    // D1 is a dictionary with one entry, followed by its key and value references; 51 is an ASCII
    // string of one character. The "a" is a literal of its own because it would otherwise be read
    // as a further hex digit. Depth must be at least 1, as the root refers to object 2.
    std::vector<std::string> objects{"\xD1" + ref(1) + ref(2),
                                     "\x51"
                                     "a"};
    for (int level = 0; level < depth; ++level) {
        // A1 is an array of one element, and the element is the object pushed next; A0 is the
        // empty array that ends the chain. For depth 3, objects 2 and 3 refer to 3 and 4, and
        // object 4 is empty.
        objects.push_back(level + 1 < depth ? "\xA1" + ref(objects.size() + 1) : std::string("\xA0"));
    }
    return binaryList(objects);
}

std::string nestedXml(int depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>";
    for (int level = 0; level < depth; ++level) xml += "<array>\n";
    for (int level = 0; level < depth; ++level) xml += "</array>";
    return xml + "</dict></plist>";
}

class PropertyListTest : public ::testing::Test {
protected:
    // The switch lives in the process-wide FileSystem, so a test that leaves it on, even by
    // failing early, would break the writes of those after it.
    void TearDown() override { FileSystem::instance().setFailWrites(false); }
    test::TempFolder temp;
};

TEST_F(PropertyListTest, XmlRoundTripKeepsEveryValueExactly) {
    const DataMap tree = sampleTree();
    EXPECT_EQ(plist::parse(plist::toXml(tree), "memory"), tree);
    const fs::path file = temp / "save.plist";
    ASSERT_TRUE(plist::writeFile(tree, file));
    EXPECT_EQ(plist::readFile(file), tree);
}

TEST_F(PropertyListTest, WritesReadableXml) {
    const std::string xml = plist::toXml(DataMap{{"a", 1}, {"b", "テキスト"}, {"c", true}});
    EXPECT_NE(xml.find("<?xml"), std::string::npos);
    EXPECT_NE(xml.find("<key>a</key>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>1</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<string>テキスト</string>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
}

TEST_F(PropertyListTest, NullValuesAreLeftOutOfTheFile) {
    const DataMap tree{{"kept", 1}, {"dropped", DataValue()}, {"list", DataList{1, DataValue(), 2}}};
    // The list closes up around its null, while the map loses the key altogether.
    EXPECT_EQ(plist::parse(plist::toXml(tree), "memory"), (DataMap{{"kept", 1}, {"list", DataList{1, 2}}}));
}

TEST_F(PropertyListTest, ReadsBinaryInput) {
    const DataMap expected{
        {"count", 7}, {"ratio", 2.25}, {"on", true}, {"text", "バイナリ"}, {"list", DataList{"a", DataMap{{"k", -3}}}},
    };
    EXPECT_EQ(plist::parse(binarySample(), "memory"), expected);
    // The same bytes through a file: the format must be recognised from the content, as the file
    // name and the call are the same as for XML.
    EXPECT_EQ(plist::readFile(temp.write("bin.plist", binarySample())), expected);
}

TEST_F(PropertyListTest, ReadsHandWrittenXml) {
    // Indented as a person would write it, so the whitespace between elements must not turn into
    // values. The self-closed string at the end reads as an empty string, and its key stays.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>volume</key><real>0.75</real>
  <key>count</key><integer>-12</integer>
  <key>hello</key><string>こんにちは &amp; さようなら</string>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><dict><key>x</key><string/></dict></array>
</dict></plist>)";
    const DataMap expected{
        {"volume", 0.75},
        {"count", -12},
        {"hello", "こんにちは & さようなら"},
        {"off", false},
        {"list", DataList{1, DataMap{{"x", ""}}}},
    };
    EXPECT_EQ(plist::parse(xml, "memory"), expected);
}

TEST_F(PropertyListTest, MissingFileIsEmptyAndQuiet) {
    test::LogCapture log;
    EXPECT_TRUE(plist::readFile(temp / "absent.plist").empty());
    // A missing file is an ordinary state, such as a first start, and must not log. An existing
    // file of zero bytes counts as damaged in the next test.
    EXPECT_TRUE(log.lines().empty()) << log.dump();
}

TEST_F(PropertyListTest, DamagedFilesReadAsEmptyAndNameTheFile) {
    const std::string xml = plist::toXml(sampleTree());
    const std::string binary = binarySample();
    // Cutting eight bytes off the binary removes the last trailer field, the position of the
    // offset table, while the objects themselves are still complete. The last case is well-formed
    // XML, but its root is an array and cannot become a map.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", "this is not a property list"},
        {"truncated xml", xml.substr(0, xml.size() / 2)},
        {"truncated binary", binary.substr(0, binary.size() / 2)},
        {"binary without its trailer", binary.substr(0, binary.size() - 8)},
        {"binary magic and junk", "bplist00\xff\xff\xff\xff\x01\x02\x03"},
        {"zero bytes", std::string(64, '\0')},
        {"not a dictionary",
         R"(<?xml version="1.0"?><plist version="1.0"><array><integer>1</integer></array></plist>)"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        const fs::path file = temp.write(std::string("bad-") + label + ".plist", bytes);
        test::LogCapture log;
        EXPECT_TRUE(plist::readFile(file).empty());
        EXPECT_TRUE(log.has(LogLevel::Error, {file.string()})) << log.dump();
    }
}

// A save cut off anywhere must never read as a shorter, valid save: the game would write it back.
TEST_F(PropertyListTest, TruncatedFilesNeverReadAsPartialData) {
    const DataMap tree = sampleTree();
    for (const std::string& whole : {plist::toXml(tree), binarySample()}) {
        // Each format is measured against its own complete parse, because the binary sample holds
        // a different tree from the XML one.
        const DataMap full = plist::parse(whole, "whole");
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // Renewed for each length, so every cut that reads as empty must log its own error.
            test::LogCapture log;
            const DataMap read = plist::parse(std::string_view(whole).substr(0, length), "cut.plist");
            // Only the closing </plist> line may be missing, and then every value is there.
            if (!read.empty()) {
                // Asserts rather than expects, so a failure stops at the first bad length and does
                // not repeat for all the lengths after it.
                ASSERT_EQ(read, full) << "cut at " << length;
            } else {
                ASSERT_TRUE(log.has(LogLevel::Error, {"cut.plist"})) << "cut at " << length;
            }
        }
    }
}

// libplist aborts when asked for such a string the usual way; we keep the text before the NUL.
TEST_F(PropertyListTest, StringWithANulByteIsCutThere) {
    using namespace std::string_literals;
    // The s suffix applies to the joined literals and keeps their full length. Without it the text
    // would end at the first NUL, in the middle of the document. Plain text and CDATA are both
    // tried.
    const std::string plain =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>ab\0cd</string>"
        "<key>cdata</key><string><![CDATA[x\0y]]></string></dict></plist>"s;
    EXPECT_EQ(plist::parse(plain, "nul.plist"), (DataMap{{"name", "ab"}, {"cdata", "x"}}));
}

// libplist recurses per level; a crafted file deep enough would take the game down with it.
TEST_F(PropertyListTest, TooDeepNestingReadsAsEmptyAndLogs) {
    // The limit lies somewhere between the first two depths; the test does not fix its exact
    // value. The third is far beyond it and shows that the refusal comes before any recursion
    // could exhaust the stack.
    constexpr int kFine = 200, kTooDeep = 300, kHuge = 200000;
    EXPECT_EQ(plist::parse(nestedXml(kFine), "x").size(), 1u);
    EXPECT_EQ(plist::parse(nestedBinary(kFine), "b").size(), 1u);
    // Compares the whole tree at a small depth, which proves that nestedBinary builds what it
    // claims. The checks above look only at the number of root keys.
    EXPECT_EQ(plist::parse(nestedBinary(3), "b"), (DataMap{{"a", DataList{DataList{DataList{}}}}}));
    for (const auto& [label, bytes] : {std::pair{"xml", nestedXml(kTooDeep)},
                                       {"binary", nestedBinary(kTooDeep)},
                                       {"huge xml", nestedXml(kHuge)},
                                       {"huge binary", nestedBinary(kHuge)}}) {
        SCOPED_TRACE(label);
        test::LogCapture log;
        EXPECT_TRUE(plist::parse(bytes, "deep.plist").empty());
        EXPECT_TRUE(log.has(LogLevel::Error, {"deep.plist", "deeper"})) << log.dump();
    }
}

TEST_F(PropertyListTest, BinaryThatRefersToItselfReadsAsEmpty) {
    // Object 2 is an array whose single element is object 2 again, so a reader that follows
    // references without a bound would never finish.
    const std::string cycle = binaryList({"\xD1" + ref(1) + ref(2),
                                          "\x51"
                                          "a",
                                          "\xA1" + ref(2)});
    test::LogCapture log;
    EXPECT_TRUE(plist::parse(cycle, "cycle.plist").empty());
    EXPECT_TRUE(log.has(LogLevel::Error, {"cycle.plist"})) << log.dump();
}

// Inputs the fuzzer once crashed on (tests/fuzz/corpus): each reads, and what it reads survives our
// own write and read back.
TEST_F(PropertyListTest, FuzzCorpusReadsAndRoundTrips) {
    const fs::path corpus = testsupport::sourceRoot() / "tests/fuzz/corpus/property_list";
    // Asserted first because directory_iterator throws when the folder does not exist.
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    test::LogCapture quiet;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string written = plist::toXml(plist::readFile(entry.path()));
        // Compares the second text with the first and not with the input, which may be binary or
        // hold values that are dropped. After one write, nothing more may change.
        EXPECT_EQ(plist::toXml(plist::parse(written, "rewrite")), written);
        ++inputs;
    }
    // Guards against an empty or misplaced corpus, where the loop would run zero times and the
    // test would still pass.
    EXPECT_GE(inputs, 4);
}

TEST_F(PropertyListTest, ValuesWeDoNotReadAreLeftOutWithTheirPath) {
    const char* xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
  <key>kept</key><integer>1</integer>
  <key>outer</key><dict><key>blob</key><data>AAEC</data></dict>
</dict></plist>)";
    test::LogCapture log;
    // Only the data value is dropped; the map around it stays, here as an empty one.
    EXPECT_EQ(plist::parse(xml, "odd.plist"), (DataMap{{"kept", 1}, {"outer", DataMap{}}}));
    EXPECT_TRUE(log.has(LogLevel::Warning, {"odd.plist", "/outer/blob"})) << log.dump();
}

TEST_F(PropertyListTest, InterruptedWriteKeepsTheOldFile) {
    const fs::path file = temp / "save.plist";
    const DataMap before{{"version", 1}};
    // This first write already leaves a backup beside the file, which is why the folder listing
    // below has two names although the second write fails.
    ASSERT_TRUE(plist::writeFile(before, file));
    FileSystem::instance().setFailWrites(true);
    test::LogCapture log;
    EXPECT_FALSE(plist::writeFile(sampleTree(), file));
    EXPECT_EQ(plist::readFile(file), before);
    // No temporary is left; the backup is the first version's copy.
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"save.plist", "save.plist.bak"}));
    EXPECT_TRUE(log.has(LogLevel::Error, {file.string()})) << log.dump();
}

TEST_F(PropertyListTest, ResourcesAreReadByName) {
    FileSystem& files = FileSystem::instance();
    // The resource root is shared by the whole process, so it is remembered here and set back at
    // the end.
    const fs::path oldRoot = files.resourceRoot();
    files.setResourceRoot(temp.path());
    files.addSearchPath("res");
    ASSERT_TRUE(plist::writeFile(DataMap{{"id", 5}}, temp / "res/sounds.plist"));
    EXPECT_EQ(plist::readResource("sounds.plist"), (DataMap{{"id", 5}}));
    test::LogCapture log;
    EXPECT_TRUE(plist::readResource("none.plist").empty());
    // Unlike readFile on a missing path, a resource that cannot be found logs a warning.
    EXPECT_TRUE(log.has(LogLevel::Warning, {"none.plist"}));
    files.setResourceRoot(oldRoot);
}

}  // namespace
}  // namespace engine

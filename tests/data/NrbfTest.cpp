/*
 * Feeds byte streams to nrbf::Parse and checks the document or the error that comes back. Streams
 * that SaveFormat does not produce are put together by hand with Bytes, while the truncation and
 * writer tests start from SaveFormat::Write. An accepted document is read through Root and
 * Resolve, which lead to objects whose members lie in one shared list of values. A refused stream
 * must give no document and a message that says why.
 */
#include <gtest/gtest.h>

#include "data/Nrbf.h"
#include "data/SaveFormat.h"
#include "SaveSamples.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// Builds raw streams for the record kinds our writer never emits but .NET may.
struct Bytes {
    // Each building call returns the struct itself, so a stream can be one expression that ends in
    // `.out`.
    std::string out;
    Bytes& U8(int v) { out.push_back(static_cast<char>(v)); return *this; }
    // Low byte first: -1 becomes ff ff ff ff and 7 becomes 07 00 00 00. The cast to unsigned keeps
    // sign bits out of the shifts.
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    // The length takes a single byte, which is a whole prefix only up to 127; longer texts need a
    // continuation bit that this does not write.
    Bytes& Str(std::string_view s) { U8(static_cast<int>(s.size())); out.append(s); return *this; }
    // Record type 0, the id of the root object, a header id of -1, then version 1.0.
    Bytes& Header(int root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

TEST(NrbfReaderTest, ReadsUntypedMembersLibrariesInBetweenAndPrimitiveArrays) {
    Bytes b;
    // Outer declares its four members without types, so each value comes as a record of its own,
    // in the order of the names. The append names its length of 8 because the literal starts with
    // zero bytes, where a C string would end; 1.5 is 0x3ff8000000000000, low byte first.
    b.Header()
        .U8(12).I32(2).Str("Lib")
        .U8(3).I32(1).Str("Outer").I32(4).Str("n").Str("text").Str("inner").Str("numbers").I32(2)  // ClassWithMembers
        .U8(8).U8(8).I32(42)                                   // MemberPrimitiveTyped Int32
        .U8(6).I32(3).Str("hi")                                // BinaryObjectString
        .U8(12).I32(5).Str("OtherLib")                         // a library announced mid-record
        .U8(5).I32(4).Str("Inner").I32(1).Str("d").U8(0).U8(6).I32(5)  // inline ClassWithMembersAndTypes
        .out.append("\0\0\0\0\0\0\xf8\x3f", 8);                // 1.5
    // A new statement is needed here, since append returned the std::string and not the Bytes.
    b.U8(15).I32(6).I32(3).U8(8).I32(7).I32(8).I32(9);        // ArraySinglePrimitive int32[3]
    b.U8(11);

    std::string error;
    auto doc = nrbf::Parse(b.out, error);
    ASSERT_TRUE(doc) << error;
    const nrbf::Object* root = doc->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->metadata->name, "Outer");
    EXPECT_EQ(doc->LibraryName(*root->metadata), "Lib");
    // Member i of an object is at `first + i` of the values. The Int32 is held as a 64-bit
    // integer, and std::get throws if another type is stored there.
    EXPECT_EQ(std::get<std::int64_t>(doc->values[root->first]), 42);
    EXPECT_EQ(std::get<std::string_view>(doc->values[root->first + 1]), "hi");
    // A nested object is not in the values itself; Resolve leads from the value to it, and the
    // null check guards the uses that follow.
    const nrbf::Object* inner = doc->Resolve(doc->values[root->first + 2]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(doc->LibraryName(*inner->metadata), "OtherLib");
    EXPECT_EQ(std::get<double>(doc->values[inner->first]), 1.5);
    const nrbf::Object* numbers = doc->Resolve(doc->values[root->first + 3]);
    ASSERT_NE(numbers, nullptr);
    ASSERT_EQ(numbers->count, 3u);
    EXPECT_EQ(std::get<std::int64_t>(doc->values[numbers->first + 2]), 9);
}

// Each row breaks one rule. The null run puts 3 nulls into an array of 2; the huge array promises
// 0x7fffffff items in a few bytes; the long string has a prefix of five seven-bit groups, 35 set
// bits, more than an int32 length can hold.
TEST(NrbfReaderTest, RejectsMalformedStreamsWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        // Part of the expected message, looked up with find, so the words around it may change.
        const char* error;
    } cases[] = {
        {"empty", "", "unexpected end"},
        {"no header", Bytes{}.U8(11).out, "no stream header"},
        {"other version", Bytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).out, "version"},
        {"no message end", Bytes{}.Header().U8(6).I32(1).Str("x").out, "no message end"},
        {"root missing", Bytes{}.Header(7).U8(6).I32(1).Str("x").U8(11).out, "root object 7 missing"},
        {"unknown record", Bytes{}.Header().U8(99).out, "unexpected record type 99"},
        {"unknown metadata", Bytes{}.Header().U8(1).I32(1).I32(9).U8(11).out, "unknown class metadata"},
        {"twice", Bytes{}.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).out, "defined twice"},
        {"null run too long",
         Bytes{}.Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).out, "null run past the array's end"},
        {"huge array", Bytes{}.Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).U8(11).out,
         "too many values"},
        {"negative count", Bytes{}.Header().U8(16).I32(1).I32(-1).U8(11).out, "negative array length"},
        {"long string", Bytes{}.Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).out,
         "string length out of range"},
    };
    for (const auto& c : cases) {
        // A new text for each row, so a message left from the row before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(nrbf::Parse(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(NrbfReaderTest, RejectsDeepNestingWithoutExhaustingTheStack) {
    Bytes b;
    b.Header();
    // Array i + 1 has one item, which is the next array. The stream also ends inside the last one,
    // so the expected message shows that the depth limit strikes before the data runs out.
    for (int i = 0; i < 10000; ++i) b.U8(16).I32(i + 1).I32(1);  // arrays of one array of ...
    std::string error;
    EXPECT_FALSE(nrbf::Parse(b.out, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(NrbfReaderTest, EveryTruncationOfAValidFileFailsCleanly) {
    std::string bytes = SaveFormat::Write(SampleWithdrawals(4));
    std::string error;
    ASSERT_TRUE(nrbf::Parse(bytes, error)) << error;
    // The longest cut lacks just the last byte, and that must be refused as well.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(nrbf::Parse(std::string_view(bytes).substr(0, cut), error)) << cut;
        EXPECT_FALSE(error.empty());
    }
}

TEST(NrbfWriterTest, WritesTextsOnceAndRefersToThemAfterwards) {
    PlayerData player;  // all texts empty: one string object, then references
    std::string bytes = SaveFormat::Write(player);
    std::string error;
    auto doc = nrbf::Parse(bytes, error);
    ASSERT_TRUE(doc) << error;
    int strings = 0;
    for (const auto& object : doc->objects) strings += object.kind == nrbf::Object::Kind::String;
    EXPECT_EQ(strings, 1);
    EXPECT_EQ(doc->LibraryName(*doc->Root()->metadata), SaveFormat::LibraryName);
}

TEST(NrbfWriterTest, LengthPrefixesUseSevenBitGroups) {
    std::vector<TaskInfo> tasks = {{}, {}};
    // Seven bits go in each byte, low group first: 200 is c8 01 and 20000 is a0 9c 01. One byte
    // reaches 127 and two reach 16383, so the two texts take the longer forms.
    tasks[0].missionDetails = std::string(200, 'x');     // two-byte prefix
    tasks[1].missionDetails = std::string(20000, 'y');   // three-byte prefix
    auto read = SaveFormat::ReadTaskData(SaveFormat::Write(tasks));
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(*read.value, tasks);
}

}  // namespace

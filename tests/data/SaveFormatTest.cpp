/*
 * Tests SaveFormat, which turns the game's records into .NET binary streams and back. Files that
 * SaveFormat writes itself are read again and compared, while nrbf::Writer builds the streams of
 * other builds or of .NET, call by call in stream order. A read returns the value, the list of
 * fixes made, an error text and the reader that did the work, Direct or General. The tests hold
 * both readers to the same results, and check that single bad values are mended while a wrong
 * layout is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Nrbf.h"
#include "data/SaveFormat.h"
#include "SaveSamples.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// A member type is the kind, the primitive type, a class name and a library id; the last two have
// no use for a primitive.
MemberType Prim(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
// Texts are a kind of their own, so the primitive type stays Null.
MemberType Text() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }

TEST(SaveFormatTest, EveryFileRoundTrips) {
    auto player = SaveFormat::ReadPlayerData(SaveFormat::Write(SamplePlayer()));
    ASSERT_TRUE(player.value) << player.error;
    EXPECT_EQ(*player.value, SamplePlayer());
    // A sound file must not be touched: an entry here would mean that a rule altered a valid
    // value.
    EXPECT_TRUE(player.fixes.empty());

    auto fresh = SaveFormat::ReadPlayerData(SaveFormat::Write(PlayerData{}));
    ASSERT_TRUE(fresh.value);
    EXPECT_EQ(*fresh.value, PlayerData{});

    auto tasks = SaveFormat::ReadTaskData(SaveFormat::Write(SampleTasks()));
    ASSERT_TRUE(tasks.value) << tasks.error;
    EXPECT_EQ(*tasks.value, SampleTasks());

    auto rewards = SaveFormat::ReadOnlineRewardData(SaveFormat::Write(SampleOnlineRewards()));
    ASSERT_TRUE(rewards.value) << rewards.error;
    EXPECT_EQ(*rewards.value, SampleOnlineRewards());

    // Beside the empty list and a single record, 4 and 5 lie on both sides of the first capacity a
    // .NET List grows to; 300 makes a long run of records.
    for (int count : {0, 1, 4, 5, 300}) {
        auto withdrawals = SaveFormat::ReadWithdrawalRecordData(SaveFormat::Write(SampleWithdrawals(count)));
        ASSERT_TRUE(withdrawals.value) << withdrawals.error;
        EXPECT_EQ(*withdrawals.value, SampleWithdrawals(count)) << count;
    }

    auto skins = SaveFormat::ReadSkinData(SaveFormat::Write(SampleSkins()));
    ASSERT_TRUE(skins.value) << skins.error;
    EXPECT_EQ(*skins.value, SampleSkins());
}

// A PlayerData of another build: members in another order, one unknown, most missing,
// and a namespace on the class name.
std::string OtherBuildsPlayer() {
    nrbf::Writer w;
    // NewId gives 1 to the root here and 2 to the library on the next line. The class below names
    // these as plain numbers, so the order of the two calls matters.
    w.Header(w.NewId());
    w.Library(w.NewId(), "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    // Names and types are matched by position, and the values that follow must come in the same
    // order, since nothing in the stream labels them.
    w.ClassWithMembersAndTypes(1, "Game.Data.PlayerData", {"userId", "newFeature", "coin", "level", "isVip"},
                               {Text(), Prim(PrimitiveType::Int64), Prim(PrimitiveType::Double),
                                Prim(PrimitiveType::Int16), Prim(PrimitiveType::Boolean)},
                               2);
    w.String("abc");
    w.Int32(5);  // low half of the Int64
    w.Int32(0);
    w.Double(99.5);
    std::string bytes = w.Take();
    // The rest is added by hand after the writer has given up its bytes. The explicit length of 2
    // keeps the zero byte, which would otherwise end the literal.
    bytes += std::string("\x07\x00", 2);  // Int16 level 7
    bytes += '\x01';                      // isVip
    // 0x0b is record type 11, the end of the message.
    bytes += '\x0b';
    return bytes;
}

TEST(SaveFormatTest, MembersMatchByNameUnknownOnesAreIgnoredMissingOnesKeepDefaults) {
    auto read = SaveFormat::ReadPlayerData(OtherBuildsPlayer());
    ASSERT_TRUE(read.value) << read.error;
    // Starts from the defaults and sets the four members present in the stream, so any other
    // difference means a missing member was altered or the unknown one leaked in.
    PlayerData expected;
    expected.userId = "abc";
    // Stored as a double and as an Int16 for level, so the reader also has to convert widths; 99.5
    // is exact in a float.
    expected.coin = 99.5f;
    expected.level = 7;
    expected.isVip = true;
    EXPECT_EQ(*read.value, expected);
}

// Withdrawals laid out in ways .NET allows but our writer never uses: members in another
// order with unknown ones among them, records written out of the list's order, the array
// after its records. Each must read as the plain file does.
struct ListShape {
    const char* name;
    bool otherMembers;
    bool recordsReversed;
    bool arrayLast;
    SaveReader reader;  // which of the two readers takes it
};

// Writes the list in the given shape. Ids are handed out up front, so an array and its records can
// refer to each other whichever is written first: the list is 1, the library 2, the array 3 and
// the records start at 4.
std::string WithdrawalsShaped(const ListShape& shape, const std::vector<WithdrawalRecordInfo>& list) {
    nrbf::Writer w;
    auto count = static_cast<std::int32_t>(list.size());
    w.Header(w.NewId());
    w.Library(w.NewId(), SaveFormat::LibraryName);
    w.SystemClassWithMembersAndTypes(
        1, "System.Collections.Generic.List`1[[WithdrawalRecordInfo, Assembly-CSharp]]",
        {"_items", "_size", "_version"},
        {{BinaryType::Class, PrimitiveType::Null, "WithdrawalRecordInfo[]", 2}, Prim(PrimitiveType::Int32),
         Prim(PrimitiveType::Int32)});
    std::int32_t arrayId = w.NewId();
    // The three members of the list in the order of their names: the reference to the items, then
    // the size and the version.
    w.Reference(arrayId);
    w.Int32(count);
    w.Int32(count);
    std::int32_t firstId = w.NewId();
    // Reserves one id for each further record; with six records they are 4 to 9.
    for (std::int32_t i = 1; i < count; ++i) w.NewId();
    // Item i refers to id firstId + i, wherever that record is written, so the array keeps the
    // list's order in every shape.
    auto array = [&] {
        w.ClassArray(arrayId, count, "WithdrawalRecordInfo", 2);
        for (std::int32_t i = 0; i < count; ++i) w.Reference(firstId + i);
    };
    if (!shape.arrayLast) array();
    std::vector<std::string_view> names = {"id", "time", "account", "amount", "state"};
    std::vector<MemberType> types = {Prim(PrimitiveType::Int32), Text(), Text(), Prim(PrimitiveType::Double),
                                     Prim(PrimitiveType::Int32)};
    if (shape.otherMembers) {
        // The order of these names has to match the order in which the values are written in the
        // loop below.
        names = {"state", "extra", "account", "note", "amount", "time", "id"};
        types = {Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int64), Text(), Text(),
                 Prim(PrimitiveType::Double), Text(), Prim(PrimitiveType::Int32)};
    }
    for (std::int32_t n = 0; n < count; ++n) {
        // Reversed, six records are written as items 5, 4, 3, 2, 1 and 0.
        std::int32_t i = shape.recordsReversed ? count - 1 - n : n;
        // The class description is written once, with the first record in the stream, and later
        // records point to it by that record's id. That is 4 in the plain order, but 9 when
        // reversed, as item 5 comes first.
        std::int32_t metadataId = shape.recordsReversed ? firstId + count - 1 : firstId;
        if (n == 0) w.ClassWithMembersAndTypes(firstId + i, "WithdrawalRecordInfo", names, types, 2);
        else w.ClassWithId(firstId + i, metadataId);
        const auto& r = list[static_cast<size_t>(i)];
        if (shape.otherMembers) {
            w.Int32(r.state);
            // Two halves of -1 make an Int64 of -1. A reader that skipped only four bytes here
            // would misread everything after it.
            w.Int32(-1);  // extra: an Int64
            w.Int32(-1);
            w.String(r.account);
            w.String("kept aside");
            w.Double(r.amount);
            w.String(r.time);
            w.Int32(r.id);
        } else {
            w.Int32(r.id);
            w.String(r.time);
            w.String(r.account);
            w.Double(r.amount);
            w.Int32(r.state);
        }
    }
    if (shape.arrayLast) array();
    w.MessageEnd();
    return w.Take();
}

TEST(SaveFormatTest, ListsInEveryLayoutDotNetAllowsReadAlike) {
    const ListShape shapes[] = {
        {"plain", false, false, false, SaveReader::Direct},
        {"other members", true, false, false, SaveReader::Direct},
        {"records reversed", false, true, false, SaveReader::General},
        {"array last", true, false, true, SaveReader::General},
    };
    auto list = SampleWithdrawals(6);
    for (const auto& shape : shapes) {
        auto read = SaveFormat::ReadWithdrawalRecordData(WithdrawalsShaped(shape, list));
        ASSERT_TRUE(read.value) << shape.name << ": " << read.error;
        EXPECT_EQ(*read.value, list) << shape.name;
        EXPECT_TRUE(read.fixes.empty()) << shape.name;
        // Unknown members alone stay with the direct reader, so in the last shape it is the
        // position of the array that hands the file to the general one.
        EXPECT_EQ(read.reader, shape.reader) << shape.name;
    }
}

// A break in the direct reader would go unseen otherwise: the general one gives the same
// records, only slower.
TEST(SaveFormatTest, OurFilesAreReadByTheDirectReaderWithoutHandingOver) {
    EXPECT_EQ(SaveFormat::ReadPlayerData(SaveFormat::Write(SamplePlayer())).reader, SaveReader::Direct);
    EXPECT_EQ(SaveFormat::ReadPlayerData(SaveFormat::Write(PlayerData{})).reader, SaveReader::Direct);
    EXPECT_EQ(SaveFormat::ReadTaskData(SaveFormat::Write(SampleTasks())).reader, SaveReader::Direct);
    EXPECT_EQ(SaveFormat::ReadOnlineRewardData(SaveFormat::Write(SampleOnlineRewards())).reader, SaveReader::Direct);
    EXPECT_EQ(SaveFormat::ReadSkinData(SaveFormat::Write(SampleSkins())).reader, SaveReader::Direct);
    for (int count : {0, 1, 300})
        EXPECT_EQ(SaveFormat::ReadWithdrawalRecordData(SaveFormat::Write(SampleWithdrawals(count))).reader,
                  SaveReader::Direct)
            << count;
    // Asked for the general reader alone, the same bytes give the same records.
    auto general = SaveFormat::Read<PlayerData>(SaveFormat::Write(SamplePlayer()), SaveReader::General);
    // The result names the reader that was used, so this shows that the request was followed and
    // the direct one did not step in.
    EXPECT_EQ(general.reader, SaveReader::General);
    EXPECT_EQ(general.value, SamplePlayer());
}

TEST(SaveFormatTest, UnsafeValuesAreClampedAndNamed) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they fit plain function pointers: one spoils a valid
        // player, the other checks what was made of it.
        void (*damage)(PlayerData&);
        void (*expect)(const PlayerData&);
        // The start of the expected fix, which begins with the member's name; a longer text here
        // also pins the old and new values.
        const char* fix;
    } cases[] = {
        {"NaN coin", [](PlayerData& p) { p.coin = std::nanf(""); }, [](const PlayerData& p) { EXPECT_EQ(p.coin, 0); },
         "coin"},
        {"infinite cash", [](PlayerData& p) { p.paypal = std::numeric_limits<float>::infinity(); },
         [](const PlayerData& p) { EXPECT_EQ(p.paypal, 0); }, "paypal"},
        {"absurd coin", [](PlayerData& p) { p.coin = 3e30f; },
         [](const PlayerData& p) { EXPECT_EQ(p.coin, SaveFormat::kMaxCoin); }, "coin"},
        {"negative cash", [](PlayerData& p) { p.paypal = -5; }, [](const PlayerData& p) { EXPECT_EQ(p.paypal, 0); },
         "paypal"},
        {"negative props", [](PlayerData& p) { p.promptNum = -3; },
         [](const PlayerData& p) { EXPECT_EQ(p.promptNum, 0); }, "promptNum"},
        {"level zero", [](PlayerData& p) { p.level = 0; }, [](const PlayerData& p) { EXPECT_EQ(p.level, 1); },
         "level"},
        // The next win would overflow these.
        {"absurd level", [](PlayerData& p) { p.level = std::numeric_limits<int>::max(); },
         [](const PlayerData& p) { EXPECT_EQ(p.level, PlayerData::kMaxLevel); }, "level of PlayerData: 2147483647 -> 1000000"},
        {"absurd real level", [](PlayerData& p) { p.realLv = PlayerData::kMaxLevel + 1; },
         [](const PlayerData& p) { EXPECT_EQ(p.realLv, PlayerData::kMaxLevel); }, "realLv of PlayerData"},
        {"absurd passed level", [](PlayerData& p) { p.passLv = std::numeric_limits<int>::max(); },
         [](const PlayerData& p) { EXPECT_EQ(p.passLv, PlayerData::kMaxLevel); }, "passLv of PlayerData"},
    };
    for (const auto& c : cases) {
        PlayerData player = SamplePlayer();
        c.damage(player);
        auto read = SaveFormat::ReadPlayerData(SaveFormat::Write(player));
        ASSERT_TRUE(read.value) << c.name;
        c.expect(*read.value);
        // Exactly one fix: the damaged member is mended and none of the others is reported.
        ASSERT_EQ(read.fixes.size(), 1u) << c.name;
        EXPECT_TRUE(read.fixes[0].starts_with(c.fix)) << c.name << ": " << read.fixes[0];
        EXPECT_EQ(read.value->userId, player.userId) << c.name;  // the rest is kept
    }

    auto withdrawals = SampleWithdrawals(2);
    // The second record is damaged, to show that the fix names the item, counted from 0.
    withdrawals[1].amount = std::nan("");
    auto read = SaveFormat::ReadWithdrawalRecordData(SaveFormat::Write(withdrawals));
    ASSERT_TRUE(read.value);
    EXPECT_EQ((*read.value)[1].amount, 0);
    EXPECT_EQ(read.fixes.size(), 1u);
    // Stops the test before an empty list would be indexed.
    ASSERT_FALSE(read.fixes.empty());
    EXPECT_EQ(read.fixes[0], "amount of WithdrawalRecordInfo item 1: nan -> 0");

    auto maximum = SamplePlayer();
    // The limit itself is still allowed; clamping begins one above it.
    maximum.level = maximum.realLv = maximum.passLv = PlayerData::kMaxLevel;
    EXPECT_TRUE(SaveFormat::ReadPlayerData(SaveFormat::Write(maximum)).fixes.empty());
}

// The gift counters are carried by the file for its other readers: no rule of the game
// reads them, so whatever they hold is handed back as read.
TEST(SaveFormatTest, CountersNoRuleReadsKeepWhatWasRead) {
    PlayerData player = SamplePlayer();
    player.giftCoinReceiveTimes = -7;
    // The smallest int is the hardest case, as negating or lowering it would overflow.
    player.giftCoinCanReceiveTimes = std::numeric_limits<int>::min();
    player.giftPaypalReceiveTimes = -1;
    player.giftPaypalCanReceiveTimes = -5;
    auto read = SaveFormat::ReadPlayerData(SaveFormat::Write(player));
    ASSERT_TRUE(read.value);
    // gtest evaluates the streamed text only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(read.fixes.empty()) << read.fixes.front();
    EXPECT_EQ(read.value->giftCoinReceiveTimes, -7);
    EXPECT_EQ(read.value->giftCoinCanReceiveTimes, std::numeric_limits<int>::min());
    EXPECT_EQ(read.value->giftPaypalReceiveTimes, -1);
    EXPECT_EQ(read.value->giftPaypalCanReceiveTimes, -5);
    // Compares the bytes as well, so a load followed by a save hands the counters on unchanged.
    EXPECT_EQ(SaveFormat::Write(*read.value), SaveFormat::Write(player));
}

// .NET refuses to decode such texts, so they would make the file unreadable there.
TEST(SaveFormatTest, IllFormedUtf8InTextsIsReadAsReplacementCharactersByBothReaders) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    // A sequence that starts correctly and is cut short gives one U+FFFD: e4 b8 at the end of a
    // text, or f0 9f 98 before "!". Where the second byte is not allowed after the first, as in e0
    // 80 80 or ed a0 80, each byte is replaced on its own. Well-formed texts of two, three and
    // four bytes per character come through unchanged.
    struct Case {
        std::string text, read;
    } cases[] = {
        {"2026-12-29\xff", "2026-12-29" + r},
        {"\xc3\xa9t\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", "\xc3\xa9t\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80"},
        {"a\xe4\xb8", "a" + r},                         // cut short: one for the sequence
        {"\xf0\x9f\x98!", r + "!"},
        {"\xc0\xaf", r + r},                            // overlong
        {"\xe0\x80\x80", r + r + r},
        {"\xed\xa0\x80", r + r + r},                    // a surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},           // past U+10FFFF
        {"\x80\xbf long enough for a word", r + r + " long enough for a word"},
    };
    for (const auto& c : cases) {
        PlayerData player = SamplePlayer();
        player.lastSignDate = c.text;
        // The writer passes the bad bytes on as they are, which is what puts them in front of the
        // readers.
        std::string bytes = SaveFormat::Write(player);
        for (SaveReader by : {SaveReader::Direct, SaveReader::General}) {
            auto read = SaveFormat::Read<PlayerData>(bytes, by);
            ASSERT_TRUE(read.value) << c.text;
            EXPECT_EQ(read.value->lastSignDate, c.read) << c.text;
            EXPECT_EQ(read.value->userId, player.userId);
            // For a well-formed text both versions are equal, so nothing may be reported and the
            // reader asked for must finish the job itself.
            if (c.text == c.read) {
                EXPECT_TRUE(read.fixes.empty()) << c.text;
                EXPECT_EQ(read.reader, by);
            } else {
                EXPECT_EQ(read.fixes, std::vector<std::string>{"lastSignDate of PlayerData: invalid UTF-8 -> U+FFFD"})
                    << c.text;
            }
        }
    }

    auto withdrawals = SampleWithdrawals(3);
    withdrawals[2].account = "\xfe@example.com";
    auto read = SaveFormat::ReadWithdrawalRecordData(SaveFormat::Write(withdrawals));
    ASSERT_TRUE(read.value);
    EXPECT_EQ((*read.value)[2].account, r + "@example.com");
    EXPECT_EQ(read.fixes, std::vector<std::string>{"account of WithdrawalRecordInfo item 2: invalid UTF-8 -> U+FFFD"});
    // The record before the mended one must not change.
    EXPECT_EQ((*read.value)[1], withdrawals[1]);
}

TEST(SaveFormatTest, NullTextsAndNullItemsAreMendedNotFatal) {
    // Builds a list of two tasks, the first null and the second with a null text. The ids are
    // written as numbers: 1 for the list, 2 for the library, 3 for the array and 4 for the only
    // record.
    nrbf::Writer w;
    w.Header(w.NewId());
    w.Library(w.NewId(), SaveFormat::LibraryName);
    w.SystemClassWithMembersAndTypes(1, "System.Collections.Generic.List`1[[TaskInfo, Assembly-CSharp]]",
                                     {"_items", "_size", "_version"},
                                     {{BinaryType::Class, PrimitiveType::Null, "TaskInfo[]", 2},
                                      Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
    w.Reference(3);
    w.Int32(2);
    w.Int32(2);
    w.ClassArray(3, 2, "TaskInfo", 2);
    // Takes the place of item 0 in the array; the reference after it is item 1.
    w.Null();
    w.Reference(4);
    w.ClassWithMembersAndTypes(4, "TaskInfo", {"id", "missionDetails"}, {Prim(PrimitiveType::Int32), Text()}, 2);
    w.Int32(6);
    w.Null();
    w.MessageEnd();
    auto read = SaveFormat::ReadTaskData(w.Take());
    ASSERT_TRUE(read.value) << read.error;
    // The size in the stream says two, but a null cannot become a TaskInfo, so it is left out and
    // the real task moves to the front.
    ASSERT_EQ(read.value->size(), 1u);
    EXPECT_EQ((*read.value)[0].id, 6);
    EXPECT_EQ((*read.value)[0].missionDetails, "");
    EXPECT_EQ(read.fixes.size(), 2u);
    // The fix still calls the task item 1, its place in the file, although it is at index 0 of the
    // result.
    EXPECT_EQ(read.fixes, (std::vector<std::string>{"TaskInfo item 0: null dropped",
                                                    "missionDetails of TaskInfo item 1: null -> \"\""}));
    EXPECT_EQ(read.reader, SaveReader::General);
}

TEST(SaveFormatTest, AnotherLayoutIsUnreadable) {
    std::string tasks = SaveFormat::Write(SampleTasks());
    std::string player = SaveFormat::Write(SamplePlayer());
    EXPECT_FALSE(SaveFormat::ReadPlayerData(tasks).value);
    EXPECT_FALSE(SaveFormat::ReadTaskData(player).value);
    // Both files hold a list, so the outer layout agrees and only the class of the items tells
    // them apart.
    auto skinsAsTasks = SaveFormat::ReadTaskData(SaveFormat::Write(SampleSkins()));
    EXPECT_FALSE(skinsAsTasks.value);
    EXPECT_NE(skinsAsTasks.error.find("TaskInfo"), std::string::npos) << skinsAsTasks.error;

    nrbf::Writer w;  // a text where a number belongs
    w.Header(w.NewId());
    w.Library(w.NewId(), SaveFormat::LibraryName);
    // The member name is right but the type is not. Unlike a value out of range, this is not
    // mended: the whole read fails, and the error names the member.
    w.ClassWithMembersAndTypes(1, "PlayerData", {"coin"}, {Text()}, 2);
    w.String("lots");
    w.MessageEnd();
    auto read = SaveFormat::ReadPlayerData(w.Take());
    EXPECT_FALSE(read.value);
    EXPECT_NE(read.error.find("coin"), std::string::npos) << read.error;
}

}  // namespace

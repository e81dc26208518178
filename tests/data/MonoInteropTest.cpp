/*
 * Checks that save files can pass both ways between SaveFormat and a peer program run under Mono.
 * The peer turns records given as text into a binary file, which SaveFormat reads; it then reads
 * SaveFormat's bytes and gives the records back as text. The two binary files must also be equal
 * byte for byte. Where the peer is unavailable the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "DataTestSupport.h"
#include "MonoPeer.h"
#include "SaveSamples.h"
#include "data/SaveFormat.h"

namespace {

// Where two byte strings first differ, with a few bytes of each in hex; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    // Stops at the end of the shorter string if that is a prefix of the other: for "ab" and "abc"
    // it is 2, with no hex on the left and "63" on the right.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    auto hex = [&](const std::string& s) {
        std::string out;
        // The cast matters where char is signed: byte ff would otherwise be formatted as a
        // negative number.
        for (size_t i = at; i < s.size() && i < at + 12; ++i) out += fmt::format("{:02x} ", static_cast<unsigned char>(s[i]));
        return out;
    };
    return fmt::format("sizes {} and {}, first difference at byte {}: {}| {}", a.size(), b.size(), at, hex(a), hex(b));
}

class MonoInteropTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip inside SetUp keeps the test body from running.
        if (auto why = monopeer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }

    std::string Path(const std::string& name) { return monopeer::Quote(File(name).string()); }

    // Mono writes the records; returns its bytes.
    template <class R>
    std::string MonoWrites(const char* kind, const std::vector<R>& records) {
        WriteBytes(File("in.txt"), monopeer::ToText(records));
        monopeer::Run(std::string("write ") + kind + " " + Path("in.txt") + " " + Path("mono.bin"));
        return ReadBytes(File("mono.bin"));
    }

    // Mono reads our bytes; returns the records it found.
    template <class R>
    std::vector<R> MonoReads(const char* kind, const std::string& bytes) {
        WriteBytes(File("ours.bin"), bytes);
        auto text = monopeer::Run(std::string("read ") + kind + " " + Path("ours.bin"));
        return monopeer::FromText<R>(text.value_or(""));
    }

    template <class R, class Read>
    void BothWays(const char* kind, const std::vector<R>& records, Read read, const std::string& ours) {
        SCOPED_TRACE(std::string(kind) + " x" + std::to_string(records.size()));
        std::string mono = MonoWrites(kind, records);
        auto ourRead = read(mono);
        // Ends this check before the value is dereferenced below.
        ASSERT_TRUE(ourRead.value) << ourRead.error;
        EXPECT_TRUE(ourRead.fixes.empty());
        EXPECT_EQ(ourRead.reader, SaveReader::Direct) << "Mono's files are the usual ones: no handing over";
        // The same values laid out the same way: our writer's bytes are Mono's bytes.
        EXPECT_EQ(FirstDifference(ours, mono), "");
        EXPECT_EQ(MonoReads<R>(kind, ours), records);
        // The player reader returns one record, the others a vector. Only the fitting comparison
        // is compiled; with a plain if the other would not build.
        if constexpr (std::is_same_v<R, PlayerData>) {
            EXPECT_EQ(*ourRead.value, records[0]);
        } else {
            EXPECT_EQ(*ourRead.value, records);
        }
    }
};

TEST_F(MonoInteropTest, ThePlayerFile) {
    for (const PlayerData& player : {PlayerData{}, SamplePlayer()})
        BothWays("player", std::vector<PlayerData>{player}, &SaveFormat::ReadPlayerData, SaveFormat::Write(player));
    PlayerData odd = SamplePlayer();
    // -0.0f equals 0.0f under ==, so only the byte comparison can notice a lost sign.
    odd.coin = -0.0f;
    odd.paypal = 1e-40f;  // a denormal
    // 300 letters and the three UTF-8 bytes of the tick make 303, beyond the 127 that a single
    // length byte can hold.
    odd.userId = std::string(300, 'u') + "✓";  // two-byte length prefix, multi-byte text
    BothWays("player", std::vector<PlayerData>{odd}, &SaveFormat::ReadPlayerData, SaveFormat::Write(odd));
}

TEST_F(MonoInteropTest, TheListFiles) {
    BothWays("task", SampleTasks(), &SaveFormat::ReadTaskData, SaveFormat::Write(SampleTasks()));
    BothWays("task", std::vector<TaskInfo>{}, &SaveFormat::ReadTaskData, SaveFormat::Write(std::vector<TaskInfo>{}));
    BothWays("online", SampleOnlineRewards(), &SaveFormat::ReadOnlineRewardData,
             SaveFormat::Write(SampleOnlineRewards()));
    BothWays("skin", SampleSkins(), &SaveFormat::ReadSkinData, SaveFormat::Write(SampleSkins()));
    // The unused slots number 3, 0, 3, 212 and 424, so there are lists with no nulls and runs on
    // both sides of 255.
    for (int count : {1, 4, 5, 300, 600}) {  // capacities 4, 4, 8, 512 and 1024: null runs of every kind
        auto list = SampleWithdrawals(count);
        BothWays("withdrawal", list, &SaveFormat::ReadWithdrawalRecordData, SaveFormat::Write(list));
    }
}

}  // namespace

// What the reference server trusts: a second client acting as another player (or as nobody)
// reaches nothing of a player's; retried redemptions get their first answer; floods from one
// address are refused while others are answered; overflowing inputs are answered soundly.

#include <sys/stat.h>

#include <fstream>
#include <latch>
#include <limits>

#include "GameServerFixture.h"
#include "server/Limits.h"
#include "server/Schema.h"

namespace {

using namespace gameservertest;

constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TrustTest : public GameServerTest {};

TEST_F(TrustTest, KnowingAUserNameTakesOverNothing) {
    auto ann = NewPlayer("ann");
    ASSERT_EQ(Save(ann, 1, "ann's save")["code"], 1);
    auto mallory = NewPlayer("mallory");

    // The game-server login in ann's name: with no token, mallory's, or one never handed out.
    for (const std::string& token : {std::string{}, mallory.token, std::string(32, 'f')})
        EXPECT_EQ(CodeOf(EnterServer("ann", token)), server::CredentialRefused) << token;
    // Ann's secret stolen: still nothing without her token, and her save stays as it was.
    auto thief = ann;
    thief.token = mallory.token;
    EXPECT_EQ(CodeOf(Save(thief, 99, "overwritten")), server::CredentialRefused);
    EXPECT_EQ(CodeOf(Load(thief)), server::CredentialRefused);
    thief.token.clear();
    EXPECT_EQ(CodeOf(Save(thief, 99, "overwritten")), server::CredentialRefused);
    // Checks two things at once: the refused saves with version 99 left the data alone, and the
    // failed attempts didn't cost ann her own session.
    auto loaded = Load(ann);
    EXPECT_EQ(loaded["gamedata_data"], "ann's save") << "not locked out, not overwritten";
    EXPECT_EQ(Save(ann, 2, "ann again")["code"], 1);

    // The token is signed with the query though carried in the body: swapped, it is refused.
    auto swapped = Post("/data.html?act=load3", {{"secret", ann.secret}, {"mname", "ann"}, {"pwd", ""}},
                        Sent().Host("s1.morvanta.localhost").Body({{"t", ann.token}}));
    // The token is ann's own and valid, but it was put in the body after the fields were signed.
    // The answer is an HTTP 403 from the signature check, not the CredentialRefused code of the
    // cases above.
    EXPECT_EQ(swapped.status, 403) << "a body token outside the signature";
}

TEST_F(TrustTest, OnlyTheCallersOwnNicknameMailOrdersLevelsAndBoardRows) {
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob");
    // The mail has to exist, or a refusal couldn't be told from an empty mailbox.
    Storage().AddMail({0, "mail", "s1", ann.uid, "", "for ann", "c", R"({"coins":5})", now - 10});

    // Has the form of a player id on s1 but belongs to neither player here.
    const std::string other = "s1999";
    struct Case {
        const char* what;
        json reply;
    };
    // The requests are sent while this array is built, in the order written, so all of them are
    // done before the first check.
    const Case cases[] = {
        {"bob renames ann", OnServer("/nickname.html?act=setnickname", {{"nickname", "Thief"}, {"uname", "ann"}}, "s1", bob.token)},
        {"bob reads ann's mail",
         Ask("/api/mail.php?act=check", {{"scode", "s1"}, {"userid", ann.uid}, {"lasttime", "0"}}, Sent().Token(bob.token))},
        {"nobody reads ann's mail", Ask("/api/mail.php?act=check", {{"scode", "s1"}, {"userid", ann.uid}, {"lasttime", "0"}})},
        {"bob files an order as ann",
         Ask("/order.html?act=add", {{"ext", "2||s1||ann||0||c||1||B-1||||0||p"}}, Sent().Token(bob.token))},
        {"an order with no token", Ask("/order.html?act=add", {{"ext", "2||s1||ann||0||c||1||B-2||||0||p"}})},
        {"a level saved by nobody", Ask("/api/level.php?act=savelevel", {{"id", "lv"}}, Sent().Body({{"ldata", "x"}}))},
        {"bob's row in ann's name", OnServer("/zl.html?act=uploadpm2", {{"ceng", "5"}, {"nickname", "b"}, {"pmtype", "1"}, {"sid", ann.uid}}, "s1", bob.token)},
        {"a row of an unknown sid", OnServer("/zl.html?act=uploadpm2", {{"ceng", "5"}, {"nickname", "b"}, {"pmtype", "1"}, {"sid", other}}, "s1", bob.token)},
        {"bob's row on a server he never entered", OnServer("/zl.html?act=uploadpm2", {{"ceng", "5"}, {"nickname", "b"}, {"pmtype", "1"}, {"sid", "s2" + bob.uid.substr(2)}}, "s2", bob.token)},
    };
    // One code for all of them, whether the token is missing or is another player's.
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.reply), server::CredentialRefused) << c.what << ": " << c.reply;
    // The refusals must also leave no trace: ann has no nickname yet, and no order or board row
    // was stored.
    EXPECT_EQ(EnterServer("ann", ann.token).value("nickname", ""), "");
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Orders), 0);
    EXPECT_EQ(OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}})["code"], -1) << "no row stored";

    // Scores lie between 0 and the board kind's highest, checked before anything else.
    auto upload = [&](const std::string& ceng, const std::string& pmtype = "1") {
        return CodeOf(OnServer("/zl.html?act=uploadpm2", {{"ceng", ceng}, {"nickname", "a"}, {"pmtype", pmtype}, {"sid", ann.uid}},
                               "s1", ann.token));
    };
    // For kind 1 the highest score is 1000000000, so 1000000001 is the first one over. The two
    // int64 extremes must be refused as ordinary out-of-range values.
    for (const char* bad : {"-1", "-9223372036854775808", "9223372036854775807", "1000000001"}) EXPECT_EQ(upload(bad), -1) << bad;
    EXPECT_EQ(upload("1000000000"), 1);
    EXPECT_EQ(upload("0", "30001"), 1);

    // A player's own levels: each account names its own, and reads only its own.
    auto save = [&](const Device& d, const std::string& ldata) {
        return CodeOf(Ask("/api/level.php?act=savelevel", {{"id", "my1"}}, Sent().Body({{"ldata", ldata}}).Token(d.token)));
    };
    auto load = [&](const Device& d) { return Ask("/api/level.php?act=loadlevel", {{"id", "my1"}}, Sent().Token(d.token)); };
    EXPECT_EQ(save(ann, "ann's"), 1);
    // Asked before bob saves a level of that name: a lookup by id alone would find ann's. Once
    // both have saved, each reads back their own, so a level is keyed by account and id together.
    EXPECT_EQ(load(bob)["code"], -1) << "not bob's";
    EXPECT_EQ(save(bob, "bob's"), 1);
    EXPECT_EQ(load(ann)["ldata"], "ann's") << "bob's save did not overwrite ann's";
    EXPECT_EQ(load(bob)["ldata"], "bob's");
    EXPECT_EQ(CodeOf(Ask("/api/level.php?act=loadlevel", {{"id", "my1"}})), server::CredentialRefused);

    // Notices and boards stay public.
    EXPECT_EQ(Ask("/api/mail.php?act=gonggao", {{"scode", "all"}, {"userid", "all"}, {"lasttime", "0"}})["code"], -1);
    // Code 1 and not -1, because ann's accepted uploads above have put a row on this board.
    EXPECT_EQ(OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}})["code"], 1);
}

TEST_F(TrustTest, GiftCardsBelongToProvenAccountsAndARetriedCidGetsTheFirstAnswer) {
    // The last value is the expiry; the use further down succeeds with 0, so 0 doesn't count as
    // expired.
    Storage().PutGiftCard({"GIFT", R"({"coins":500})", 0});
    auto victim = NewPlayer("victim"), mallory = NewPlayer("mallory");
    // mac names the account, userid the player and cid the single redemption attempt. The token
    // has to belong to the account, and a userid that is given has to be that account's player.
    auto use = [&](const std::string& mac, const std::string& userid, const std::string& token, const std::string& cid) {
        return Ask("/api/ddl_card.php?act=use3", {{"scode", "s1"}, {"userid", userid}, {"mac", mac}, {"code", "GIFT"}, {"cid", cid}},
                   Sent().Token(token));
    };
    // Made-up names, and the victim's name or player with mallory's token, spend nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CodeOf(use("made-up" + std::to_string(i), "", mallory.token, "1")), server::CredentialRefused);
    EXPECT_EQ(CodeOf(use("victim", victim.uid, mallory.token, "1")), server::CredentialRefused);
    EXPECT_EQ(CodeOf(use("mallory", victim.uid, mallory.token, "1")), server::CredentialRefused) << "another's player";
    EXPECT_EQ(CodeOf(use("victim", "", "", "1")), server::CredentialRefused);
    // Refused attempts must not use up the card, or anyone who knows a name could spend its
    // owner's one use.
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 0);

    auto first = use("victim", victim.uid, victim.token, "1798605900");
    ASSERT_EQ(first["code"], 1) << "the victim's one use is still there";
    // Replaces the card under the same code. If the retry below were worked out afresh it would
    // find an expired card worth 1 coin; it must repeat the stored 500.
    Storage().PutGiftCard({"GIFT", R"({"coins":1})", now - 1});  // changed and expired since
    auto retried = use("victim", victim.uid, victim.token, "1798605900");
    EXPECT_EQ(retried["code"], 1) << "a retry of the use whose answer was lost";
    EXPECT_EQ(retried["reward"], first["reward"]);
    EXPECT_EQ(retried["cid"], "1798605900");
    // One digit off in the cid makes it a new redemption, which gets -2 and adds no second row.
    EXPECT_EQ(use("victim", victim.uid, victim.token, "1798605901")["code"], -2) << "a new redemption";
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 1);
}

TEST_F(TrustTest, ARedemptionWhoseReplyWasDroppedIsRetriedOnAnotherProcess) {
    Storage().PutGiftCard({"GIFT", R"({"coins":7})", 0});
    const std::string ann = Register("ann")["t"];
    // Stands in for another process: a second server with a storage connection of its own, so what
    // it knows of the first attempt has to come from the database. As a local it is gone before
    // the fixture tears the database down.
    server::SdkServer second(Options(FrameworkKey), db_.Open());
    second.Start();
    // The first attempt's reply is never read: the connection closes right after the request.
    Form fields{{"mac", "ann"}, {"code", "GIFT"}, {"cid", "42"}, {"time", std::to_string(now + net::ProtocolTimeOffset)},
                {"t", ann}};
    // Naming "t" here keeps the token in the signature but out of the query; it travels in the
    // body built below.
    auto target = "/api/ddl_card.php?act=use3" + net::SignQuery(fields, FrameworkKey, {"t"});
    const std::string content = "t=" + ann;
    // Written by hand so the connection can be dropped without waiting for the reply.
    // Content-Length must match the body exactly for the server to see a complete request.
    Exchange("127.0.0.1", server_->Port(), "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
             "application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(content.size()) +
             "\r\nConnection: close\r\n\r\n" + content);
    // Nobody reads the reply, so the stored use is the one sign that the server has finished.
    // Polls for up to 500 times 10 ms, five seconds, before the check below fails.
    for (int i = 0; i < 500 && Storage().RowCount(server::Storage::Table::GiftCardUses) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 1);
    // The same account, code and cid, signed anew and sent to the second server.
    auto retried = Ask("/api/ddl_card.php?act=use3", {{"mac", "ann"}, {"code", "GIFT"}, {"cid", "42"}},
                       Sent().Port(second.Port()).Token(ann));
    EXPECT_EQ(retried["code"], 1);
    EXPECT_EQ(retried["reward"]["coins"], 7);

    // Both processes at once, each request twice with one cid: every answer the first one's.
    Storage().PutGiftCard({"RACE", R"({"coins":3})", 0});
    const int ports[] = {server_->Port(), second.Port()};
    // Raised from eight threads, hence atomic.
    std::atomic<int> used{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // i % 2 sends four of the requests to each server. They share cid 9, so whichever is
            // stored first decides the answer for the other seven.
            auto reply = Ask("/api/ddl_card.php?act=use3", {{"mac", "ann"}, {"code", "RACE"}, {"cid", "9"}},
                             Sent().Port(ports[i % 2]).Token(ann));
            if (reply["code"] == 1 && reply["reward"]["coins"] == 3) ++used;
        });
    for (auto& t : threads) t.join();
    // All eight must succeed: a request that loses the race has to read the winner's answer
    // instead of reporting the card as used.
    EXPECT_EQ(used, 8);
    // One row for GIFT and one for RACE.
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 2);
}

TEST_F(TrustTest, ASecondDeviceKeepsTheOtherDeviceRuleAndTokensOfOlderLoginsLapse) {
    auto phone = NewPlayer("ann");
    // The tablet takes over as the account's current device, with a secret of its own; the phone's
    // token stays valid.
    auto tablet = SecondDevice(phone);
    ASSERT_FALSE(tablet.secret.empty());
    auto other = Save(phone, 1, "from the phone");
    // -2 is an answer the game can act on, unlike CredentialRefused, which would mean that the
    // token itself had failed.
    EXPECT_EQ(other["code"], -2) << "a valid token, another device's secret";
    EXPECT_EQ(other["ver"], "1");
    EXPECT_EQ(Load(phone)["code"], -2);
    EXPECT_EQ(Save(tablet, 1, "from the tablet")["code"], 1);

    // The account keeps the tokens of its newest logins only.
    for (std::int64_t i = 0; i < server::TokensKept; ++i) Login("ann");
    EXPECT_EQ(CodeOf(EnterServer("ann", phone.token)), server::CredentialRefused);
    EXPECT_EQ(CodeOf(EnterServer("ann", Login("ann")["t"])), 1);
    // Only digests are kept of tokens and secrets.
    EXPECT_FALSE(Storage().TokenAccount(phone.token));
    // Storage compares against a digest, so the raw secret counts as a different device. Code that
    // calls storage directly has to pass digests.
    EXPECT_EQ(Storage().LoadSave(tablet.secret, "ann").kind, server::LoadResult::Kind::OtherDevice);
}

TEST_F(TrustTest, FloodsFromOneAddressAreRefusedAndOthersStillAnswered) {
    // Registrations: the address's quota, then refusals that say when to come back.
    int registered = 0, refused = 0;
    // The clock stands still during the loop, so the 14 attempts share one window: ten pass and
    // four are refused.
    for (int i = 0; i < 14; ++i) {
        auto reply = Register("flood" + std::to_string(i), "pass", "127.0.0.2");
        if (reply["code"] == 1) ++registered;
        // A refusal counts only if it also carries a positive wait, so the check on refused covers
        // both.
        if (reply["code"] == server::Limited && reply["retry"].get<int>() > 0) ++refused;
    }
    EXPECT_EQ(registered, 10);
    EXPECT_EQ(refused, 4);
    EXPECT_EQ(Register("neighbour", "pass", "127.0.0.3")["code"], 1) << "another address";
    now += 60;
    EXPECT_EQ(Register("later", "pass", "127.0.0.2")["code"], 1) << "a new minute";

    // Failed logins of one account: refused at once, the right password too, from anywhere.
    Register("ann", "right", "127.0.0.4");
    // The five wrong tries are still answered as wrong passwords; the limit shows on the sixth
    // login.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login("ann", "wrong", "127.0.0.4")["code"], -2);
    // The right password from a fresh address: the limit belongs to the account, so neither of
    // them lifts it.
    auto locked = Login("ann", "right", "127.0.0.5");
    EXPECT_EQ(locked["code"], server::Limited);
    EXPECT_GT(locked["retry"].get<int>(), 0);
    // Comes from the address of the five failures, so these five alone don't block an address.
    EXPECT_EQ(Login("neighbour", "pass", "127.0.0.4")["code"], 1) << "other accounts log in";
    // Failed logins from one address, over many accounts.
    for (int i = 0; i < 20; ++i) Login("flood" + std::to_string(i % 10), "wrong" + std::to_string(i), "127.0.0.6");
    // A right password for an account without failures, refused because of the address; the next
    // line logs in from another one.
    EXPECT_EQ(Login("later", "pass", "127.0.0.6")["code"], server::Limited);
    EXPECT_EQ(Login("later", "pass", "127.0.0.7")["code"], 1);
    now += 60;
    EXPECT_EQ(Login("ann", "right", "127.0.0.4")["code"], 1) << "the minute is over";
}

TEST_F(TrustTest, LogsHaveQuotasPerAddressAndDeviceAndACapOnWhatIsKept) {
    // Each limit is a count and a number of bytes per window, then how many rows to keep; 0 means
    // no limit. These apply from the Open below.
    configure = [](server::ServerOptions& o) {
        o.limits.errorLogs = {{30, 20 * 1024}, 0};
        o.limits.actionLogs = {{3, 0}, 0};
        o.limits.feedback = {{2, 0}, 3};
    };
    Open(FrameworkKey);
    auto log = [&](const std::string& from, const std::string& adid, std::size_t size) {
        return Ask("/api/zsly.php?act=log", {{"log", std::string(size, 'x')}, {"adid", adid}}, Sent().From(from))["code"];
    };
    // Bytes: 5 KiB logs fill 20 KiB after three.
    int stored = 0;
    // Each log names a new device, so the address's quota is the one that fills. Four texts alone
    // would be exactly 20480 bytes and would fit, so the fourth refusal shows that more of a log
    // than its text is counted.
    for (int i = 0; i < 8; ++i) stored += log("127.0.0.2", "dev" + std::to_string(i), 5 * 1024) == 1;
    EXPECT_EQ(stored, 3);
    // Works because refused logs take nothing from the quota; the five refusals before it would
    // otherwise have used it up.
    EXPECT_EQ(log("127.0.0.2", "dev9", 10), 1) << "small ones still fit";
    EXPECT_EQ(log("127.0.0.3", "dev0", 5 * 1024), 1) << "another address, a device with room";
    // Count, per device across addresses.
    auto actions = [&](const std::string& from, const std::string& sid) {
        return Ask("/api/zsly.php?act=uploadlog", {{"sid", sid}}, Sent().Body({{"data", R"([{"action":"a"}])"}}).From(from))["code"];
    };
    // One upload from each of three addresses, which leaves the addresses far below their limit
    // and the device right at its limit of three.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actions("127.0.0." + std::to_string(10 + i), "phone"), 1);
    EXPECT_EQ(actions("127.0.0.20", "phone"), server::Limited) << "one device from many addresses";
    // The address that was just refused can still send for another device.
    EXPECT_EQ(actions("127.0.0.20", "tablet"), 1);
    // What is kept: the newest rows only.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Ask("/api/feedback.php?act=feedback", {{"msg", "hi " + std::to_string(i)}, {"adid", std::to_string(i)}},
                      Sent().From("127.0.0." + std::to_string(30 + i / 2)))["code"], 1);
    // i / 2 puts two messages on each of three addresses, the most the limit allows, so all six
    // are accepted; the cap then keeps three of them.
    EXPECT_EQ(Storage().FeedbackCount(), 3);
    // Installs by address: the default ten.
    int installs = 0;
    // The comparison is added as 0 or 1, so this counts the accepted ones.
    for (int i = 0; i < 12; ++i) installs += Ask("/api/gameinit.php?act=init", {{"pid", "1"}}, Sent().From("127.0.0.40"))["code"] == 1;
    EXPECT_EQ(installs, 10);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Installs), 10);
}

TEST(HashPool, AFullPoolRefusesAtOnceAndRunsTheNextJobWhenFree) {
    // Room for one running job and none waiting.
    server::HashPool pool(1, 0);
    std::latch started(1), release(1);
    // Run returns when its job is done, so the job that fills the pool needs a thread of its own.
    std::thread busy([&] { EXPECT_TRUE(pool.Run([&] { started.count_down(); release.wait(); })); });
    // Without this wait the second Run could get in first, and the test would depend on thread
    // timing.
    started.wait();
    // Returns false without running the job and without waiting for a free place.
    EXPECT_FALSE(pool.Run([] { ADD_FAILURE() << "ran on a full pool"; }));
    release.count_down();
    busy.join();
    int ran = 0;
    EXPECT_TRUE(pool.Run([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    // A job's exception comes out of Run in the caller's thread, so it isn't mistaken for a full
    // pool, which is a plain false.
    EXPECT_THROW(pool.Run([] { throw std::runtime_error("out of memory"); }), std::runtime_error);
}

TEST(RateLimiter, CountsBytesAndWindows) {
    server::RateLimiter limiter;
    // Take gets the key, the bytes, the quota as count and bytes, and the time. It returns 0 when
    // accepted, otherwise the seconds to wait. This first call starts a window that runs from 100
    // to 160.
    EXPECT_EQ(limiter.Take("a", 10, {2, 15}, 100), 0);
    // 10 + 6 is 16, over 15, and 160 - 110 leaves 50 seconds.
    EXPECT_EQ(limiter.Take("a", 6, {2, 15}, 110), 50) << "bytes over: wait for the window's end";
    // The refused 6 bytes were not counted: 10 + 5 is exactly 15, which still fits.
    EXPECT_EQ(limiter.Take("a", 5, {2, 15}, 110), 0);
    // Two were accepted, so the count is full even for a request of no bytes; one second of the
    // window is left.
    EXPECT_EQ(limiter.Take("a", 0, {2, 15}, 159), 1) << "count over";
    EXPECT_EQ(limiter.Take("a", 0, {2, 15}, 160), 0) << "a new window";
    // Can't fit even an empty window, so the wait is a whole window of 60 seconds.
    EXPECT_EQ(limiter.Take("b", Max64, {0, 15}, 160), 60) << "more bytes than the whole quota";
    EXPECT_EQ(limiter.Take("b", Max64, {0, 0}, 160), 0) << "unlimited";
    // Adding Max64 to a total that already holds it would overflow a signed integer, which is
    // undefined behaviour in C++.
    EXPECT_EQ(limiter.Take("b", Max64, {0, 0}, 170), 0) << "and no overflow counting it";
    // 10 lies before the window's start at 160. It starts a new window, so a clock set back
    // doesn't keep a key waiting until time catches up.
    EXPECT_EQ(limiter.Take("a", 0, {2, 15}, 10), 0) << "a clock that went back";
}

TEST(TimeWindow, ExtremeTimesAreOutsideWithoutOverflow) {
    const std::int64_t offset = net::ProtocolTimeOffset, now = Wednesday;
    struct Case {
        std::int64_t time, offset, window;
        bool within;
    };
    // The first three fix the edge: 300 seconds off is inside, 301 is outside. The others are
    // chosen so that plain arithmetic leaves int64, such as Min64 - Max64, or now + Max64 in the
    // last one, which is inside because its distance is 0.
    const Case cases[] = {{now + offset, offset, 300, true},   {now + offset + 300, offset, 300, true},
                          {now + offset + 301, offset, 300, false}, {Min64, offset, 300, false},
                          {Max64, offset, 300, false},          {Max64, -offset, 300, false},
                          {Min64, Max64, 300, false},           {now, 0, Max64, true}};
    for (const auto& c : cases) EXPECT_EQ(server::WithinWindow(c.time, c.offset, c.window, now), c.within) << c.time;
}

TEST_F(TrustTest, OverflowingInputsAreAnsweredSoundly) {
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob");
    // A board holding the extremes (from before scores were bounded).
    for (auto [sid, ceng] : {std::pair<std::string, std::int64_t>{ann.uid, Min64}, {bob.uid, Max64}, {"s1x", 5}}) {
        server::ScoreEntry e;
        e.board = "s1";
        e.pmtype = 1;
        e.periodEnd = server::PeriodEnd(1, now);
        e.sid = sid;
        e.nickname = sid;
        e.ceng = ceng;
        e.time = now;
        Storage().SubmitScore(e);
    }
    // A match looks for rows near the given score, and the distance from Min64 to Max64 doesn't
    // fit in int64. The asking sid has no row, so with a count of 3 all three stored rows must
    // come back.
    for (const char* ceng : {"0", "-9223372036854775808", "9223372036854775807"}) {
        auto match = Post("/zl.html?act=getmatch", {{"pmtype", "1"}, {"ceng", ceng}, {"count", "3"}, {"sid", "s1q"}},
                          Sent().Host("s1.morvanta.localhost"));
        EXPECT_EQ(match.status, 200) << ceng;
        EXPECT_EQ(CodeOf(match.reply), 1) << ceng;
        EXPECT_EQ(match.reply["list"].size(), 3u) << ceng;
    }
    // The time is properly signed; it is refused for lying outside the allowed window.
    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Time(Min64)).status, 403);
    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Time(Max64)).status, 403);
    Storage().PutLevel({"normal", 0, Max64, R"({"top":1})", 100});
    Storage().PutLevel({"normal", 0, Max64 - 1, R"({"near":1})", 100});
    // start is exclusive: from Max64 - 1 the only level left is Max64 itself, hence one row.
    // Adding the limit of 20 to start would overflow, so the range has to stop at the top.
    auto top = Ask("/api/level.php?act=getlevel", {{"mode", "normal"}, {"start", "9223372036854775806"}, {"limit", "20"}});
    EXPECT_EQ(top["code"], 1);
    EXPECT_EQ(top["list"].size(), 1u) << "the range ends at the top of int64";
    // Nothing can follow the highest level, so this is the code for no levels, not a range wrapped
    // round to the bottom.
    EXPECT_EQ(Ask("/api/level.php?act=getlevel", {{"mode", "normal"}, {"start", "9223372036854775807"}, {"limit", "200"}})["code"], -1);
}

TEST_F(TrustTest, UpdateFilesAreServedFromTheDataFolderByPlainNamesOnly) {
    const auto folder = folder_ / "uploadfiles" / "com.kelvra.morvanta";
    std::filesystem::create_directories(folder);
    std::string content;
    // A repeating alphabet instead of one letter, so a range served from the wrong offset shows up
    // in the comparison.
    for (int i = 0; i < 100000; ++i) content += static_cast<char>('a' + i % 26);
    std::ofstream(folder / "levels_extra", std::ios::binary) << content;
    // Lies directly in the data folder, beside uploadfiles, so a path that climbs out of
    // uploadfiles would reach it.
    std::ofstream(folder_ / "secret.txt") << "not served";
    configure = [this](server::ServerOptions& o) { o.dataDir = folder_; };
    Open(FrameworkKey);

    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(std::chrono::seconds(5));
    auto head = client.Head("/uploadfiles/com.kelvra.morvanta/levels_extra");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(content.size()));
    // The resumable download asks from what it holds to the announced size.
    auto rest = client.Get("/uploadfiles/com.kelvra.morvanta/levels_extra",
                           {{"Range", "bytes=40000-" + std::to_string(content.size())}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    EXPECT_EQ(rest->body, content.substr(40000));
    auto whole = client.Get("/uploadfiles/com.kelvra.morvanta/levels_extra");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, content);

    // A missing file, parent and current folder names both plain and percent-encoded, a hidden
    // name, and the package folder itself. They all get the same 404.
    for (const char* bad : {"/uploadfiles/com.kelvra.morvanta/missing", "/uploadfiles/com.kelvra.morvanta/..",
                            "/uploadfiles/../secret.txt", "/uploadfiles/com.kelvra.morvanta/..%2F..%2Fsecret.txt",
                            "/uploadfiles/com.kelvra.morvanta/%2E%2E", "/uploadfiles/./secret.txt",
                            "/uploadfiles/com.kelvra.morvanta/.hidden", "/uploadfiles/com.kelvra.morvanta"}) {
        auto got = client.Get(bad);
        ASSERT_TRUE(got) << bad;
        EXPECT_EQ(got->status, 404) << bad;
        // The status alone wouldn't show whether the file's text had been sent along with it.
        EXPECT_EQ(got->body.find("not served"), std::string::npos) << bad;
    }
}

TEST_F(TrustTest, TheDatabaseFileIsTheOwnersOnly) {
    if (db_.Postgres()) GTEST_SKIP() << "an SQLite file";
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "server.db").c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Closed before the mode is loosened, so that the Open below meets a file that others can
    // read, as an older one might be.
    server_.reset();
    ::chmod((folder_ / "server.db").c_str(), 0644);
    Open(FrameworkKey);
    ASSERT_EQ(::stat((folder_ / "server.db").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "an older file is closed too";
}

TEST_F(TrustTest, ADatabaseOfTheLastVersionKeepsItsPlayersLoggedInAsDigests) {
    server_.reset();
    // The fixture has already created a current schema, so the test starts again from an empty
    // database and builds the older one by hand.
    db_.Reset();
    const auto dialect = db_.Postgres() ? server::SqlDialect::Postgres : server::SqlDialect::Sqlite;
    const auto migrations = server::SchemaMigrations(dialect);
    // The first two migrations make schema version 2. Recording that number is what lets Open run
    // just the later ones on these tables.
    db_.Execute(migrations[0]);
    db_.Execute(migrations[1]);
    db_.SetSchemaVersion(2);
    // Rows in the shape of version 2, with token and secret as plain text. The inserts without
    // column names depend on that version's column order, and the save takes its uid from the
    // player row because the database assigns it.
    db_.Execute(R"sql(
        INSERT INTO accounts VALUES ('ann', 'x', 'plain-token', 'US', 'NA', 's1', 0, 1);
        INSERT INTO players (scode, username, nickname, secret, save_pwd, created) VALUES ('s1', 'ann', NULL, 'plain-secret', 'pw', 1);
        INSERT INTO saves SELECT uid, 3, 'old save', '', '', '', '', '', '', '', '{}', 1 FROM players;
        INSERT INTO gift_cards VALUES ('GIFT', '{}', 0);
        INSERT INTO gift_card_uses VALUES ('GIFT', 'ann', '', 1);
        INSERT INTO user_levels VALUES ('old', 'ldata', 'p', '{}', 1);)sql");
    Open(FrameworkKey);
    // The migration replaced the token by its digest, so the digest finds the account and the
    // plain text no longer does.
    EXPECT_EQ(Storage().TokenAccount(server::Digest("plain-token")), "ann");
    EXPECT_FALSE(Storage().TokenAccount("plain-token"));
    // The player's device still holds the plain values it was given before the migration. Load
    // succeeds only if both now match their stored digests.
    Device ann{"ann", "plain-secret", "", "plain-token"};
    auto loaded = Load(ann);
    EXPECT_EQ(loaded["code"], 1) << "the session of before goes on";
    EXPECT_EQ(loaded["gamedata_data"], "old save");
    // The old use was stored without a cid, so it can't be taken for a retry of cid 1: the card
    // counts as used and no row is added.
    EXPECT_EQ(Ask("/api/ddl_card.php?act=use3", {{"mac", "ann"}, {"code", "GIFT"}, {"cid", "1"}}, Sent().Token(ann.token))["code"], -2);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 1);
}

}  // namespace

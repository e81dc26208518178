// The game-server side of the reference server: accounts, saves, boards, mail, gift cards,
// orders, logs and content, as the game-server client uses them.

#include "GameServerFixture.h"

namespace {

using namespace gameservertest;

TEST(Utf8, WellFormedTextOnly) {
    // The refused texts are a stray byte, a cut sequence, an overlong slash, the surrogate U+D800,
    // U+110000 beyond the last code point, another cut sequence and a lone continuation byte. The
    // last literal is split because the b would otherwise be read as part of the hex escape.
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},         {"K\xc3\xa4se", true},      {"\xf0\x9f\x8e\xb2", true},  {"", true},
        {"\xff", false},         {"\xc3", false},            {"\xc0\xaf", false},          {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false}, {"\xe2\x82", false},    {"a\x80" "b", false},
    };
    // PrintToString escapes the bytes, so a failure message stays readable for malformed text.
    for (auto [text, valid] : cases) EXPECT_EQ(server::ValidUtf8(text), valid) << testing::PrintToString(std::string(text));
}

TEST_F(GameServerTest, AccountsRegisterOnceAndLogInWithTheirPasswordKeptOnlyAsAHash) {
    // The password is the fixture's default, the text that is searched for further down in the log
    // and in the stored hash.
    auto reg = Register("ann");
    EXPECT_EQ(reg["code"], 1);
    EXPECT_EQ(reg["t"].get<std::string>().size(), 32u);
    EXPECT_EQ(Register("ann", "other")["code"], -2) << "the name is taken";
    // An empty name, an empty password and a name of 65 characters share one code, which differs
    // from the code for a name already taken.
    for (auto [name, pass] : std::vector<std::pair<std::string, std::string>>{{"", "p"}, {"bob", ""}, {std::string(65, 'b'), "p"}})
        EXPECT_EQ(Register(name, pass)["code"], -1) << name.size() << " " << pass;

    EXPECT_EQ(Login("nobody")["code"], -1) << "the client registers then";
    // A wrong password and an unknown name answer differently, since the client acts on the
    // difference.
    EXPECT_EQ(Login("ann", "wrong")["code"], -2);
    auto login = Login("ann");
    EXPECT_EQ(login["code"], 1);
    EXPECT_NE(login["t"], reg["t"]) << "a new token per login";
    EXPECT_EQ(login["scode"], "s1") << "a new account is sent to the first open server";
    EXPECT_EQ(login["sid"], "1");

    {
        // The server's log callback appends under the same mutex, so the list may only be read
        // while holding it. The block ends the lock before the storage is used.
        std::lock_guard lock(logMutex_);
        for (const auto& line : logs) {
            EXPECT_EQ(line.find("secret pass"), std::string::npos) << line;
            EXPECT_EQ(line.find(FrameworkKey), std::string::npos) << line;
        }
        EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](auto& l) { return l.ends_with(": wrong password"); }), logs.end())
            << "a refusal's log line says why";
    }
    auto account = Storage().FindAccount("ann");
    ASSERT_TRUE(account);
    // rfind with position 0 looks only at the start of the text, so the result is 0 exactly when
    // the hash has this prefix.
    EXPECT_EQ(account->passHash.rfind("$argon2id$", 0), 0u) << account->passHash;
    EXPECT_EQ(account->passHash.find("secret pass"), std::string::npos);
}

TEST_F(GameServerTest, ServerLoginChoosesTheGameServerByHostOrSip) {
    auto list = Ask("/servers.html?act=serlist2", {{"macode", "ann"}, {"apkname", "p"}, {"gamecode", "mv"}});
    ASSERT_EQ(list["code"], 1);
    std::vector<std::string> codes;
    for (const auto& s : list["list"]) codes.push_back(s["code"]);
    // A fresh database offers these three servers. There is no s3, so the third entry has id 4: an
    // id is not a position in the list.
    EXPECT_EQ(codes, (std::vector<std::string>{"s1", "s2", "s4"}));
    EXPECT_EQ(list["list"][2]["id"], "4");

    const std::string ann = Register("ann")["t"];
    // Entering s4 is what the next login's scode reflects; the account was registered just before
    // and would otherwise be sent to s1.
    EXPECT_EQ(EnterServer("ann", ann, "s4")["code"], 1);
    EXPECT_EQ(Login("ann")["scode"], "s4") << "the server entered last";
    auto bySip = Ask("/server.html?act=login", {{"mname", "ann"}, {"apkname", "p"}, {"openid", "adid"}},
                     Sent().Sip("s2").Token(ann));
    EXPECT_EQ(bySip["code"], 1) << "no server label in 127.0.0.1: the sip names it";
    // Host and sip agree here, yet s9 is no server in the list, which has a code of its own.
    EXPECT_EQ(Ask("/server.html?act=login", {{"mname", "ann"}}, Sent().Host("s9.morvanta.localhost").Sip("s9").Token(ann))["code"], -4);
    EXPECT_EQ(EnterServer("nobody", ann, "s1")["code"], server::CredentialRefused) << "ann's token is not nobody's";
    // The last field closes s2. This has to come after the login to s2 by sip above, which would
    // be refused once the server is closed.
    Storage().PutGameServer({"s2", "2", "Server 2", "s2", false});
    EXPECT_EQ(EnterServer("ann", ann, "s2")["code"], -1) << "under maintenance: busy";
}

TEST_F(GameServerTest, SaveAndLoadAcrossDevicesWithTheVersionCheck) {
    auto a = NewPlayer("ann");
    auto empty = Load(a);
    // Without a save the answer is -1 but still carries a gamedata_pwd, and the second device
    // later gets the same value with the save.
    EXPECT_EQ(empty["code"], -1);
    EXPECT_FALSE(empty["gamedata_pwd"].get<std::string>().empty());
    EXPECT_EQ(Save(a, 1, "H4sIAAAA+/save1==")["code"], 1);
    // Version and data both equal what is stored, so a client that missed the first answer can
    // send the save again and succeed.
    EXPECT_EQ(Save(a, 1, "H4sIAAAA+/save1==")["code"], 1) << "a repeated request is no conflict";
    // The same version with other data is a conflict. The code is -2 as for a voided secret, and
    // only ver tells them apart: 2 for an old version, 1 for the other device.
    auto stale = Save(a, 1, "other");
    EXPECT_EQ(stale["code"], -2);
    EXPECT_EQ(stale["ver"], "2");

    // The second device logs in: the first one's secret is void, its token still the player's.
    auto b = SecondDevice(a);
    // The load comes from the second device's new secret and must return the first device's save,
    // as saves belong to the player and not to the device.
    auto loaded = Load(b);
    EXPECT_EQ(loaded["code"], 1);
    EXPECT_EQ(loaded["gamedata_data"], "H4sIAAAA+/save1==") << "stored and returned unchanged";
    EXPECT_EQ(loaded["gamedata_savever"], 1);
    EXPECT_EQ(loaded["gamedata_pwd"], empty["gamedata_pwd"]);
    // Version 2 would be the next one due after the stored 1, so this refusal can only come from
    // the voided secret.
    auto other = Save(a, 2, "from a");
    EXPECT_EQ(other["code"], -2);
    EXPECT_EQ(other["ver"], "1") << "the client turns this into its other-device failure";
    // The voided secret stops reading as well as writing.
    EXPECT_EQ(Load(a)["code"], -2);
    EXPECT_EQ(Save(b, 2, "from b")["code"], 1);
    EXPECT_EQ(Load(b)["gamedata_data"], "from b");

    auto bare = Ask("/data.html?act=save4", {{"secret", b.secret}, {"mname", "ann"}, {"gamedata_savever", "3"}},
                    Sent().Host("s1.morvanta.localhost").Body({{"gamedata_data", "x"}}).Exclude({"gamedata_data"}).Token(b.token));
    EXPECT_EQ(bare["code"], 1) << "only the account, the version and the data are needed";
    // With no such field in the body, Post has nothing to sign under gamedata_data, so the request
    // verifies and it is the save itself that is refused.
    auto noData = Post("/data.html?act=save4", {{"secret", b.secret}, {"mname", "ann"}, {"gamedata_savever", "3"}},
                       Sent().Host("s1.morvanta.localhost").Exclude({"gamedata_data"}).Token(b.token));
    EXPECT_EQ(noData.reply["code"], -1) << "no data";
    // This is 819200 bytes. The refusal is a code in a normal signed reply, as Save expects status
    // 200.
    EXPECT_EQ(Save(b, 4, std::string(800 * 1024, 'A'))["code"], -1) << "too large";
    EXPECT_EQ(Save(b, 4, "\xff\xfe")["code"], -1) << "not UTF-8: a reply could not carry it back";
    const std::string big(100 * 1024, 'B');  // well over cpp-httplib's own cap of form bodies
    // The two refused uploads carried version 4; 5 is accepted right after them, so a refusal does
    // not block the player's next save.
    EXPECT_EQ(Save(b, 5, big)["code"], 1);
    EXPECT_EQ(Load(b)["gamedata_data"], big);
}

TEST_F(GameServerTest, SignedSaveBodyCannotBeSwapped) {
    auto a = NewPlayer("ann");
    // The request is built by hand because Post signs the same data it sends, and here the two
    // must differ. The time must be near the server's clock, or the request would be refused for
    // that instead.
    Form fields = {{"secret", a.secret}, {"mname", "ann"}, {"gamedata_savever", "1"}, {"gamedata_data", "real"},
                   {"time", std::to_string(now + net::ProtocolTimeOffset)}};
    // The excluded field enters the signature but not the query, so the server has to take its
    // value from the body to verify the request.
    auto target = "/data.html?act=save4" + net::SignQuery(fields, FrameworkKey, {"gamedata_data"});
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(std::chrono::seconds(5));
    // The signature covers the value real while the body says forged, so it does not match what
    // the server computes.
    auto swapped = client.Post(target.c_str(), {{"Host", "s1.x.localhost"}}, "gamedata_data=forged",
                               "application/x-www-form-urlencoded");
    // The result is empty when no answer came, and the next line dereferences it.
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->status, 403);
    // This is the code of a player without a save, as in the test above.
    EXPECT_EQ(Load(a)["code"], -1) << "nothing stored";
}

TEST_F(GameServerTest, NicknamesAreUniqueOnAGameServer) {
    // ann and bob share s1 while cid plays on s2, so the same nickname can be tried within one
    // game server and across two.
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob"), cid = NewPlayer("cid", "s2");
    // dan has an account and a token but has entered no game server, so there is no player there
    // to name.
    const std::string unentered = Register("dan")["t"];
    auto set = [&](const std::string& uname, const std::string& token, const std::string& nickname,
                   const std::string& code = "s1") {
        return OnServer("/nickname.html?act=setnickname", {{"nickname", nickname}, {"uname", uname}}, code, token)["code"];
    };
    EXPECT_EQ(set("ann", ann.token, "Star"), 1);
    EXPECT_EQ(set("ann", ann.token, "Star"), 1) << "one's own name again";
    EXPECT_EQ(set("bob", bob.token, "Star"), -1) << "taken";
    EXPECT_EQ(set("cid", cid.token, "Star", "s2"), 1) << "another game server";
    EXPECT_EQ(set("dan", unentered, "Moon"), -2) << "not on this game server";
    EXPECT_EQ(set("bob", bob.token, ""), -3);
    // A line break is refused with the code for an empty name, since the text itself is the
    // problem and not another player.
    EXPECT_EQ(set("bob", bob.token, "a\nb"), -3);
    EXPECT_EQ(set("bob", bob.token, "\xc0\xaf"), -1) << "not UTF-8: refused before the server looks";
    EXPECT_EQ(EnterServer("ann", ann.token)["nickname"], "Star");
    // All of bob's attempts failed, and the reply then omits the field instead of sending an empty
    // one.
    EXPECT_FALSE(EnterServer("bob", bob.token).contains("nickname"));
}

TEST_F(GameServerTest, GameServerBoardsRankTheirOwnPlayersAndFindMatches) {
    // The host carries the game server's code, and the sid is that code followed by the uid from
    // the server login, as NewPlayer joins them.
    auto upload = [&](const Device& d, std::int64_t ceng, const std::string& code = "s1") {
        return OnServer("/zl.html?act=uploadpm2",
                        {{"ceng", std::to_string(ceng)}, {"nickname", d.name}, {"pmtype", "1"}, {"scode", code},
                         {"sid", d.uid}, {"country", "US"}, {"continent", "NA"}, {"ext1", ""}, {"ext2", ""},
                         {"icon", "0"}, {"iconk", "0"}, {"end", "9223372036854775807"}, {"pmlimit", "0"}},
                        code, d.token)["code"];
    };
    // dan gets the highest score of all, 99, but on s2. Were the boards mixed, he would lead the
    // one read below and make its sum 4.
    auto a = NewPlayer("ann"), b = NewPlayer("bob"), c = NewPlayer("cid"), d = NewPlayer("dan", "s2");
    EXPECT_EQ(upload(a, 30), 1);
    EXPECT_EQ(upload(b, 90), 1);
    EXPECT_EQ(upload(c, 60), 1);
    EXPECT_EQ(upload(d, 99, "s2"), 1);
    auto board = OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}, {"sid", a.uid}, {"needsum", "1"}, {"count", "100"},
                                                   {"start", "0"}, {"country", ""}, {"continent", ""}});
    EXPECT_EQ(Sids(board), (std::vector<std::string>{b.uid, c.uid, a.uid}));
    // The data object is the caller's own row: ann has 30, behind 90 and 60, and so is third.
    EXPECT_EQ(board["data"]["pm_paiming"], 3);
    EXPECT_EQ(board["sum"], 3) << "s2's player is on s2's board only";

    // From 55, ann's 30 is 25 away and bob's 90 is 35 away; cid's 60 is nearest but is the caller.
    // ann is the nearer of the two, yet bob comes first because he ranks higher.
    auto match = OnServer("/zl.html?act=getmatch", {{"pmtype", "1"}, {"ceng", "55"}, {"count", "2"}, {"sid", c.uid}});
    EXPECT_EQ(Sids(match), (std::vector<std::string>{b.uid, a.uid})) << "nearest to 55 but the caller, by rank";
    // ann keeps rank 3 from the full board, although cid at rank 2 is left out of the answer.
    EXPECT_EQ(match["list"][1]["pm_paiming"], 3);

    // The server's clock reads this variable, so adding a day closes the daily board at once. Post
    // takes its time from it too, which keeps later requests in step with the server.
    now += 86400;
    // The closed day's board keeps its order and is now reached as history, while the current
    // board starts with no rows.
    auto history = OnServer("/zl.html?act=getpmhist2", {{"pmtype", "1"}, {"sid", a.uid}, {"end", "0"}});
    EXPECT_EQ(Sids(history), (std::vector<std::string>{b.uid, c.uid, a.uid}));
    EXPECT_EQ(OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}, {"sid", a.uid}})["code"], -1) << "a new day";
}

TEST_F(GameServerTest, MailAndNoticesByLanguageAfterTheTimeCursor) {
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob");
    // Each entry differs in one reason to be left out: language, receiver, game server or kind.
    // The times rise from one to the next, so the cursor shows which entry was last counted.
    Storage().AddMail({0, "mail", "all", "all", "", "everyone", "c", "{}", now - 100});
    Storage().AddMail({0, "mail", "s1", ann.uid, "de", "german", "c", R"({"coins":5})", now - 50});
    Storage().AddMail({0, "mail", "s1", bob.uid, "", "someone else", "c", "{}", now - 40});
    Storage().AddMail({0, "mail", "s2", "all", "", "another server", "c", "{}", now - 30});
    Storage().AddMail({0, "notice", "all", "all", "en", "notice", "c", "{}", now - 20});
    auto mail = [&](std::int64_t lasttime, const std::string& lang) {
        return Ask("/api/mail.php?act=check", {{"scode", "s1"}, {"userid", ann.uid}, {"amount", "0"}, {"v", "0"},
                                               {"lasttime", std::to_string(lasttime)}, {"lang", lang}},
                   Sent().Token(ann.token));
    };
    auto titles = [](const json& reply) {
        std::vector<std::string> out;
        for (const auto& m : reply["list"]) out.push_back(m["title"]);
        return out;
    };
    auto de = mail(0, "de");
    EXPECT_EQ(titles(de), (std::vector<std::string>{"everyone", "german"}));
    // The attachment is stored as text but arrives as an object inside the reply, so it can be
    // indexed directly.
    EXPECT_EQ(de["list"][1]["attach"]["coins"], 5);
    // The cursor is the time of the newest mail returned. bob's mail at now - 40 must not push it
    // on, or ann could miss mail of her own stored with a time in between.
    EXPECT_EQ(de["lasttime"], now - 50);
    // An empty language suits any client, so only the mail marked de drops out.
    EXPECT_EQ(titles(mail(0, "en")), (std::vector<std::string>{"everyone"}));
    // The comparison is strict: the mail at exactly now - 50 is not sent twice.
    auto later = mail(de["lasttime"], "de");
    EXPECT_EQ(later["code"], -1) << "nothing after the cursor";
    // An empty answer hands back the cursor it was given, so the client does not start again from
    // 0.
    EXPECT_EQ(later["lasttime"], now - 50);

    // Notices are asked for without a token, for all servers and players. The mail addressed to
    // all does not appear among them.
    auto notices = Ask("/api/mail.php?act=gonggao", {{"scode", "all"}, {"userid", "all"}, {"lasttime", "0"}, {"lang", "en"}});
    EXPECT_EQ(titles(notices), (std::vector<std::string>{"notice"}));
    EXPECT_EQ(Ask("/api/mail.php?act=check", {{"userid", ann.uid}, {"lasttime", "soon"}}, Sent().Token(ann.token))["code"], -1);
}

TEST_F(GameServerTest, GiftCardsAreUsableOncePerAccount) {
    // The last field is the expiry time, and 0 means the card has none.
    Storage().PutGiftCard({"GIFT", R"({"coins":500})", 0});
    Storage().PutGiftCard({"OLD", "{}", now - 1});
    std::map<std::string, Device> players{{"ann", NewPlayer("ann")}, {"bob", NewPlayer("bob")}};
    // Each use takes the current time as its cid and moves the clock on by a second, so no two
    // requests here share a cid.
    auto use = [&](const std::string& code, const std::string& account) {
        const auto& d = players.at(account);
        return Ask("/api/ddl_card.php?act=use3", {{"scode", "s1"}, {"userid", d.uid}, {"mac", account},
                                                  {"code", code}, {"pid", "1"}, {"cid", std::to_string(now++)}},
                   Sent().Token(d.token));
    };
    // This must be read before the call, as use sends the old value and then increments it.
    const auto cid = std::to_string(now.load());
    auto used = use("GIFT", "ann");
    EXPECT_EQ(used["code"], 1);
    EXPECT_EQ(used["cid"], cid) << "echoed for the client's check";
    EXPECT_EQ(used["reward"]["coins"], 500);
    EXPECT_EQ(use("GIFT", "ann")["code"], -2);
    // ann's use does not consume the card; uses are counted for each account.
    EXPECT_EQ(use("GIFT", "bob")["code"], 1);
    // An unknown code and an expired card give the same answer, while an empty code is refused as
    // a bad request.
    EXPECT_EQ(use("NOPE", "ann")["code"], -4);
    EXPECT_EQ(use("OLD", "ann")["code"], -4) << "expired";
    EXPECT_EQ(use("", "ann")["code"], -1);
}

TEST_F(GameServerTest, AGiftCardRedeemedAtOnceFromManyConnectionsCountsOnce) {
    Storage().PutGiftCard({"RACE", "{}", 0});
    const std::string ann = Register("ann")["t"];
    std::atomic<int> ok{0}, refused{0};
    std::vector<std::thread> threads;
    // Each request opens a connection of its own and has a different cid, so the eight are
    // separate attempts and not one request repeated.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            auto code = Ask("/api/ddl_card.php?act=use3", {{"mac", "ann"}, {"code", "RACE"}, {"cid", std::to_string(i + 1)}},
                            Sent().Token(ann))["code"];
            (code == 1 ? ok : refused)++;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(refused, 7);
    // The replies could be right while several uses were stored, so the table is counted as well.
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 1);
}

TEST_F(GameServerTest, TwoServerProcessesOnOneDatabaseLeaveTheDecisionsToIt) {
    auto ann = NewPlayer("ann");
    // The card is redeemed by bob while ann saves and orders, so each thread makes requests for
    // two accounts.
    const std::string bob = Register("bob")["t"];
    Storage().PutGiftCard({"RACE", "{}", 0});
    // The second server opens the same database by itself, so nothing that one server holds in its
    // own memory can settle which request wins.
    server::SdkServer second(Options(FrameworkKey), db_.Open());
    second.Start();
    const int ports[] = {server_->Port(), second.Port()};
    std::atomic<int> cards{0}, saves{0}, orders{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Even threads go to the first server and odd ones to the second, four each.
            int port = ports[i % 2];
            if (Ask("/api/ddl_card.php?act=use3", {{"mac", "bob"}, {"code", "RACE"}, {"cid", std::to_string(i + 1)}},
                    Sent().Port(port).Token(bob))["code"] == 1)
                ++cards;
            // The data differs from thread to thread on purpose: the same data under version 1
            // would pass as a repeated request, and more than one save would succeed.
            if (Save(ann, 1, "device " + std::to_string(i), "s1", port)["code"] == 1) ++saves;
            if (Ask("/order.html?act=add", {{"ext", "2||s1||ann||0||c||1||SAME||||0||p"}}, Sent().Port(port).Token(ann.token))["code"] == 1) ++orders;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(saves, 1) << "one version 1; the others are older than what is stored";
    EXPECT_EQ(orders, 1);
}

TEST_F(GameServerTest, ARepeatedOrderIsRefused) {
    const std::string ann = Register("ann")["t"];
    auto order = [&](const std::string& ext) {
        return Ask("/order.html?act=add", {{"ext", ext}, {"pkg", "p"}, {"ver", "0.1"}, {"pid", "Android"}},
                   Sent().Token(ann))["code"];
    };
    // The text has ten parts divided by double bars. The seventh, here A-1001, tells orders apart:
    // changing only it to A-1002 makes a new order.
    const std::string ext = "2||s1||ann||0||channel||1.0.0||A-1001||||0||coins100";
    EXPECT_EQ(order(ext), 1);
    EXPECT_EQ(order(ext), -1);
    EXPECT_EQ(order("2||s1||ann||0||channel||1.0.0||A-1002||||0||coins100"), 1);
    // The cases are an empty text, too few parts, a fourth part that is no number and an empty
    // seventh part. These get -3, so a malformed order is distinct from a repeated one.
    for (const char* bad : {"", "a||b", "2||s1||ann||x||c||1||A-1||||0||p", "2||s1||ann||0||c||1||||||0||p"})
        EXPECT_EQ(order(bad), -3) << bad;
    // Only the two accepted orders are stored; the repeat and the malformed ones leave no row.
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Orders), 2);
}

TEST_F(GameServerTest, LogsFeedbackEventsAndGameInitAreKept) {
    auto init = Ask("/api/gameinit.php?act=init", {{"pid", "1"}, {"sdk", "2"}, {"ver", "0.1"}, {"pkg", "p"},
                                                   {"apkdir", ""}, {"locale", "en"}, {"os", "Linux"}, {"device", "pc"}});
    EXPECT_EQ(init["code"], 1);
    EXPECT_EQ(init["update"], 0);
    EXPECT_EQ(init["otpion1"], 0);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Installs), 1);

    EXPECT_EQ(Ask("/api/zsly.php?act=log", {{"log", "Exception: boom"}, {"sid", "s17"}, {"scode", "s1"}})["code"], 1);
    // An empty log is refused and leaves no row, so the count below stays at 1.
    EXPECT_EQ(Ask("/api/zsly.php?act=log", {{"log", ""}})["code"], -1);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::ErrorLogs), 1);

    auto actions = [&](const std::string& data) {
        return Ask("/api/zsly.php?act=uploadlog", {{"sid", "s17"}, {"channel", "c"}}, Sent().Body({{"data", data}}));
    };
    // The second action has nothing but its type, and it is still kept: missing fields do not
    // spoil the batch.
    EXPECT_EQ(actions(R"({"target":[{"actionType":"level","time":5,"action":"win","data":"1"},{"actionType":"shop"}]})")["count"], 2);
    // Tried are no text, cut JSON, a target that is no array and an array whose element is no
    // object. None of them may add a row, so the count stays at 2.
    for (const char* bad : {"", "{", R"({"target":5})", R"({"target":[1]})"}) EXPECT_EQ(actions(bad)["code"], -1) << bad;
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::ActionLogs), 2);

    EXPECT_EQ(Ask("/api/feedback.php?act=feedback", {{"sid", "s17"}, {"msg", "hi"}, {"mail", "a@b.c"}})["code"], 1);
    EXPECT_EQ(Storage().FeedbackCount(), 1);

    // The three times are start, end and the time the client's cursor is compared with. Only this
    // event is both open now and meant for s1: the next is for s2, and the last ended a second
    // ago.
    Storage().AddEvent({0, "all", "race", R"({"x":1})", now - 10, now + 10, now - 5});
    Storage().AddEvent({0, "s2", "elsewhere", "{}", now - 10, now + 10, now - 4});
    Storage().AddEvent({0, "all", "over", "{}", now - 10, now - 1, now - 3});
    auto events = Ask("/servers.html?act=huodongv3", {{"scode", "s1"}, {"userid", "s17"}, {"last", "0"}});
    ASSERT_EQ(events["list"].size(), 1u);
    EXPECT_EQ(events["list"][0]["data"]["x"], 1);
    // The cursor equals the event's own time, so it is not sent again. The two other events have
    // later times and still stay out, because server and end are checked as well.
    EXPECT_EQ(Ask("/servers.html?act=huodongv3", {{"scode", "s1"}, {"last", std::to_string(now - 5)}})["code"], -1);
}

TEST_F(GameServerTest, CachedRoutesTakeTimeZeroAndOnlyThey) {
    // The last field is the content's update time, which the replies return as updtime and which
    // the client sends back to ask for anything newer.
    Storage().PutContent({"excel", "updates", R"([{"ver":2,"abname":"bundle"}])", 500});
    Storage().PutContent({"pass", "lp", R"({"levels":[1]})", 700});
    auto excel = Ask("/servers.html?act=gameexcel", {{"code", "updates"}, {"updtime", "0"}}, Sent().Time(0));
    EXPECT_EQ(excel["code"], 1) << "signed with 0, as the cached route verifies";
    EXPECT_EQ(excel["updtime"], 500);
    EXPECT_EQ(excel["data"][0]["abname"], "bundle");
    // The client already holds the version of time 500, so there is nothing to send.
    EXPECT_EQ(Ask("/servers.html?act=gameexcel", {{"code", "updates"}, {"updtime", "500"}}, Sent().Time(0))["code"], -1);
    EXPECT_EQ(Ask("/api/level.php?act=getpass", {{"code", "lp"}, {"updtime", "0"}}, Sent().Time(0))["updtime"], 700);
    EXPECT_EQ(Ask("/api/level.php?act=getpass", {{"code", "none"}}, Sent().Time(0))["code"], -1);

    EXPECT_EQ(Post("/user.html?act=login", {{"mname", "a"}}, Sent().Time(0)).status, 403) << "time 0 is for cached routes";
    // A clock 301 seconds off in either direction is refused before the request is served.
    for (std::int64_t skew : {-301, 301})
        EXPECT_EQ(Post("/api/date.php?", {}, Sent().Time(now + net::ProtocolTimeOffset + skew)).status, 403) << skew;
    auto date = Ask("/api/date.php?", {{"sid", "1"}, {"uid", "s11"}});
    // The reply gives the server's plain clock, without the offset that is added to the time in a
    // signed request.
    EXPECT_EQ(date["systime"], now.load());
    EXPECT_EQ(date["dend"], server::PeriodsAt(now).dayEnd);

    // Each key works only on its own routes: the one that opens date.php is refused on
    // cfgdate.php, and the other way round.
    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Key(SdkKey)).status, 403) << "the SDK key signs only the SDK's five";
    EXPECT_EQ(Post("/api/cfgdate.php?", {}, Sent().Key(FrameworkKey)).status, 403);
    EXPECT_EQ(Post("/api/cfgdate.php?", {}, Sent().Key(SdkKey)).status, 200);
    // The signature is good here, so the unknown act is reported as 404 and not as 403.
    EXPECT_EQ(Post("/zl.html?act=nosuch", {}).status, 404);
    {
        // The line looked at is the last one logged, so no other request may come between the 404
        // above and this check.
        std::lock_guard lock(logMutex_);
        EXPECT_TRUE(logs.back().starts_with("/zl.html nosuch 404 ") && logs.back().ends_with(": no such operation"))
            << logs.back();
    }
    // This replaces the running server with one on the same database. Post asks server_ for its
    // port on each call and so reaches the new one.
    Open("");
    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Key("")).status, 403) << "no framework key: nothing is served";
}

TEST_F(GameServerTest, LevelConfigSendsWhatTheClientLacksAndUserLevelsRoundTrip) {
    // All forty levels start with time 100; the next line replaces level 25 with a newer version
    // of time 200.
    for (int level = 1; level <= 40; ++level) Storage().PutLevel({"normal", 0, level, "{\"n\":" + std::to_string(level) + "}", 100});
    Storage().PutLevel({"normal", 0, 25, R"({"n":25,"new":true})", 200});
    // merge adds the common fields without overwriting any that the case passed in.
    auto levels = [&](Form extra) {
        extra.merge(Form{{"mode", "normal"}, {"start", "20"}, {"limit", "10"}, {"group", "0"}});
        std::vector<std::int64_t> nums;
        auto reply = Ask("/api/level.php?act=getlevel", extra);
        for (const auto& l : reply["list"]) nums.push_back(l["levelnum"]);
        // A refused request has no list and would look like a wrong result, so the whole reply is
        // printed here.
        if (nums.empty()) ADD_FAILURE() << reply;
        return nums;
    };
    EXPECT_EQ(levels({}).size(), 10u) << "nothing held: 20 to 29";
    // The client holds 18 to 29 as of time 100, which covers the range asked for, so only the
    // level changed since is sent.
    EXPECT_EQ(levels({{"lastend", "29"}, {"laststart", "18"}, {"updtime", "100"}}), (std::vector<std::int64_t>{25}));
    // The client holds 18 to 24 as of time 200. None of these changed later, so it gets the rest
    // of the range; 25 is among them because it is not held, not because it changed.
    EXPECT_EQ(levels({{"lastend", "24"}, {"laststart", "18"}, {"updtime", "200"}}),
              (std::vector<std::int64_t>{25, 26, 27, 28, 29}));

    const std::string ann = Register("ann")["t"];
    // The level data contains = and &, which also divide form fields, so it comes back whole only
    // if it is encoded and decoded properly.
    EXPECT_EQ(Ask("/api/level.php?act=savelevel", {{"id", "my1"}, {"pkg", "p"}, {"author", "ann"}},
                  Sent().Body({{"ldata", "tiles=1&2"}}).Token(ann))["code"], 1);
    auto loaded = Ask("/api/level.php?act=loadlevel", {{"id", "my1"}}, Sent().Token(ann));
    EXPECT_EQ(loaded["ldata"], "tiles=1&2");
    EXPECT_EQ(Ask("/api/level.php?act=loadlevel", {{"id", "none"}}, Sent().Token(ann))["code"], -1);
    EXPECT_EQ(Ask("/api/level.php?act=savelevel", {{"id", "my2"}}, Sent().Token(ann))["code"], -1) << "no level data";
}

TEST_F(GameServerTest, AnOlderDatabaseKeepsItsScoresOnTheSdkBoard) {
    // The server is closed first, so that it does not hold the database while the old tables are
    // put in its place.
    server_.reset();
    db_.Reset();
    // In this schema the scores have no board column, so the row says nothing about which board it
    // belongs to; the migration has to decide that.
    const char* old = R"sql(
        CREATE TABLE scores (pmtype INTEGER NOT NULL, period_end INTEGER NOT NULL, grp INTEGER NOT NULL, sid TEXT NOT NULL,
            nickname TEXT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL, icon TEXT NOT NULL,
            iconk TEXT NOT NULL, ext1 TEXT NOT NULL, ext2 TEXT NOT NULL, ceng INTEGER NOT NULL, time INTEGER NOT NULL,
            PRIMARY KEY (pmtype, period_end, grp, sid));
        CREATE TABLE feedback (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, sid TEXT NOT NULL, nickname TEXT NOT NULL,
            country TEXT NOT NULL, continent TEXT NOT NULL, adid TEXT NOT NULL, msg TEXT NOT NULL, mail TEXT NOT NULL,
            pkg TEXT NOT NULL, ver TEXT NOT NULL, data1 TEXT NOT NULL, data2 TEXT NOT NULL);
        INSERT INTO scores VALUES (1, 1798675200, 0, 'old', 'Old', 'US', 'NA', '', '', '', '', 42, 1);)sql";
    db_.Execute(old);
    // The version tells the next opening that these are the tables of schema 1 and that the later
    // migrations are still to run.
    db_.SetSchemaVersion(1);
    Open(FrameworkKey);
    // The board is left at its default, and the other fields match the inserted row. The old score
    // must turn up there with its value unchanged.
    server::BoardQuery q;
    q.pmtype = 1;
    q.periodEnd = 1798675200;
    auto page = Storage().ReadBoard(q);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].entry.ceng, 42);
    // The same query for s1 must find nothing, so the old score was moved to one board and not
    // spread over the game servers' boards.
    q.board = "s1";
    EXPECT_TRUE(Storage().ReadBoard(q).rows.empty());
}

}  // namespace

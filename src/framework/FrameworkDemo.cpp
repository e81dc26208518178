/*
 * Fills a developer scene with named operations that call the game-server client and print what
 * comes back. A typical operation writes a "> " line with its arguments, sends its request and
 * leaves a callback that later writes a "< " summary. The operations share the client's own state
 * (user data, server list, cached rank boards) and the list of found updates, so some build on
 * others: DownloadUpdate works on what CheckUpdate stored, and LoadLevel compares with the text
 * SaveLevel sends. The player name ties the account, save and level samples together.
 */
#include "framework/FrameworkDemo.h"

#include <limits>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/FrameworkLaunch.h"
#include "framework/FrameworkState.h"
#include "framework/Network.h"
#include "framework/PMType.h"
#include "framework/ServerConfig.h"
#include "sdk/ReplyFields.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdkDemo.h"

namespace VoreloFW {
namespace {

using Demo = VoreloSDK::DesktopSdkDemo;
using Json = Network::Json;
using Reply = Network::Reply;
using VoreloSDK::ReplyInt;
using VoreloSDK::ReplyText;

// The rank operations share this one board, so a score sent by UploadPM goes to the same board
// that GetPM, GetPMCache and GetMatch ask about.
constexpr std::int32_t Board = static_cast<std::int32_t>(PMType::Pass);

Network& Net() { return Network::instance(); }

// A player named on the command line wins. Otherwise the name comes from the first eight
// characters of the device id: "0123456789ab" gives "demo-01234567", and a shorter id is used
// whole. The password, level id and sample save are derived from this, so they change with it.
std::string Player() {
    const auto& options = FrameworkLaunch::CommandLine();
    return options.player.empty() ? "demo-" + VoreloSDK::VoreloApp::GetAndroidId().substr(0, 8) : options.player;
}

// A development account: the password only keeps two demo players apart.
std::string Password() { return "pw-" + Player(); }

// Gives "-" for an empty reply, a reply that is not an object, or a field with no readable text,
// so callers can print the result without checking first.
std::string Field(const Reply& reply, const char* name) {
    return reply && reply->is_object() ? ReplyText(*reply, name).value_or("-") : "-";
}

// "ok=true code=1", or the failure's errorcode for a refused request.
std::string Outcome(bool ok, const Reply& reply) {
    // Has to come first, because the lines below reach into the reply.
    if (!reply) return fmt::format("ok={} no reply", ok);
    // An errorcode takes precedence: a reply holding both fields shows its errorcode and not its
    // code. A reply with neither prints "code=-".
    if (reply->contains("errorcode")) return fmt::format("ok={} errorcode={}", ok, Field(reply, "errorcode"));
    return fmt::format("ok={} code={}", ok, Field(reply, "code"));
}

// What varies from run to run (addresses, clocks) goes on a line of its own before the
// summary, so that a script can expect the summary exactly; counts stay in the summary.
enum class Detail { OwnLine, InSummary };

// Makes the callback that prints a request's result. The detail function picks the interesting
// part out of a successful reply and may be left null when there is none to show.
Network::Callback Answer(Demo& demo, std::string what, std::function<std::string(const Reply&)> detail = nullptr,
                         Detail where = Detail::OwnLine) {
    // The callback runs after the caller has returned, so the label and detail are copied. The
    // demo is held by reference and must outlive the request.
    return [&demo, what, detail, where](bool ok, const Reply& reply) {
        // Detail runs only on success, so the detail functions need not handle refused requests.
        // Empty text adds neither a line of its own nor a trailing space to the summary.
        std::string text = ok && detail ? detail(reply) : std::string{};
        if (!text.empty() && where == Detail::OwnLine) demo.Write("  " + text);
        bool inSummary = !text.empty() && where == Detail::InSummary;
        // With three mails and code 1, GetMail prints "< GetMail ok=true code=1 mails=3".
        demo.Write(fmt::format("< {} {}{}", what, Outcome(ok, reply), inSummary ? " " + text : std::string{}));
    };
}

// Zero stands for an empty list as well as for a missing reply, a missing field or a field that is
// not an array.
std::size_t Count(const Reply& reply, const char* name) {
    if (!reply || !reply->is_object()) return 0;
    auto list = reply->find(name);
    // The end check must precede is_array, since the end iterator cannot be dereferenced.
    return list != reply->end() && list->is_array() ? list->size() : 0;
}

// Prints at most the first three rows, in the order the board holds them. Null is accepted because
// the callers pass on a lookup that may find no board.
void WriteBoard(Demo& demo, const PMData* board) {
    if (!board) return;
    for (std::size_t i = 0; i < board->rankList.size() && i < 3; ++i) {
        const auto& row = board->rankList[i];
        // The name falls back from nickname to sid to "?", so a row without either still prints.
        demo.Write(fmt::format("  {}. {} {}", row.pm, row.nickname.value_or(row.sid.value_or("?")), row.ceng));
    }
}

// The last server of the list: with several, it shows the choice at work.
std::string ChosenServer() {
    // Without a server list the code in the client's user data is used. The empty check also
    // guards back(), which needs at least one element.
    if (!Net().server_list || Net().server_list->empty()) return Net().userdata.scode;
    const auto& last = Net().server_list->back();
    // An entry that is not an object, or has no code, gives an empty string, and Login_Server is
    // then called with that.
    return last.is_object() ? ReplyText(last, "code").value_or("") : "";
}

// The content code the reference server announces its update files under.
constexpr const char* UpdateCode = "updates";

// What the last CheckUpdate found, for DownloadUpdate.
std::vector<Network::UpdateList>& FoundUpdates() { return FrameworkState::Current().foundUpdates; }

// SaveLevel and LoadLevel must agree on this id, so both take it from here.
std::string LevelId() { return "level-" + Player(); }
// For player "bob" this is {"tiles":[1,2,3],"by":"bob"}. The text must come out the same on each
// call, because LoadLevel compares the stored level with a fresh copy.
std::string SampleLevel() { return R"({"tiles":[1,2,3],"by":")" + Player() + "\"}"; }

// The outer pairs start with strings and so become an object, while {0, 2} becomes an array.
// LoadData reads "level" back from the save, which gives 12 for this sample.
Json SampleSave() {
    return {{"player", Player()}, {"level", 12}, {"coins", 345}, {"skins", {0, 2}}};
}

// The operations keep a reference to the demo, so they must not be run after it is gone.
std::vector<Demo::Operation> AccountOperations(Demo& demo) {
    return {
        {"Register", [&demo] {
             demo.Write("> Register " + Player());
             Net().Register(Player(), Password(), Answer(demo, "Register"));
         }},
        {"Login", [&demo] {
             demo.Write("> Login " + Player());
             Net().Login(Player(), Password(), Answer(demo, "Login", [](const Reply& r) { return "scode=" + Field(r, "scode"); }));
         }},
        {"GetServerList", [&demo] {
             demo.Write("> GetServerList");
             Net().GetServerList(Answer(demo, "GetServerList", [](const Reply& r) { return fmt::format("servers={}", Count(r, "list")); },
                                       Detail::InSummary));
         }},
        {"Login_Server", [&demo] {
             // Picked once and copied into the label, so the prompt, the request and the summary
             // name the same server even if the list changes before the reply.
             std::string code = ChosenServer();
             demo.Write("> Login_Server " + code);
             // The server address is read when the reply arrives, not when the request is sent, so
             // it shows what is current at that point.
             Net().Login_Server(code, Answer(demo, "Login_Server " + code, [](const Reply&) {
                                    return "server=" + ServerConfig::cur_serverurl();
                                }));
         }},
        {"SetNickname", [&demo] {
             std::string name = "Nick " + Player();
             demo.Write("> SetNickname " + name);
             Net().SetNickname(name, Answer(demo, "SetNickname"));
         }},
        {"GetServerTime", [&demo] {
             demo.Write("> GetServerTime");
             Net().GetServerTime(Answer(demo, "GetServerTime", [](const Reply& r) { return "systime=" + Field(r, "systime"); }));
         }},
        {"GetGameInitState", [&demo] {
             demo.Write("> GetGameInitState");
             // This callback receives a state object instead of a result flag and a reply, so
             // Answer does not fit and the summary is written here.
             Net().GetGameInitState([&demo](const Network::GameInitState& s) {
                 demo.Write(fmt::format("< GetGameInitState update={} level={}", s.needUpdate, s.updatelevel));
             });
         }},
    };
}

std::vector<Demo::Operation> DataOperations(Demo& demo) {
    return {
        {"SaveData", [&demo] {
             demo.Write("> SaveData " + SampleSave().dump());
             Net().SaveData(SampleSave(), Answer(demo, "SaveData"));
         }},
        {"LoadData", [&demo] {
             demo.Write("> LoadData");
             // The saved object arrives as a separate argument beside the raw reply, so this
             // callback formats its own summary.
             Net().LoadData([&demo](bool ok, const Reply& reply, const Reply& object) {
                 if (object) demo.Write("  " + object->dump());
                 // An empty object means there is no save to show; a save without a "level" field
                 // prints level=0.
                 std::string loaded = object ? fmt::format(" level={}", object->value("level", 0)) : " nothing saved";
                 // An empty reply is replaced by an empty object, so Outcome prints "code=-"
                 // instead of "no reply". A success with neither reply nor save reads "< LoadData
                 // ok=true code=- nothing saved". After a failure the save text is dropped.
                 demo.Write(fmt::format("< LoadData {}{}", Outcome(ok, reply ? reply : Reply(Json::object())), ok ? loaded : ""));
             });
         }},
        {"GetLevelConfig", [&demo] {
             demo.Write("> GetLevelConfig normal 1 10");
             Net().GetLevelConfig("normal", 1, 10, 0, Answer(demo, "GetLevelConfig", [](const Reply& r) {
                                      return fmt::format("levels={}", Count(r, "list"));
                                  }, Detail::InSummary));
         }},
        {"GetLevelData", [&demo] {
             demo.Write("> GetLevelData levelpass");
             Net().GetLevelData("levelpass", 60, Answer(demo, "GetLevelData"));
         }},
        {"SaveLevel", [&demo] {
             demo.Write("> SaveLevel " + LevelId());
             Net().SaveLevel(LevelId(), SampleLevel(), {}, Answer(demo, "SaveLevel"));
         }},
        {"LoadLevel", [&demo] {
             demo.Write("> LoadLevel " + LevelId());
             // The comparison is of exact text, so different spacing or key order in the stored
             // level gives same=false. A reply without "ldata" does too, as Field then returns
             // "-".
             Net().LoadLevel(LevelId(), Answer(demo, "LoadLevel", [](const Reply& r) {
                                 return fmt::format("same={}", Field(r, "ldata") == SampleLevel());
                             }, Detail::InSummary));
         }},
        {"UploadPM", [&demo] {
             auto score = FrameworkLaunch::CommandLine().score;
             demo.Write(fmt::format("> UploadPM {} {}", Board, score));
             Net().UploadPM(Board, score, std::numeric_limits<std::int64_t>::max(), Answer(demo, "UploadPM"));
         }},
        {"GetPM", [&demo] {
             demo.Write(fmt::format("> GetPM {}", Board));
             Net().GetPM(Board, "", "", Answer(demo, "GetPM", [](const Reply& r) {
                             // "rows" counts the list in this reply, while "mine" comes from its
                             // separate "data" object and is 0 when that or its field is missing.
                             // The contains check is needed because indexing a const JSON object
                             // requires the key to exist.
                             return fmt::format("rows={} mine={}", Count(r, "list"),
                                                r && r->contains("data") ? ReplyInt((*r)["data"], "pm_paiming").value_or(0) : 0);
                         }, Detail::InSummary), true, 100, 0);
         }},
        {"GetPMCache", [&demo] {
             demo.Write(fmt::format("> GetPMCache {}", Board));
             Net().GetPMCache(60, Board, "", "", [&demo](bool ok, const Reply& reply) {
                 // Prints the board the client holds rather than the rows of this reply. The
                 // lookup must use the same board and empty strings as the request above, and its
                 // result is null when there is no such board.
                 const PMData* board = Net().GetTempRankData(Board, "", "");
                 WriteBoard(demo, board);
                 demo.Write(fmt::format("< GetPMCache {} merged={} mine={}", Outcome(ok, reply),
                                        board ? board->rankList.size() : 0, board ? board->myRank.pm : 0));
             }, true, 100, 0);
         }},
        {"GetPMHist", [&demo] {
             demo.Write(fmt::format("> GetPMHist {} previous period", Board));
             Net().GetPMHist(Board, 0, "", "", Answer(demo, "GetPMHist", [](const Reply& r) {
                                 return fmt::format("rows={}", Count(r, "list"));
                             }, Detail::InSummary), 100, 0);
         }},
        {"GetTempRankDataHist", [&demo] {
             // There is no request line or callback here: the board is looked up and printed at
             // once, with zeros when there is none. Run GetPMHist first if its rows are wanted.
             const PMData* board = Net().GetTempRankDataHist(Board, "", "");
             WriteBoard(demo, board);
             demo.Write(fmt::format("< GetTempRankDataHist merged={} mine={}", board ? board->rankList.size() : 0,
                                    board ? board->myRank.pm : 0));
         }},
        {"ClearTempRankDataHist", [&demo] {
             bool removed = Net().ClearTempRankDataHist(Board, "", "", 0, 100);
             demo.Write(fmt::format("< ClearTempRankDataHist removed={}", removed));
         }},
        {"GetMatch", [&demo] {
             demo.Write(fmt::format("> GetMatch {}", Board));
             // The score is cast to 32 bits here while UploadPM passes it uncast, so the two agree
             // only for scores within that range.
             Net().GetMatch(Board, static_cast<std::int32_t>(FrameworkLaunch::CommandLine().score), "", "",
                            Answer(demo, "GetMatch", [](const Reply& r) { return fmt::format("rows={}", Count(r, "list")); },
                                   Detail::InSummary), 5);
         }},
    };
}

std::vector<Demo::Operation> UpdateOperations(Demo& demo) {
    return {
        {"GetExcel", [&demo] {
             demo.Write(fmt::format("> GetExcel {}", UpdateCode));
             // The entries are counted from "data", not from "list" as in most other operations.
             Net().GetExcel(UpdateCode, Answer(demo, "GetExcel", [](const Reply& r) {
                                return fmt::format("entries={}", Count(r, "data"));
                            }, Detail::InSummary));
         }},
        {"CheckUpdate", [&demo] {
             demo.Write(fmt::format("> CheckUpdate {}", UpdateCode));
             Net().CheckUpdate(UpdateCode, [&demo](bool ok, const std::vector<Network::UpdateList>& list) {
                 // Copied because DownloadUpdate runs later, when the callback's argument is gone.
                 // It is replaced whether or not the check succeeded, so a later download uses
                 // this result and not an older one.
                 FoundUpdates() = list;
                 for (const auto& entry : list) demo.Write(fmt::format("  {} ver {}", entry.abname, entry.ver));
                 demo.Write(fmt::format("< CheckUpdate ok={} files={}", ok, list.size()));
             });
         }},
        {"DownloadUpdate", [&demo] {
             demo.Write(fmt::format("> DownloadUpdate {} files", FoundUpdates().size()));
             // Total 0 marks the end of the whole run and has to be tested first, since Downloaded
             // >= 0 would otherwise pass as a finished file. For a file of 1000 bytes, a report at
             // 400 prints nothing and the one at 1000 prints its line.
             Net().DownloadUpdate(FoundUpdates(), [&demo](const Network::DownloadData& d) {
                 // A line per finished file and one at the end, not one per piece.
                 if (d.Total == 0)
                     demo.Write(fmt::format("< DownloadUpdate done {}/{}", d.index, d.FileCount));
                 else if (d.Downloaded >= d.Total)
                     demo.Write(fmt::format("  {} {}/{} {} bytes", d.ABName, d.index, d.FileCount, d.Total));
             });
         }},
    };
}

std::vector<Demo::Operation> ServiceOperations(Demo& demo) {
    return {
        {"GetMail", [&demo] {
             demo.Write("> GetMail 0 en");
             Net().GetMail(0, "en", Answer(demo, "GetMail", [](const Reply& r) { return fmt::format("mails={}", Count(r, "list")); },
                                 Detail::InSummary));
         }},
        {"GetNotice", [&demo] {
             demo.Write("> GetNotice 0 en");
             Net().GetNotice(0, "en", Answer(demo, "GetNotice", [](const Reply& r) { return fmt::format("notices={}", Count(r, "list")); },
                                 Detail::InSummary));
         }},
        {"LibaoCard", [&demo] {
             const auto& card = FrameworkLaunch::CommandLine().card;
             demo.Write("> LibaoCard " + card);
             Net().LibaoCard(card, Answer(demo, "LibaoCard"));
         }},
        {"NewPayOrder", [&demo] {
             // The order takes the server code from the client's user data as it stands now, so
             // log in to the wanted server beforehand.
             Network::Order order;
             order.username = Player();
             order.scode = Net().userdata.scode;
             // Stored in the order before printing, so the number shown is the one sent.
             order.order = VoreloSDK::VoreloApp::GenerateOrderNo();
             order.proid = "com.kelvra.morvanta.noads";
             demo.Write("> NewPayOrder " + order.order);
             Net().NewPayOrder(order, Answer(demo, "NewPayOrder"));
         }},
        {"Feedback", [&demo] {
             demo.Write("> Feedback");
             Net().Feedback(VoreloSDK::VoreloApp::GetAndroidId(), "Sent from the developer scene", "dev@example.com",
                            Answer(demo, "Feedback"));
         }},
        {"UploadLog", [&demo] {
             // Both actions go out in a single request. The "2 actions" in the prompt is fixed
             // text, so keep it in step with this list.
             std::vector<ActionLog> logs{{"level", Network::GetCurTime(), "enter", "12"},
                                         {"level", Network::GetCurTime(), "pass", "12"}};
             demo.Write("> UploadLog 2 actions");
             Net().UploadLog(logs, Answer(demo, "UploadLog"));
         }},
        {"GetHuodong", [&demo] {
             demo.Write("> GetHuodong 0");
             Net().GetHuodong(0, Answer(demo, "GetHuodong", [](const Reply& r) { return fmt::format("events={}", Count(r, "list")); },
                                 Detail::InSummary));
         }},
    };
}

}  // namespace

// Reuses the SDK demo scene with another title and other operations, then hides the part that does
// not apply.
Demo& FrameworkDemo::Build(engine::Scene& scene) {
    engine::Log::Info("morvanta: the developer scene of the game-server client, player {}", Player());
    // The operations are supplied through a function because they capture the demo, which must
    // exist first. The inner demo is the one being built and hides the outer name, which is not
    // yet bound at that time.
    auto& demo = Demo::Build(scene, "Game server", [](Demo& demo) {
        // Account operations come first, so registering and logging in stand ahead of the data,
        // service and update operations appended below.
        auto operations = AccountOperations(demo);
        for (auto list : {DataOperations(demo), ServiceOperations(demo), UpdateOperations(demo)})
            operations.insert(operations.end(), list.begin(), list.end());
        return operations;
    });
    // The SDK scene's advert rewards have no meaning here.
    if (auto* rewards = demo.node()->Find("Rewards")) rewards->SetActive(false);
    return demo;
}

}  // namespace VoreloFW

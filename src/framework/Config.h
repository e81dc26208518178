#pragma once
// The addresses of the maker's general game servers, built from VorFWSettings each time
// one is read ("<scheme>://<label>.<server name>.<domain>/"), and the framework's signing
// key. Nothing here is sent until a deployment names a real domain.

#include <string>

namespace VoreloFW {

struct Config {
    static const std::string& Key();  // the signing key: never log or send it
    static std::string Chatroom();

    // --- server bases
    static std::string onlineUrl();
    static std::string mainUrl();
    static std::string serverUrl();
    static std::string orderUrl();
    static std::string staticUrl();
    // --- the SDK server's addresses (its own base, a deployment value)
    static std::string sdkUrl();
    static std::string gamelevelurl();

    // --- endpoints
    static std::string getdate() { return onlineUrl() + "api/date.php?"; }
    static std::string getlevelconfig() { return onlineUrl() + "api/zsly.php?act=levelconfig"; }
    static std::string regurl() { return mainUrl() + "user.html?act=reg"; }
    static std::string loginurl() { return mainUrl() + "user.html?act=login"; }
    static std::string serlisturl() { return mainUrl() + "servers.html?act=serlist2"; }
    static std::string gameexcelurl() { return mainUrl() + "servers.html?act=gameexcel"; }
    static std::string huodongurl() { return mainUrl() + "servers.html?act=huodongv3"; }
    static std::string getorderurl() { return orderUrl() + "order.html?act=query"; }
    static std::string addorder() { return orderUrl() + "order.html?act=add"; }
    static std::string getversion() { return onlineUrl() + "api/zsly.php?act=verlist"; }
    static std::string log() { return onlineUrl() + "api/zsly.php?act=log"; }
    static std::string uploadsjpm() { return onlineUrl() + "api/gh.php?act=uploadsjpm"; }
    static std::string getsjpm() { return onlineUrl() + "api/gh.php?act=getsjpm"; }
    static std::string getsjpmhist() { return onlineUrl() + "api/gh.php?act=getsjpmhist"; }
    static std::string card_use() { return onlineUrl() + "api/ddl_card.php?act=use3"; }
    static std::string mail() { return onlineUrl() + "api/mail.php?act=check"; }
    static std::string gonggao() { return onlineUrl() + "api/mail.php?act=gonggao"; }
    static std::string uploadlog() { return onlineUrl() + "api/zsly.php?act=uploadlog"; }
    static std::string feedback() { return onlineUrl() + "api/feedback.php?act=feedback"; }
    static std::string savelevel() { return onlineUrl() + "api/level.php?act=savelevel"; }
    static std::string loadlevel() { return onlineUrl() + "api/level.php?act=loadlevel"; }
    static std::string getlevel() { return onlineUrl() + "api/level.php?act=getlevel"; }

    // Whether the settings name a domain that can be reached (not empty, not a
    // placeholder under ".invalid").
    static bool HasDomain();
};

}  // namespace VoreloFW

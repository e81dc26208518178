/*
 * Holds the request paths that belong behind the chosen server's base address. The paths have
 * neither a host nor a leading slash, so they are of no use alone. Each already opens its query
 * with "act", so further fields must be joined with "&", not a second "?".
 */
#pragma once
// The endpoint paths on the game server chosen at login, and that server's base address
// (empty until Network::Login_Server has chosen one).

#include <string>

namespace VoreloFW {

struct ServerConfig {
    // Returns a reference, so assigning to it changes the address for every later reader of the
    // same state.
    static std::string& cur_serverurl();  // the installed FrameworkState's

    static inline const std::string serloginurl = "server.html?act=login";
    // The digits are part of the action name sent and differ between saving and loading, so
    // neither can be derived from the other.
    static inline const std::string savedataurl = "data.html?act=save4";
    static inline const std::string loaddataurl = "data.html?act=load3";
    static inline const std::string setnickname = "nickname.html?act=setnickname";
    static inline const std::string setzaoyuzhankill = "zl.html?act=uploadzaoyu";
    static inline const std::string getzaoyupaiming = "zl.html?act=getzaoyupaiming";
    static inline const std::string getbosshurt = "zl.html?act=getbosshurt";
    static inline const std::string getbosspaiming = "zl.html?act=getbosspaiming";
    static inline const std::string zhaohuanghboss = "zl.html?act=zhaohuanghboss";
    static inline const std::string getghboss = "zl.html?act=getghboss";
    static inline const std::string uploadghboss = "zl.html?act=uploadghboss";
    static inline const std::string getghbosspaiming = "zl.html?act=getghbosspaiming";
    static inline const std::string getghbosspaiminglist = "zl.html?act=getghbosspaiminglist";
    // The spelling "recahrge" is part of the request text; changing it here changes what the
    // server is asked for.
    static inline const std::string uploadrecahrge = "zl.html?act=uploadrecahrge2";
    static inline const std::string getrecahrgepaiming = "zl.html?act=getrecahrgepaiming";
    static inline const std::string uploadpm = "zl.html?act=uploadpm2";
    static inline const std::string getpm = "zl.html?act=getpm2";
    static inline const std::string getpmhist = "zl.html?act=getpmhist2";
    static inline const std::string getmatch = "zl.html?act=getmatch";
    static inline const std::string getzlpaiming = "zl.html?act=getzlpaiming";
    static inline const std::string getzcdatabyzhanli = "zl.html?act=getzcdatabyzhanli";
    static inline const std::string uploadzhanchang = "zl.html?act=uploadzhanchang";
    static inline const std::string getzhanchangpaiming = "zl.html?act=getzhanchangpaiming";
};

}  // namespace VoreloFW

#pragma once
// What the game's client and the SDK server agree on besides the signatures.

#include <cstdint>
#include <string_view>

namespace net {

// Added to the device's Unix time for every request's "time" field (and so to the
// time a reply is signed with); the server subtracts it before comparing with its clock.
inline constexpr std::int64_t ProtocolTimeOffset = 1000;

namespace Paths {
inline constexpr std::string_view ServerTime = "api/cfgdate.php";
inline constexpr std::string_view Leaderboard = "api/cfgpm.php";
inline constexpr std::string_view Feedback = "api/cfgfeedback.php";
}  // namespace Paths

namespace Acts {
inline constexpr std::string_view UploadPM = "uploadpm3";
inline constexpr std::string_view GetPM = "getpm2";
inline constexpr std::string_view GetPMHist = "getpmhist2";
inline constexpr std::string_view Feedback = "feedback";
}  // namespace Acts

}  // namespace net

#pragma once
// How the desktop SDK behaves. Read from DesktopSdk.json in the data folder (every field
// optional; a malformed file, an unknown field or a value out of its range is logged and
// the defaults stay), then from the command line (--sdk key=value, same keys and checks). The defaults make the game pleasant to play:
// adverts always ready after a short fill, organic install, cash-outs accepted.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace VoreloSDK {

enum class AdvertFill { Always, Never, Sometimes };
enum class CashOutDecision { Accept, Refuse, Ask };  // Ask: a dialog (or the script) decides

struct DesktopOffer {
    std::string title;
    int coins = 0;
};

struct DesktopSdkSettings {
    static constexpr const char* FileName = "DesktopSdk.json";

    AdvertFill adverts = AdvertFill::Always;
    float fillChance = 0.5f;         // Sometimes: chance that a fill finds an advert
    float countdownSeconds = 5;      // a rewarded video pays when closed after this
    float interstitialSeconds = 2;   // before an interstitial's close button appears
    float fillDelaySeconds = 3;      // after an advert, before the next one is ready
    double revenue = 0.0125;         // dollars per rewarded video
    bool organic = true;
    std::string network = "Organic";
    std::string adgroup;
    float initDelaySeconds = 1;      // before GetInitState answers
    float answerDelaySeconds = 0.3f; // before cash-out, lists, login and credits answer
    CashOutDecision cashOut = CashOutDecision::Accept;
    bool canPay = true;
    std::vector<DesktopOffer> offers = {
        {"Reach level 10 in Garden Rush", 150}, {"Install and open Word Trek", 80}, {"Answer a short survey", 40}};

    // Each field present in `json`; `source` names the file in the log line.
    bool Apply(const nlohmann::json& json, std::string_view source);  // false when a field was refused
    // "key=value" with a key of the file; false (logged) for an unknown key or bad value.
    bool ApplyOption(std::string_view option);
    // The keys with their accepted values, for the help and the error lines:
    // "adverts (always, never, sometimes), fillChance (0 to 1), ...".
    static std::string Keys();
    // Defaults, then the file in `dataFolder`, then the options.
    static DesktopSdkSettings Load(const std::filesystem::path& dataFolder, const std::vector<std::string>& options = {});
};

}  // namespace VoreloSDK

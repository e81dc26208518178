/*
 * Fills a store with sample rows and writes the one sample file that the seeded game table names.
 * The early return in the seeding covers the keyed rows after it as well as the mail.
 */
#include "server/DemoData.h"

#include <fstream>
#include <string>

namespace server {

void SeedDemoData(Storage& storage, std::int64_t now) {
    for (const auto& existing : storage.ReadMail({"notice", "all", "all", "", 0, 1}))
        if (existing.title == "Welcome") return;  // mail and events are rows, not keyed: add them once
    storage.AddMail({0, "notice", "all", "all", "", "Welcome", "The reference server is running.", "{}", now});
    storage.AddMail({0, "notice", "all", "all", "de", "Willkommen", "Der Referenzserver läuft.", "{}", now});
    storage.AddMail({0, "mail", "all", "all", "", "A gift", "100 coins for every player.", R"({"coins":100})", now});
    // Started an hour before now and ending 30 days after it, so the event is already running when
    // seeded.
    storage.AddEvent({0, "all", "Weekend race", R"({"pmtype":30001})", now - 3600, now + 30 * 86400, now});
    storage.PutGiftCard({"MORVANTA", R"({"coins":500})", 0});
    storage.PutContent({"excel", "updates", R"([{"ver":1,"abname":"levels_extra"}])", now});
    storage.PutContent({"pass", "levelpass", R"({"levels":[1,2,3]})", now});
    // Level 1 gets 3 tiles and level 10 gets 30; the update file continues with 33 and 36 for
    // levels 11 and 12.
    for (int level = 1; level <= 10; ++level)
        storage.PutLevel({"normal", 0, level, R"({"tiles":)" + std::to_string(level * 3) + "}", now});
}

void WriteDemoUpdateFiles(const std::filesystem::path& dataDir) {
    const auto folder = dataDir / "uploadfiles" / "com.kelvra.morvanta";
    std::filesystem::create_directories(folder);
    const auto file = folder / "levels_extra";
    if (std::filesystem::exists(file)) return;
    std::ofstream(file, std::ios::binary) << R"({"levels":[{"levelnum":11,"tiles":33},{"levelnum":12,"tiles":36}]})";
}

}  // namespace server

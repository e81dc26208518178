#pragma once
// A few rows for trying the game-server side by hand or from a developer scene: a notice and
// a mail to everyone in two languages, a gift card, an event, a game table, level-pass data
// and ten levels. Seeding twice changes nothing but the rows' times.

#include <cstdint>
#include <filesystem>

#include "server/Storage.h"

namespace server {

void SeedDemoData(Storage& storage, std::int64_t now);
// The update file the demo game table announces ("levels_extra" of the game's package), in
// the data folder the server serves update files from; one there already is kept.
void WriteDemoUpdateFiles(const std::filesystem::path& dataDir);

}  // namespace server

#pragma once
// A few rows for trying the game-server side by hand or from a developer scene: a notice and
// a mail to everyone in two languages, a gift card, an event, a game table, level-pass data
// and ten levels. Seeding twice changes nothing but the rows' times.

#include <cstdint>

#include "server/Storage.h"

namespace server {

void SeedDemoData(Storage& storage, std::int64_t now);

}  // namespace server

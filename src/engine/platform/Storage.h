#pragma once
// Keeping the data folder. On desktop a file is kept once written and renamed; in the browser
// the folder lives in memory over IndexedDB, and a write is kept only when the folder has been
// synced there. KeepDataFolder starts that sync (or one more after the one under way).

namespace engine::platform {

void KeepDataFolder();
// Every write asked so far has been kept (on desktop: always).
bool DataFolderKept();

}  // namespace engine::platform

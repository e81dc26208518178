// Feeds arbitrary bytes to the save-file reader: it must neither crash, hang nor leak,
// and whatever it accepts must survive our own writer unchanged.
#include <cstdint>
#include <string_view>

#include "data/Nrbf.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "engine/Log.h"

namespace {

// The reader comes as a function pointer, so the value is read back by the same function that
// accepted it. A refused input passes; an accepted one traps when its written form is refused or
// compares unequal.
template <class T>
void RoundTrip(const SaveRead<T>& read, SaveRead<T> (*again)(std::string_view)) {
    if (!read.value) return;
    auto second = again(SaveFormat::Write(*read.value));
    if (!second.value || !(*second.value == *read.value)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // A static's initialiser runs once per process, so the log level is set on the first input
    // only.
    static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Assert), true);
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)nrbf::Parse(bytes, error);
    // Each reader gets the same bytes, so it also meets data meant for the other four.
    RoundTrip(SaveFormat::ReadPlayerData(bytes), &SaveFormat::ReadPlayerData);
    RoundTrip(SaveFormat::ReadTaskData(bytes), &SaveFormat::ReadTaskData);
    RoundTrip(SaveFormat::ReadOnlineRewardData(bytes), &SaveFormat::ReadOnlineRewardData);
    RoundTrip(SaveFormat::ReadWithdrawalRecordData(bytes), &SaveFormat::ReadWithdrawalRecordData);
    RoundTrip(SaveFormat::ReadSkinData(bytes), &SaveFormat::ReadSkinData);
    // The JSON is thrown away: this call only has to return.
    if (auto kind = SaveJson::DetectKind(bytes)) (void)SaveJson::ToJson(*kind, bytes);
    return 0;
}

// The two save-file readers against each other: for every input, either both refuse it
// or both give the same records and the same fixes. The direct reader may hand a file
// over to the general one, but then the result must be the general one's as it stands.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/SaveFormat.h"
#include "engine/Log.h"

namespace {

template <class T>
void Compare(std::string_view bytes) {
    auto usual = SaveFormat::Read<T>(bytes);
    auto general = SaveFormat::Read<T>(bytes, SaveReader::General);
    if (usual.value.has_value() != general.value.has_value()) __builtin_trap();
    if (usual.fixes != general.fixes) __builtin_trap();
    if (usual.value && !(*usual.value == *general.value)) __builtin_trap();
    if (usual.reader == SaveReader::General && usual.error != general.error) __builtin_trap();
    if (usual.reader == SaveReader::Direct && !usual.value) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Assert), true);
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Compare<PlayerData>(bytes);
    Compare<std::vector<TaskInfo>>(bytes);
    Compare<std::vector<OnlineRewardInfo>>(bytes);
    Compare<std::vector<WithdrawalRecordInfo>>(bytes);
    Compare<std::vector<SkinInfo>>(bytes);
    return 0;
}

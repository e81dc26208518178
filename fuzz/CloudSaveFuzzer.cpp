// The cloud save's reader on any text a server might send back: it refuses or yields an
// object, never crashes; and whatever it yields, written again, reads back the same.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "framework/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Assert), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Both as the Base64 text the reply carries and as the packed bytes inside it.
    for (const std::string& input : {std::string(text), VoreloFW::SaveFile::Base64Encode(text)}) {
        auto object = VoreloFW::SaveFile::Read("gamedata_data", input);
        if (!object) continue;
        auto again = VoreloFW::SaveFile::Read("gamedata_data", VoreloFW::SaveFile::Write("gamedata_data", *object));
        if (!again || *again != *object) __builtin_trap();
    }
    return 0;
}

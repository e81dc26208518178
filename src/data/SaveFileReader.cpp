/*
 * Reads the bytes of save files and keeps a bad file from being overwritten. A missing file just
 * yields nothing, while a failed read, or content the caller refuses through KeepAside, leads to a
 * rename and, if that fails, to protection in FileSaver. ProgressLocked reports from that same
 * list of protected files.
 */
#include "data/SaveFileReader.h"

#include <fmt/format.h>

#include "data/FileSaver.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

// "2026-12-29-10:30:00" -> "2026-12-29-103000": no colons in file names.
std::string FileDate() {
    std::string date = engine::Clock::NowText();
    std::erase(date, ':');
    return date;
}

// Tries the plain dated name, then numbered ones: "PlayerData.txt.corrupt-2026-12-29-103000", then
// the same with "-1", "-2" and so on, so an earlier copy is not replaced.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + FileDate();
    std::error_code error;
    // With an error code `exists` does not throw; on a failure it returns false, the loop ends and
    // the rename reports the trouble.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = file;
        aside += fmt::format(".corrupt-{}-{}", FileDate(), n);
    }
    return aside;
}

// The moved copy's name, or nothing when the file stays (and is then protected).
std::optional<std::string> MoveAsideOrProtect(const std::filesystem::path& file, std::error_code& error) {
    if (auto aside = SaveFileReader::MoveAside(file, error)) return aside->filename().string();
    FileSaver::Instance().Protect(file);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveFileReader::Read(const std::filesystem::path& file, std::string_view owner) {
    std::string bytes;
    std::error_code error = FileSaver::Instance().Layer()->Read(file, bytes);
    if (!error) return bytes;
    // No file is the normal state before the first save, so it is neither logged nor protected.
    if (error == std::errc::no_such_file_or_directory) return std::nullopt;
    // Kept apart from `error`, because the log line may have to give both reasons: why the read
    // failed and why the move did.
    std::error_code moveError;
    if (auto aside = MoveAsideOrProtect(file, moveError))
        engine::Log::Error("{}: cannot open \"{}\": {}; kept as \"{}\", using defaults", owner, file.string(),
                           error.message(), *aside);
    else
        engine::Log::Error("{}: cannot open \"{}\": {}; cannot move it aside either ({}): it is not written over "
                           "and progress is not saved while the game runs",
                           owner, file.string(), error.message(), moveError.message());
    return std::nullopt;
}

std::string SaveFileReader::KeepAside(const std::filesystem::path& file) {
    // Set by the failed rename, and used only for the second text.
    std::error_code error;
    if (auto aside = MoveAsideOrProtect(file, error)) return fmt::format("kept as \"{}\"", *aside);
    return fmt::format("could not move it aside ({}): it is not written over while the game runs", error.message());
}

std::optional<std::filesystem::path> SaveFileReader::MoveAside(const std::filesystem::path& file,
                                                              std::error_code& error) {
    auto aside = FreeAsideName(file);
    error = FileSaver::Instance().Layer()->Rename(file, aside);
    if (error) return std::nullopt;
    return aside;
}

bool SaveFileReader::ProgressLocked() { return !FileSaver::Instance().ProtectedFiles().empty(); }

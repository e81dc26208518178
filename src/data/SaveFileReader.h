#pragma once
// Reading a save file so that no later save can destroy it unseen. A file that exists but
// cannot be read, or whose content is refused, is moved aside as "<name>.corrupt-<date>"
// and the caller uses its defaults; when even the move fails, the file is protected
// (FileSaver::Protect): nothing is written over it for the rest of the run, and the home
// screen tells the player that progress cannot be saved (SaveFileReader::ProgressLocked).
// The reads and the moves go through FileSaver's file layer, so tests can make them fail.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

class SaveFileReader {
public:
    // The file's bytes; nothing when there is no file or it cannot be read (logged as
    // "<owner>: cannot open ...", then moved aside or protected).
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string_view owner);

    // For a file whose content was refused: moves it aside, or protects it when that fails.
    // The text for the caller's log line: kept as "<name>" / why it stays where it is.
    static std::string KeepAside(const std::filesystem::path& file);

    // Renames `file` to a free "<name>.corrupt-<date>[-n]" beside it; the new name, or nothing
    // (with `error`) when the rename failed. Protects nothing: for files that are not saves.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error);

    // True once any save file of this run is protected.
    static bool ProgressLocked();
};

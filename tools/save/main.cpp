// morvanta-save: lets support inspect and repair a player's save files.
//   morvanta-save dump FILE               prints any of the six save files as JSON
//   morvanta-save write KIND IN.json OUT  writes one (KIND: player, task, online,
//                                         withdrawal, skin, leveluse) crash-safely
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "data/FileLayer.h"
#include "data/FileSaver.h"
#include "data/SaveJson.h"
#include "engine/File.h"

namespace {

int Dump(const std::string& file, const std::string& kindName) {
    auto bytes = engine::ReadFile(file);
    if (!bytes) {
        std::cerr << "morvanta-save: cannot open \"" << file << "\": " << bytes.error << "\n";
        return 1;
    }
    // A kind given by the user takes the place of the file name. If the one consulted yields no
    // kind, the contents decide, so a renamed save can still be dumped.
    auto kind = kindName.empty() ? SaveJson::KindFromName(file) : SaveJson::KindFromName(kindName);
    if (!kind) kind = SaveJson::DetectKind(*bytes);
    if (!kind) {
        std::cerr << "morvanta-save: \"" << file << "\" is not a save file of a known kind (try --kind)\n";
        return 1;
    }
    auto result = SaveJson::ToJson(*kind, *bytes);
    if (!result.text) {
        std::cerr << "morvanta-save: cannot read \"" << file << "\" as " << SaveJson::Name(*kind) << ": "
                  << result.error << "\n";
        return 1;
    }
    // Notes go to stderr, so that stdout holds the JSON alone and can be redirected to a file for
    // the write command.
    for (const auto& fix : result.fixes) std::cerr << "morvanta-save: the game would clamp " << fix << "\n";
    std::cout << *result.text;
    return 0;
}

int Write(const std::string& kindName, const std::string& input, const std::string& output) {
    auto kind = SaveJson::KindFromName(kindName);
    if (!kind) {
        std::cerr << "morvanta-save: unknown kind \"" << kindName << "\"\n";
        // A wrong kind is a usage mistake and exits with 2, while file and content failures exit
        // with 1.
        return 2;
    }
    auto json = engine::ReadFile(input);
    if (!json) {
        std::cerr << "morvanta-save: cannot open \"" << input << "\": " << json.error << "\n";
        return 1;
    }
    // The whole conversion happens before the output is touched, so bad JSON leaves an existing
    // save as it was.
    auto result = SaveJson::FromJson(*kind, *json);
    if (!result.text) {
        std::cerr << "morvanta-save: \"" << input << "\": " << result.error << "\n";
        return 1;
    }
    // A returned error that tests true means the write failed; success falls through to 0.
    if (auto error = FileSaver::WriteAtomically(*FileLayer::System(), output, *result.text)) {
        std::cerr << "morvanta-save: cannot write \"" << output << "\": " << error.message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Inspect and repair Morvanta save files"};
    app.require_subcommand(1);
    // kind is filled by dump's option or by write's positional argument. Only one subcommand runs,
    // so they cannot clash, and it stays empty when dump gets no --kind, which Dump takes as a cue
    // to use the file name.
    std::string file, kind, input, output;
    auto* dump = app.add_subcommand("dump", "print a save file as JSON");
    dump->add_option("FILE", file, "the save file")->required();
    dump->add_option("--kind", kind, "player, task, online, withdrawal, skin or leveluse (default: from the name)");
    auto* write = app.add_subcommand("write", "write a save file from JSON");
    write->add_option("KIND", kind, "player, task, online, withdrawal, skin or leveluse")->required();
    write->add_option("IN", input, "the JSON")->required();
    write->add_option("OUT", output, "the save file to write")->required();
    // Leaves main on bad arguments or a help request, before any save file is opened.
    CLI11_PARSE(app, argc, argv);
    if (*dump) return Dump(file, kind);
    return Write(kind, input, output);
}

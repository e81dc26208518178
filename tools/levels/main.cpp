// morvanta-levels: writes, checks and plays the level layouts.
//
//   morvanta-levels generate [--out DIR] [--seed S] [--count N]
//   morvanta-levels check [--dir DIR] [--deals N] [--markdown FILE] [--no-solve]
//   morvanta-levels solve N [--dir DIR] [--deals N] [--seed S] [--level L]

#include <cstdio>
#include <fstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "LevelCheck.h"
#include "LevelGenerator.h"
#include "LevelSolver.h"
#include "engine/File.h"

namespace {

// The root comes from a macro set at build time, not from the folder the tool is started in.
const std::string DefaultFolder = std::string(MORVANTA_SOURCE_DIR) + "/assets/Source/Levels/Assets/DataFile";

int Generate(const std::string& folder, std::uint64_t seed, int count) {
    levels::GeneratorOptions options;
    options.seed = seed;
    options.count = count;
    const auto generated = levels::GenerateLevels(options);
    std::string error;
    // The whole set is generated before anything is written, and the summary is printed only once
    // WriteLevels has succeeded.
    if (!levels::WriteLevels(generated, folder, error)) {
        fmt::print(stderr, "morvanta-levels: {}\n", error);
        return 1;
    }
    for (const auto& level : generated)
        fmt::print("LEVEL_{}: {} tiles, {} layers, {} faces, {} / {}\n", level.layout.id, level.layout.lstCD.size(),
                   level.layers, level.layout.typeCount, level.shape, level.recipe);
    return 0;
}

int Check(const std::string& folder, int count, const levels::CheckOptions& options, const std::string& markdown) {
    const auto reports = levels::CheckFolder(folder, count, options);
    int bad = 0;
    for (const auto& r : reports) {
        for (const auto& problem : r.problems) fmt::print("LEVEL_{}: {}\n", r.number, problem);
        // Counts layouts, not problems: three problems in one layout add 1.
        bad += !r.problems.empty();
    }
    fmt::print("{}", levels::CurveTable(reports));
    if (!markdown.empty()) {
        // Binary mode keeps the line ends as CurveMarkdown made them, on Windows too.
        std::ofstream out(markdown, std::ios::binary | std::ios::trunc);
        out << levels::CurveMarkdown(reports, options);
        // A file that failed to open leaves the stream in a failed state, so this one test after
        // the output covers opening as well.
        if (!out) {
            fmt::print(stderr, "morvanta-levels: cannot write {}\n", markdown);
            return 1;
        }
    }
    fmt::print("{} layouts, {} with problems\n", reports.size(), bad);
    // Any bad layout makes the exit status 1, so a script can stop on it.
    return bad ? 1 : 0;
}

int Solve(const std::string& folder, int number, levels::SolveOptions options) {
    const auto path = levels::LevelFile(folder, number);
    const auto text = engine::ReadFile(path);
    std::string error = text.error;
    // When reading fails, FromJson is not called and the read error set above is the one printed;
    // otherwise FromJson has the chance to replace it.
    auto layout = text ? LevelData::FromJson(*text, &error) : std::nullopt;
    if (!layout) {
        fmt::print(stderr, "morvanta-levels: {}: {}\n", path.string(), error);
        return 1;
    }
    levels::LevelSolver solver(*layout);
    // The file number wins over the id inside the layout, which LevelSolver would use for a level
    // of 0. The level decides both whether tiles are shuffled and which props are unlocked.
    if (options.level <= 0) options.level = number;
    options.props = false;
    // Each Solve call seeds its own generator, so both modes start from the same first deal. Later
    // deals can differ, because a shuffle prop draws from the same stream.
    const auto plain = solver.Solve(options);
    options.props = true;
    const auto props = solver.Solve(options);
    fmt::print("LEVEL_{}: {} tiles, {} layers, {} faces\n", number, layout->lstCD.size(), levels::CountLayers(*layout),
               layout->typeCount);
    fmt::print("without props: {} of {} deals won ({:.1f} %)\n", plain.wins, plain.deals, 100 * plain.WinRate());
    // The props figure is an average over won and lost deals alike: 500 props in 2000 deals print
    // as 0.25.
    fmt::print("with props:    {} of {} deals won ({:.1f} %), {:.2f} props a deal\n", props.wins, props.deals,
               100 * props.WinRate(), props.deals ? static_cast<double>(props.propsUsed) / props.deals : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes, checks and plays the level layouts"};
    // Exactly one subcommand is accepted, which lets the options below share variables: count
    // serves generate and check, dir serves check and solve.
    app.require_subcommand(1);

    std::string out = DefaultFolder;
    std::uint64_t seed = levels::ShippedSeed;
    int count = levels::ShippedLevelCount;
    auto* generate = app.add_subcommand("generate", "write LEVEL_1.txt ... LEVEL_<count>.txt");
    generate->add_option("--out", out, "folder to write into")->capture_default_str();
    generate->add_option("--seed", seed, "generator seed")->capture_default_str();
    generate->add_option("--count", count, "number of levels")->capture_default_str()->check(CLI::Range(1, 10000));

    std::string dir = DefaultFolder, markdown;
    levels::CheckOptions checkOptions;
    bool noSolve = false;
    auto* check = app.add_subcommand("check", "validate a set of layouts and print the curve");
    check->add_option("--dir", dir, "folder of LEVEL_n.txt files")->capture_default_str();
    check->add_option("--count", count, "number of levels")->capture_default_str()->check(CLI::Range(1, 10000));
    check->add_option("--deals", checkOptions.deals, "deals per level and mode")->capture_default_str()->check(CLI::Range(1, 1000000));
    check->add_option("--markdown", markdown, "also write the curve as markdown to this file");
    check->add_flag("--no-solve", noSolve, "validate only");

    int number = 1;
    levels::SolveOptions solveOptions;
    // Replaces the struct's default of 400, and must come before the option is added, because
    // capture_default_str records the value at that moment for the help text.
    solveOptions.deals = 2000;
    auto* solve = app.add_subcommand("solve", "play random deals of one layout");
    solve->add_option("N", number, "layout file number")->required()->check(CLI::Range(1, 100000));
    solve->add_option("--dir", dir, "folder of LEVEL_n.txt files")->capture_default_str();
    solve->add_option("--deals", solveOptions.deals, "deals per mode")->capture_default_str()->check(CLI::Range(1, 10000000));
    solve->add_option("--seed", solveOptions.seed, "solver seed")->capture_default_str();
    // The default is described in words because the stored value is 0, which Solve turns into N.
    solve->add_option("--level", solveOptions.level, "level number to play it at (default N)");

    // The macro returns from main itself on a parse error or a help request, so the lines after it
    // run only with checked values.
    CLI11_PARSE(app, argc, argv);
    if (*generate) return Generate(out, seed, count);
    if (*check) {
        checkOptions.solve = !noSolve;
        return Check(dir, count, checkOptions, markdown);
    }
    // Neither generate nor check was given, and one subcommand is required, so this is solve.
    return Solve(dir, number, solveOptions);
}

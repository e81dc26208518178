/*
 * Checks level layouts, lets the solver play the ones that pass, and turns the results into
 * Markdown. CheckFolder reads the numbered files and hands each layout, or its read error, to
 * CheckLevel. CheckLevel runs ValidateLayout first and plays the layout only if that found no
 * problem, because the solver run comes after the covering lists have been compared with the
 * geometry. Everything learned about a level travels in its LevelReport, whose `solved` flag tells
 * real win rates from untouched zeros. CurveTable and CurveMarkdown work from those reports alone,
 * so they can run at any time after the checks.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "LevelGenerator.h"
#include "LevelGeometry.h"
#include "LevelSolver.h"
#include "engine/File.h"

namespace levels {
namespace {

// LevelGenerator.cpp has its own constant of this name that caps planned faces. Raising that one
// above this one would make generated levels fail here.
constexpr int MaxFaces = 30;

}  // namespace

// Collects problems instead of stopping at the first. One pass checks each position by itself and
// against its predecessor; a second compares the stored covering lists with lists recomputed from
// the coordinates.
std::vector<std::string> ValidateLayout(const LevelData& layout, int fileNumber) {
    std::vector<std::string> problems;
    const int n = static_cast<int>(layout.lstCD.size());
    if (layout.id != fileNumber) problems.push_back(fmt::format("id {} differs from the file number", layout.id));
    if (n == 0) problems.push_back("no positions");
    if (n % 3 != 0) problems.push_back(fmt::format("{} positions, not a multiple of 3", n));
    if (layout.typeCount < 1 || layout.typeCount > MaxFaces)
        problems.push_back(fmt::format("typeCount {} outside 1 to {}", layout.typeCount, MaxFaces));
    // Each face needs at least one triple: 30 positions allow at most 10 faces, so typeCount 11 is
    // reported because it needs 33.
    if (n < 3 * layout.typeCount) problems.push_back(fmt::format("{} positions, fewer than 3 x typeCount {}", n, layout.typeCount));
    for (int i = 0; i < n; ++i) {
        const CubeData& cd = layout.lstCD[i];
        // The strict comparison also catches duplicate ids, which would overwrite each other in
        // the id maps here and in CountLayers.
        if (i > 0 && cd.id <= layout.lstCD[i - 1].id)
            problems.push_back(fmt::format("position {} does not follow {} in ascending order", cd.id, layout.lstCD[i - 1].id));
        if (!LevelData::TileInsideBoard(cd)) problems.push_back(fmt::format("position {} at ({}, {}) leaves the board", cd.id, cd.vc.x, cd.vc.y));
        if (cd.layer < 0) problems.push_back(fmt::format("position {} has layer {}", cd.id, cd.layer));
    }
    // Geometry against the covering lists: exactly the later overlapping positions, and a
    // covering tile lies on a higher layer. Covering only by later positions also makes
    // the relation acyclic, so every tile can be reached by clearing what lies above it.
    const auto expected = CoveringLists(layout.lstCD);
    std::map<int, int> layerOf;
    for (const auto& cd : layout.lstCD) layerOf[cd.id] = cd.layer;
    // The cap is tested once per position, so a badly broken layout doesn't flood the report. One
    // position may still push the total past 20, and 20 earlier problems skip this pass
    // altogether.
    for (int i = 0; i < n && problems.size() < 20; ++i) {
        const CubeData& cd = layout.lstCD[i];
        // Sets make the comparison independent of the order in `ids`. They also drop repeats,
        // which is why the size check below reveals an id listed twice.
        std::set<int> listed(cd.ids.begin(), cd.ids.end()), wanted(expected[i].begin(), expected[i].end());
        if (listed.size() != cd.ids.size()) problems.push_back(fmt::format("position {} lists a coverer twice", cd.id));
        for (int id : listed) {
            // An id that passes this test came from CoveringLists and so exists in `layerOf`; the
            // lookups in the next branch therefore never insert a made-up layer 0.
            if (!wanted.contains(id)) problems.push_back(fmt::format("position {} lists {}, which does not lie on it", cd.id, id));
            else if (layerOf[id] <= cd.layer) problems.push_back(fmt::format("position {} is covered by {} on layer {}", cd.id, id, layerOf[id]));
        }
        for (int id : wanted)
            if (!listed.contains(id)) problems.push_back(fmt::format("position {} misses {}, which lies on it", cd.id, id));
    }
    return problems;
}

// Works from the stored covering lists, not from the `layer` fields or the coordinates. An empty
// layout gives 0.
int CountLayers(const LevelData& layout) {
    const int n = static_cast<int>(layout.lstCD.size());
    std::map<int, int> index;
    for (int i = 0; i < n; ++i) index[layout.lstCD[i].id] = i;
    // Depth from the top: a position's depth is one more than the deepest position on it.
    std::vector<int> depth(n, 1);
    int deepest = n ? 1 : 0;
    // Going backwards means that every later position already has its final depth when an earlier
    // one reads it.
    for (int i = n - 1; i >= 0; --i) {
        for (int id : layout.lstCD[i].ids) {
            auto it = index.find(id);
            // Unknown ids and ids of earlier positions are ignored, since their depth isn't
            // settled yet. If position 1 lists 2 and 2 lists 3, the depths become 1 for 3, 2 for 2
            // and 3 for 1.
            if (it != index.end() && it->second > i) depth[i] = std::max(depth[i], depth[it->second] + 1);
        }
        deepest = std::max(deepest, depth[i]);
    }
    return deepest;
}

// `readError` is used only when `layout` is empty; the report then holds that one problem and zero
// counts.
LevelReport CheckLevel(const std::optional<LevelData>& layout, const std::string& readError, int number,
                       const CheckOptions& options) {
    LevelReport report;
    report.number = number;
    if (!layout) {
        report.problems.push_back(readError);
        return report;
    }
    report.problems = ValidateLayout(*layout, number);
    report.tiles = static_cast<int>(layout->lstCD.size());
    report.layers = CountLayers(*layout);
    report.faces = layout->typeCount;
    // Counts are filled in before this exit, so an unplayed level still shows its tiles, layers
    // and faces.
    if (!options.solve || !report.problems.empty()) return report;
    LevelSolver solver(*layout);
    // Adding the level number gives each level its own seed, 19 for level 12 with the default 7.
    // Both modes use the same seed and differ only in `props`.
    const SolveOptions plain{options.deals, options.seed + static_cast<std::uint64_t>(number), false, number};
    SolveOptions withProps = plain;
    withProps.props = true;
    report.winWithoutProps = solver.Solve(plain).WinRate();
    report.winWithProps = solver.Solve(withProps).WinRate();
    report.solved = true;
    // Rates are fractions from 0 to 1 and are scaled to percent just for the text. A rate exactly
    // on the bar passes.
    if (number <= EarlyLevels && report.winWithoutProps < EarlyLevelBar)
        report.problems.push_back(fmt::format("wins {:.1f} % without props, below {:.0f} %", 100 * report.winWithoutProps, 100 * EarlyLevelBar));
    if (report.winWithProps < PropsBar)
        report.problems.push_back(fmt::format("wins {:.1f} % with props, below {:.0f} %", 100 * report.winWithProps, 100 * PropsBar));
    if (report.winWithoutProps == 0 && report.winWithProps == 0) report.problems.push_back("the solver never won it");
    return report;
}

// Returns one report per number from 1 to `count`, in order. A missing or unreadable file becomes
// a report with a problem and doesn't end the run.
std::vector<LevelReport> CheckFolder(const std::filesystem::path& folder, int count, const CheckOptions& options) {
    std::vector<LevelReport> reports;
    for (int number = 1; number <= count; ++number) {
        const auto path = LevelFile(folder, number);
        std::string error;
        std::optional<LevelData> layout;
        if (auto text = engine::ReadFile(path)) {
            layout = LevelData::FromJson(*text, &error);
        } else {
            error = fmt::format("{}: {}", path.string(), text.error);
        }
        reports.push_back(CheckLevel(layout, error, number, options));
    }
    return reports;
}

std::string CurveTable(const std::vector<LevelReport>& reports) {
    std::string out = "| level | tiles | layers | faces | wins without props | wins with props |\n|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& r : reports) {
        // Dashes keep a level that was not played apart from one that was played and won 0.0 %.
        if (r.solved)
            out += fmt::format("| {} | {} | {} | {} | {:.1f} % | {:.1f} % |\n", r.number, r.tiles, r.layers, r.faces,
                               100 * r.winWithoutProps, 100 * r.winWithProps);
        else
            out += fmt::format("| {} | {} | {} | {} | – | – |\n", r.number, r.tiles, r.layers, r.faces);
    }
    return out;
}

}  // namespace levels

namespace levels {

std::string CurveMarkdown(const std::vector<LevelReport>& reports, const CheckOptions& options) {
    int tiles = 0, early = 0;
    double lowest = 1;
    int lowestLevel = 0;
    for (const auto& r : reports) {
        tiles = std::max(tiles, r.tiles);
        // Unplayed levels keep a rate of 0 and so don't count as reaching the bar.
        if (r.number <= EarlyLevels && r.winWithoutProps >= EarlyLevelBar) ++early;
        // `solved` keeps the zeros of unplayed levels from becoming the minimum. On a tie the
        // earlier level is kept.
        if (r.solved && r.winWithProps < lowest) lowest = r.winWithProps, lowestLevel = r.number;
    }
    std::string out;
    out += "# Levels\n\n";
    out += "The difficulty curve of the shipped layouts, as the solver plays them. Regenerate this file with\n"
           "`build/bin/morvanta-levels check --markdown docs/levels.md` (see the end of the file for the\n"
           "generator and the bundle).\n\n";
    out += fmt::format("- {} layouts; the largest has {} tiles.\n", reports.size(), tiles);
    out += fmt::format("- {} deals per level and mode, solver seed {} + level number.\n", options.deals, options.seed);
    // With fewer than ten reports the total shrinks to match, so six reports read "of 6".
    out += fmt::format("- Levels 1 to {} at or above {:.0f} % without props: {} of {}.\n", EarlyLevels, 100 * EarlyLevelBar,
                       early, std::min<int>(EarlyLevels, static_cast<int>(reports.size())));
    out += fmt::format("- Lowest win rate with props: {:.1f} % (level {}); the bar is {:.0f} %.\n\n", 100 * lowest,
                       lowestLevel, 100 * PropsBar);
    out += CurveTable(reports);
    // This text is fixed. Its seed, level counts, percentages and repeat distances are not taken
    // from the generator's constants and have to be edited along with them.
    out += R"(
## How the layouts are made

- `morvanta-levels generate` writes `assets/Source/Levels/Assets/DataFile/LEVEL_1.txt` to
  `LEVEL_415.txt` (seed 20261229; the same seed writes byte-identical files, and a test compares
  the first levels with the committed ones). Level 1 is the hand-made tutorial: nine tiles, three
  faces, dealt unshuffled, so the guide walks through the triples 7-9, 4-6, 1-3. Levels 2 to 4 are
  the small prop lessons.
- From level 5 a curve asks for a tile count, a layer range and a face range that grow with the
  level, in a rhythm of ten: a gentle start, a hard fifth level, a breather, a hard tenth. A shape
  is picked among pictures drawn on the tile grid (pyramids, diamonds, rings, letters, animals,
  objects) stacked by a recipe (pyramids on four tiles, bricks and columns on half offsets,
  lifted stacks that keep a picture readable). A picture does not come back within twelve levels,
  the kind of picture changes from one level to the next where the curve allows, and among the
  fitting shapes the least used is taken. The generator then raises the face count as far as the solver still wins the level as
  often as the curve asks (97 % for levels 1 to 10), and at least 30 % of deals with props.
- Positions follow the board contract: area 680 x 860, centre origin, x right, y up, tiles
  88 x 96 on a half-tile lattice; each covering list holds every later position whose rectangle
  overlaps, and a covering tile always lies on a higher layer.
- The build packs the files into the zip bundle `leveldatafile` (entries
  `Assets/DataFile/LEVEL_n.txt`) in `build/bin/assets/`, where `ABManager` finds it.

## The solver

`morvanta-levels solve N` plays random deals of one layout as the game deals them (faces by
triple, shuffled from level 2 on). The player sees only free tiles and the tray; it completes a
triple when it can, then builds on pairs in view, then digs where a tap frees most tiles while the
tray stays open. With props it owns three of each, unlocked as the board unlocks them (undo from
level 2, hint from 3, shuffle from 4), and uses them when the tray reaches five tiles with no
match in view: the hint first, the shuffle when no free tile matches the tray, the undo at six.
`morvanta-levels check` validates format, counts, geometry and reachability, and prints this table.
)";
    return out;
}

}  // namespace levels

/*
 * Builds a series of tile layouts by stacking picture masks into layers and fitting the number of
 * faces to a difficulty curve. Candidates combines the masks and recipes once; for each level
 * after the tutorial, GenerateLevels takes a PlanLevel target, picks a fitting candidate, trims it
 * to a multiple of three, numbers it with Layout and lets TuneFaces settle the face count through
 * solver trials. Cells stay ordered from the bottom layer up throughout, because overlap is always
 * read as a later cell covering an earlier one. Usage counts and recent picks carry over between
 * levels, so levels must be generated in order from the start.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

#include "LevelGeometry.h"
#include "LevelRandom.h"
#include "LevelShapes.h"
#include "LevelSolver.h"

namespace levels {
namespace {

// The half-tile lattice: a tile centre sits at (44 hx, 48 hy); these bounds keep every
// tile inside the 680 x 860 board.
constexpr int MaxHx = 6, MaxHy = 7;
// One lattice step is half a tile, so two tiles clear each other once they differ by 2 in hx or
// hy.
constexpr int HalfWidth = 44, HalfHeight = 48;
constexpr int MaxFaces = 30;

// `hx` and `hy` are lattice steps, while `lift` is a vertical shift in board units shared by a
// whole layer.
struct Cell {
    int hx = 0, hy = 0, layer = 0, lift = 0;
};

// `mask` omits the mirrored suffix that `shape` carries, so a picture and its mirror image count
// as the same one when repeats are avoided.
struct Candidate {
    std::string mask, shape, family, recipe;
    std::vector<Cell> cells;
    int layers = 0;
};

// In C++ -3 % 2 is -1; the extra step turns it into 1, so negative coordinates compare correctly.
int Parity(int v) { return ((v % 2) + 2) % 2; }

// Centres the mask on the origin: five columns give hx -4, -2, 0, 2, 4 and four give -3, -1, 1, 3.
// A mask needs at least one row and at most 7 columns and 8 rows, or NextLayer would index outside
// its grid.
std::vector<Cell> BaseLayer(const ShapeMask& mask, bool mirror) {
    const int h = static_cast<int>(mask.rows.size());
    const int w = static_cast<int>(mask.rows.front().size());
    std::vector<Cell> cells;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (mask.rows[r][mirror ? w - 1 - c : c] != '#') continue;
            cells.push_back({2 * c - (w - 1), (h - 1) - 2 * r, 0, 0});
        }
    }
    return cells;
}

// Places a tile wherever enough tiles of the layer below support it. `below` must not be empty:
// its first cell stands for the parity and lift that the whole layer shares.
std::vector<Cell> NextLayer(const std::vector<Cell>& below, const LayerStep& step, int layer) {
    std::array<std::array<char, 2 * MaxHy + 1>, 2 * MaxHx + 1> occupied{};
    for (const Cell& c : below) occupied[c.hx + MaxHx][c.hy + MaxHy] = 1;
    const int px = Parity(below.front().hx + step.dx), py = Parity(below.front().hy + step.dy);
    const int lift = below.front().lift + step.lift;
    // A half-step offset in both directions rests on up to four tiles, in one direction on two,
    // and with no offset on one. The cap keeps a recipe from asking for more than can exist.
    const int need = std::min(step.support, (1 + step.dx) * (1 + step.dy));
    std::vector<Cell> cells;
    for (int hy = MaxHy; hy >= -MaxHy; --hy) {
        // Lift adds up from layer to layer, so a row inside the lattice can still leave the board:
        // at hy 7 the centre is at 336, leaving room for a lift of 46.
        if (Parity(hy) != py || std::abs(HalfHeight * hy + lift) > 430 - 48) continue;
        for (int hx = -MaxHx; hx <= MaxHx; ++hx) {
            if (Parity(hx) != px) continue;
            int support = 0;
            for (int x = hx - step.dx; x <= hx + step.dx; x += 1) {
                for (int y = hy - step.dy; y <= hy + step.dy; y += 1) {
                    if (Parity(x) != Parity(below.front().hx) || Parity(y) != Parity(below.front().hy)) continue;
                    // Neighbours of an edge cell can lie at 7 or -7 in hx, outside the grid.
                    if (std::abs(x) <= MaxHx && std::abs(y) <= MaxHy) support += occupied[x + MaxHx][y + MaxHy];
                }
            }
            if (support >= need) cells.push_back({hx, hy, layer, lift});
        }
    }
    return cells;
}

// Stops when a layer comes out empty or the steps run out. Two steps give at most three layers,
// the base included.
Candidate Build(const ShapeMask& mask, const StackRecipe& recipe, bool mirror) {
    Candidate candidate{mask.name, mask.name + (mirror ? " (mirrored)" : ""), mask.family, recipe.name, {}, 0};
    std::vector<Cell> layer = BaseLayer(mask, mirror);
    int number = 0;
    while (!layer.empty()) {
        candidate.cells.insert(candidate.cells.end(), layer.begin(), layer.end());
        candidate.layers = ++number;
        if (number > static_cast<int>(recipe.steps.size())) break;
        layer = NextLayer(layer, recipe.steps[number - 1], number);
    }
    return candidate;
}

bool Symmetric(const ShapeMask& mask) {
    for (const auto& row : mask.rows)
        if (!std::equal(row.begin(), row.end(), row.rbegin())) return false;
    return true;
}

// Built on the first call and never changed afterwards, so pointers to its elements stay valid as
// keys in GenerateLevels. Symmetric masks skip the mirrored copy, which would be a duplicate.
const std::vector<Candidate>& Candidates() {
    static const std::vector<Candidate> all = [] {
        std::vector<Candidate> list;
        for (const auto& mask : ShapeMasks()) {
            for (const auto& recipe : StackRecipes()) {
                list.push_back(Build(mask, recipe, false));
                if (!Symmetric(mask)) list.push_back(Build(mask, recipe, true));
            }
        }
        return list;
    }();
    return all;
}

CubeData Position(const Cell& c) {
    CubeData cd;
    cd.vc = {static_cast<float>(HalfWidth * c.hx), static_cast<float>(HalfHeight * c.hy + c.lift), 0};
    cd.layer = c.layer;
    return cd;
}

// Marks cells that no later cell overlaps, which relies on lower layers coming first.
std::vector<char> FreeCells(const std::vector<Cell>& cells) {
    std::vector<char> free(cells.size(), 1);
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size() && free[i]; ++j)
            if (TilesOverlap(Position(cells[i]), Position(cells[j]))) free[i] = 0;
    return free;
}

// Takes free tiles off the top, on the mirror axis or in mirrored pairs, until the count
// is a multiple of three, so the picture stays symmetric.
void TrimToTriples(std::vector<Cell>& cells) {
    // Freedom is recomputed each round because a removal can expose tiles beneath. Without a free
    // axis tile, 37 cells go to 35 and then 33 by pairs.
    while (cells.size() % 3 != 0) {
        const int rest = static_cast<int>(cells.size() % 3);
        const auto free = FreeCells(cells);
        int single = -1, pairA = -1, pairB = -1, any = -1;
        for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
            if (!free[i]) continue;
            if (any < 0) any = i;
            if (cells[i].hx == 0 && single < 0) single = i;
            if (cells[i].hx > 0 && pairA < 0) {
                for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
                    if (free[j] && cells[j].hx == -cells[i].hx && cells[j].hy == cells[i].hy && cells[j].layer == cells[i].layer) {
                        pairA = i;
                        pairB = j;
                    }
                }
            }
        }
        std::vector<int> drop;
        if (rest == 1 && single >= 0) drop = {single};
        else if (rest == 2 && pairA >= 0) drop = {pairA, pairB};
        else if (single >= 0) drop = {single};
        else if (pairA >= 0) drop = {pairA, pairB};
        else drop = {any};
        // Erasing the higher index first keeps the lower one valid.
        std::sort(drop.rbegin(), drop.rend());
        for (int i : drop) cells.erase(cells.begin() + i);
    }
}

// Sorts by layer, then top row to bottom, then left to right, and numbers from 1. This gives the
// ascending ids and later coverers that ValidateLayout demands.
LevelData Layout(int number, std::vector<Cell> cells, int typeCount) {
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.hy != b.hy) return a.hy > b.hy;
        return a.hx < b.hx;
    });
    LevelData level;
    level.id = number;
    level.typeCount = typeCount;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        level.lstCD.push_back(Position(cells[i]));
        level.lstCD.back().id = static_cast<int>(i) + 1;
    }
    // Must follow the numbering, since the lists store ids.
    auto covering = CoveringLists(level.lstCD);
    for (std::size_t i = 0; i < cells.size(); ++i) level.lstCD[i].ids = std::move(covering[i]);
    return level;
}

// Level 1 teaches the rule on an unshuffled deal: faces go to positions 1-3, 4-6 and
// 7-9. The top row 7-9 bridges the two rows below, and the guide, which points at the
// top-most tile, walks the player through one triple after the other.
GeneratedLevel TutorialLevel() {
    std::vector<Cell> cells;
    // Rows one step either side of the centre lie 48 units from the top row, less than a tile
    // height, so each top tile covers two. Columns four steps apart never touch.
    for (int hy : {1, -1})
        for (int hx : {-4, 0, 4}) cells.push_back({hx, hy, 0, 0});
    for (int hx : {-4, 0, 4}) cells.push_back({hx, 0, 1, 0});
    return {Layout(1, cells, 3), "tutorial", "bridge", 2};
}

// Level 5 gives 1.22, level 10 gives 1.34 and level 11 starts again at 0.80. `number` must be at
// least 1.
double Rhythm(int number) {
    // Within every ten levels: a gentle start, a hard fifth, a breather, a hard tenth.
    static constexpr double Shape[10] = {0.80, 0.92, 1.02, 1.08, 1.22, 0.78, 0.98, 1.08, 1.16, 1.34};
    return Shape[(number - 1) % 10];
}

// The run with props is skipped when the one without already misses its bar.
bool PlaysFair(const LevelData& layout, const LevelPlan& plan, int deals, std::uint64_t seed) {
    LevelSolver solver(layout);
    SolveOptions trial{deals, seed, false, layout.id};
    if (solver.Solve(trial).WinRate() < plan.minWinWithoutProps) return false;
    trial.props = true;
    return solver.Solve(trial).WinRate() >= plan.minWinWithProps;
}

// The most faces (within the plan) at which the solver still wins as often as the curve
// asks; more faces make a layout harder, so a binary search finds the edge.
int TuneFaces(LevelData layout, const LevelPlan& plan, int deals, std::uint64_t seed) {
    // A face needs three tiles, so the layout's size can lower the plan's maximum.
    const int most = std::min(plan.maxFaces, static_cast<int>(layout.lstCD.size()) / 3);
    int lo = std::min(plan.minFaces, most), hi = most;
    layout.typeCount = hi;
    if (PlaysFair(layout, plan, deals, seed)) return hi;
    // `hi` has failed its trial, while `lo` starts as the plan's floor and is accepted untested.
    // From 5 and 12, the trials run 8, then 10 if 8 passes, then 9 if 10 fails.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        layout.typeCount = mid;
        (PlaysFair(layout, plan, deals, seed) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

LevelPlan PlanLevel(int number) {
    // The tutorial and the three prop lessons are small and always won.
    if (number <= 1) return {9, 2, 2, 3, 3, 0.99, 0.99};
    if (number == 2) return {18, 1, 2, 3, 3, 0.98, 0.98};
    if (number == 3) return {24, 2, 2, 4, 4, 0.98, 0.98};
    if (number == 4) return {30, 2, 3, 4, 5, 0.98, 0.98};
    // `base` climbs from near 0 towards 1, and Rhythm can push `d` above 1, hence the caps below.
    // Level 84 has base 0.63 and d 0.68: 109 tiles, 2 to 4 layers, 8 to 22 faces and a 42 % bar
    // without props.
    const double base = 1.0 - std::exp(-(number - 4) / 80.0);
    const double d = base * Rhythm(number);
    LevelPlan plan;
    plan.tiles = static_cast<int>(std::lround(33 + 105 * std::pow(d, 0.85)));
    plan.minLayers = 1 + static_cast<int>(std::lround(2.0 * base));
    plan.maxLayers = 2 + static_cast<int>(std::lround(3.0 * std::min(1.0, d)));
    plan.minFaces = 5 + static_cast<int>(std::lround(5 * base));
    plan.maxFaces = std::min(MaxFaces, 7 + static_cast<int>(std::lround(22 * d)));
    plan.minWinWithoutProps = number <= 10 ? 0.97 : std::clamp(1.0 - 0.85 * d, 0.10, 0.95);
    plan.minWinWithProps = number <= 10 ? 0.97 : 0.30;
    return plan;
}

std::vector<GeneratedLevel> GenerateLevels(const GeneratorOptions& options) {
    std::vector<GeneratedLevel> levels;
    if (options.count >= 1) levels.push_back(TutorialLevel());
    const auto& candidates = Candidates();
    std::vector<std::string> recentShapes, recentRecipes;
    std::string lastFamily;
    std::map<const Candidate*, int> used;
    for (int number = 2; number <= options.count; ++number) {
        // A fresh generator per level keeps its draw independent of how many numbers earlier
        // levels used. A run with a smaller `count` yields the same first levels.
        LevelRandom random(options.seed * 1000003ULL + static_cast<std::uint64_t>(number));
        const LevelPlan plan = PlanLevel(number);
        std::vector<const Candidate*> fitting;
        // Widens the allowed tile count until something fits: for 36 tiles the first pass takes 32
        // to 40. Layer limits and the recent lists never relax; the family rule lapses at wide
        // tolerances.
        for (double tolerance = 0.08; fitting.empty(); tolerance += 0.06) {
            for (const auto& c : candidates) {
                const int n = static_cast<int>(c.cells.size());
                if (std::abs(n - plan.tiles) > tolerance * plan.tiles + 2) continue;
                if (c.layers < plan.minLayers || c.layers > plan.maxLayers) continue;
                if (std::find(recentShapes.begin(), recentShapes.end(), c.mask) != recentShapes.end()) continue;
                if (std::find(recentRecipes.begin(), recentRecipes.end(), c.recipe) != recentRecipes.end()) continue;
                if (c.family == lastFamily && tolerance < 0.5) continue;  // pictures, letters and rings alternate
                fitting.push_back(&c);
            }
            if (tolerance > 2) break;
        }
        // Among the fitting shapes, those used least so far, so that no picture and stacking
        // comes back while others wait.
        int fewest = std::numeric_limits<int>::max();
        for (const Candidate* c : fitting) fewest = std::min(fewest, used[c]);
        std::erase_if(fitting, [&](const Candidate* c) { return used[c] > fewest; });
        const Candidate* chosen = fitting[random.Below(static_cast<int>(fitting.size()))];
        ++used[chosen];
        // A copy, because trimming must not alter the shared candidate.
        std::vector<Cell> cells = chosen->cells;
        TrimToTriples(cells);
        // The single face is a placeholder until TuneFaces returns the real count.
        LevelData layout = Layout(number, cells, 1);
        layout.typeCount = TuneFaces(layout, plan, options.tuneDeals, options.seed + static_cast<std::uint64_t>(number));
        levels.push_back({std::move(layout), chosen->shape, chosen->recipe, chosen->layers});
        lastFamily = chosen->family;
        recentShapes.push_back(chosen->mask);
        recentRecipes.push_back(chosen->recipe);
        // Drops the oldest entry, so a mask is barred for twelve levels and a recipe for three.
        if (recentShapes.size() > 12) recentShapes.erase(recentShapes.begin());
        if (recentRecipes.size() > 3) recentRecipes.erase(recentRecipes.begin());
    }
    return levels;
}

// Used for both writing and checking, so the two agree on file names.
std::filesystem::path LevelFile(const std::filesystem::path& folder, int number) {
    return folder / ("LEVEL_" + std::to_string(number) + ".txt");
}

// Stops at the first file that fails and leaves those already written in place.
bool WriteLevels(const std::vector<GeneratedLevel>& levels, const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // `ec` keeps this from throwing; an unusable folder shows up below when the file can't be
    // opened.
    std::filesystem::create_directories(folder, ec);
    for (const auto& level : levels) {
        const auto path = LevelFile(folder, level.layout.id);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << level.layout.ToJson();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace levels

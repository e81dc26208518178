/*
 * Turns a layout into a graph of which tile lies on which, then plays random deals on that graph
 * and counts the wins. The constructor builds the links once; Deal resets the per-deal state, and
 * PlayDeal loops over ChooseTap, TryProp when the tray runs high, and Take until the board is
 * empty or a landing fills the tray. Tiles are named by their index in the layout everywhere, the
 * tray included. Board flags, blocked counts, tray and remaining count describe one situation, so
 * Take and UseUndo must change them together.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <unordered_map>

namespace levels {
namespace {

constexpr int TraySlots = 7;
constexpr int PropCount = 3;  // of each prop, as a new player owns them

// The level from which the board unlocks each prop: undo 2, hint 3, shuffle 4.
constexpr int UnlockLevel[3] = {2, 3, 4};

}  // namespace

// The floor of 1 keeps the modulo in Deal from dividing by zero, because PlayDeal deals before it
// looks at dealable_.
LevelSolver::LevelSolver(const LevelData& layout)
    : typeCount_(std::max(1, layout.typeCount)), layoutId_(layout.id) {
    const int n = static_cast<int>(layout.lstCD.size());
    // What the game's dealing refuses deals nothing, and an empty board is never won.
    dealable_ = n > 0 && n % 3 == 0 && layout.typeCount >= 1 && layout.typeCount <= 30 && n / 3 >= layout.typeCount;
    std::unordered_map<int, int> index;
    for (int i = 0; i < n; ++i) index[layout.lstCD[i].id] = i;
    coveredBy_.resize(n);
    covers_.resize(n);
    for (int i = 0; i < n; ++i) {
        for (int id : layout.lstCD[i].ids) {
            auto it = index.find(id);
            // Unknown ids are ignored, and so is a tile listing itself: its blocked count could
            // never reach zero by tapping.
            if (it == index.end() || it->second == i) continue;
            coveredBy_[i].push_back(it->second);
            covers_[it->second].push_back(i);
        }
    }
    face_.resize(n);
    onBoard_.resize(n);
    blocked_.resize(n);
    returned_.resize(n);
    trayCount_.resize(typeCount_);
    freeCount_.resize(typeCount_);
    // A hint can start at six tiles and bring two, so the tray briefly holds eight before the
    // triple vanishes.
    tray_.reserve(TraySlots + 2);
}

SolveResult LevelSolver::Solve(const SolveOptions& options) {
    LevelRandom random(options.seed);
    SolveResult result;
    const int level = options.level > 0 ? options.level : layoutId_;
    for (int d = 0; d < options.deals; ++d) {
        ++result.deals;
        if (PlayDeal(random, options.props, level)) ++result.wins;
        result.propsUsed += propsUsed_;
    }
    return result;
}

void LevelSolver::Deal(LevelRandom& random, int level) {
    const int n = static_cast<int>(face_.size());
    // With 9 tiles and 2 types this gives 0 0 0 1 1 1 0 0 0. In a dealable layout each face thus
    // comes in a multiple of three, which clearing the board and UseHint both depend on.
    for (int j = 0; j < n; ++j) face_[j] = (j / 3) % typeCount_;
    // Any uniform shuffle deals like the game's random-insertion shuffle.
    if (level >= 2) random.Shuffle(face_);
    std::fill(onBoard_.begin(), onBoard_.end(), 1);
    std::fill(returned_.begin(), returned_.end(), 0);
    for (int i = 0; i < n; ++i) blocked_[i] = static_cast<int>(coveredBy_[i].size());
    tray_.clear();
    std::fill(trayCount_.begin(), trayCount_.end(), 0);
    remaining_ = n;
}

bool LevelSolver::PlayDeal(LevelRandom& random, bool props, int level) {
    Deal(random, level);
    propsUsed_ = 0;
    // Prop's enum order must match UnlockLevel. At level 3, undo and hint get three each and
    // shuffle none.
    for (int p = 0; p < 3; ++p) props_[p] = props && level >= UnlockLevel[p] ? PropCount : 0;
    // Without this test an empty layout would skip the loop and count as a win.
    if (!dealable_) return false;
    while (remaining_ > 0) {
        const int tap = ChooseTap();
        // Tiles remain but none is free, which takes covers that form a cycle.
        if (tap < 0) return false;
        const bool completes = trayCount_[face_[tap]] == 2;
        // From five tiles on, a prop is tried before a tap that completes nothing. It may change
        // the board, so the chosen tap is dropped and picked anew.
        if (!completes && static_cast<int>(tray_.size()) >= TraySlots - 2 && TryProp(random)) continue;
        if (!Take(tap)) return false;
    }
    return true;
}

int LevelSolver::Freed(int position) const {
    int freed = 0;
    // A count of 1 means this tile is the last one holding that position down.
    for (int c : covers_[position]) freed += blocked_[c] == 1;
    return freed;
}

// The strong player's tap: complete a triple when one is in reach, else build toward one
// that the free tiles show, else dig where it frees most while keeping the tray open.
int LevelSolver::ChooseTap() const {
    const int n = static_cast<int>(face_.size());
    // TryProp reads these counts right after ChooseTap, so they must stay in a member and be
    // filled here first.
    std::fill(freeCount_.begin(), freeCount_.end(), 0);
    for (int p = 0; p < n; ++p)
        if (onBoard_[p] && blocked_[p] == 0) ++freeCount_[face_[p]];
    const int trayN = static_cast<int>(tray_.size());
    int best = -1;
    double bestScore = -1e18;
    for (int p = n - 1; p >= 0; --p) {
        if (!onBoard_[p] || blocked_[p] != 0) continue;
        const int f = face_[p], inTray = trayCount_[f];
        const int freed = Freed(p);
        double score;
        // The tiers 1000, 500 and 300 lie far apart, so the number of tiles freed mainly ranks
        // taps within a tier. The tray limits leave room to finish: with one in the tray and five
        // tiles in all, two taps reach seven and the triple vanishes, while a fresh triple needs
        // four or fewer.
        if (inTray == 2) {
            score = 1000 + freed;
        } else if (inTray == 1 && freeCount_[f] >= 2 && trayN <= TraySlots - 2) {
            score = 500 + freed;
        } else if (inTray == 0 && freeCount_[f] >= 3 && trayN <= TraySlots - 3) {
            score = 300 + freed;
        } else {
            // Freeing two tiles while lying on four, with three in the tray and no partner
            // anywhere, scores 4 + 2 - 3 = 3. A second free tile of that face would make it 4.5.
            score = 2.0 * freed + 0.5 * static_cast<double>(covers_[p].size());
            if (inTray == 1) score += 4;
            else score -= trayN + (freeCount_[f] >= 2 ? -1.5 : 0.0);
            // Keeps an undone tile from being tapped straight back while another choice scores
            // better.
            if (returned_[p]) score -= 20;
        }
        // The strict comparison and the downward loop give ties to the higher index.
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

bool LevelSolver::TryProp(LevelRandom& random) {
    auto use = [&](Prop prop) {
        --props_[static_cast<int>(prop)];
        ++propsUsed_;
    };
    // The hint goes first, shuffle only when no tray face has a free partner, and undo only at six
    // tiles, where one more without a match loses.
    if (props_[static_cast<int>(Prop::Hint)] > 0) {
        use(Prop::Hint);
        UseHint(random);
        return true;
    }
    bool pairable = false;
    for (int f = 0; f < typeCount_; ++f) pairable |= trayCount_[f] > 0 && freeCount_[f] > 0;
    if (!pairable && props_[static_cast<int>(Prop::Shuffle)] > 0) {
        use(Prop::Shuffle);
        UseShuffle(random);
        return true;
    }
    if (static_cast<int>(tray_.size()) == TraySlots - 1 && props_[static_cast<int>(Prop::Undo)] > 0) {
        use(Prop::Undo);
        UseUndo();
        return true;
    }
    return false;
}

bool LevelSolver::Take(int position) {
    onBoard_[position] = 0;
    --remaining_;
    for (int c : covers_[position]) --blocked_[c];
    const int f = face_[position];
    int at = static_cast<int>(tray_.size());
    for (int i = at - 1; i >= 0; --i) {
        if (face_[tray_[i]] == f) {
            at = i + 1;
            break;
        }
    }
    tray_.insert(tray_.begin() + at, position);
    // The match is tested before the limit, so a seventh tile that completes a triple leaves four
    // and play goes on.
    if (++trayCount_[f] == 3) {
        std::erase_if(tray_, [&](int p) { return face_[p] == f; });
        trayCount_[f] = 0;
        return true;
    }
    return static_cast<int>(tray_.size()) < TraySlots;
}

int LevelSolver::FaceWithCount(int k) const {
    for (int p : tray_)
        if (trayCount_[face_[p]] >= k) return face_[p];
    return -1;
}

// The hint as the board plays it: finish the left-most pair, else bring two of the
// left-most face, else, on an empty tray, bring the top three of a random face.
void LevelSolver::UseHint(LevelRandom& random) {
    const int n = static_cast<int>(face_.size());
    const int pair = FaceWithCount(2);
    const int target = pair >= 0 ? pair : FaceWithCount(1);
    if (target >= 0) {
        int needed = pair >= 0 ? 1 : 2;
        // Covered tiles are taken too. Take's result is ignored because the tray may pass the
        // limit until the triple closes.
        for (int p = n - 1; p >= 0 && needed > 0; --p) {
            if (onBoard_[p] && face_[p] == target) {
                Take(p);
                --needed;
            }
        }
        return;
    }
    std::vector<std::vector<int>> groups(typeCount_);
    std::vector<int> candidates;
    for (int p = n - 1; p >= 0; --p) {
        if (!onBoard_[p]) continue;
        auto& group = groups[face_[p]];
        if (group.size() <= 2) group.push_back(p);
        if (group.size() == 3) candidates.push_back(face_[p]);
    }
    if (candidates.empty()) return;
    for (int p : groups[candidates[random.Below(static_cast<int>(candidates.size()))]]) Take(p);
}

void LevelSolver::UseUndo() {
    // The right-most tile is not always the last one tapped, since Take inserts beside equal
    // faces.
    const int p = tray_.back();
    tray_.pop_back();
    --trayCount_[face_[p]];
    onBoard_[p] = 1;
    returned_[p] = 1;
    ++remaining_;
    for (int c : covers_[p]) ++blocked_[c];
}

void LevelSolver::UseShuffle(LevelRandom& random) {
    std::vector<int> faces;
    const int n = static_cast<int>(face_.size());
    for (int p = 0; p < n; ++p)
        if (onBoard_[p]) faces.push_back(face_[p]);
    random.Shuffle(faces);
    // Only positions on the board get new faces; tray tiles look theirs up in face_ by position
    // and must keep them.
    for (int p = 0, i = 0; p < n; ++p)
        if (onBoard_[p]) face_[p] = faces[i++];
}

}  // namespace levels

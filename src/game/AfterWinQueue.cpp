/*
 * Chooses at most one screen to offer for a won level and opens it at the right moment. Entries
 * are registered in a list in GameState; a queue works on its own sorted copy, so later
 * registrations do not reach it. OnWin opens the chosen screen at once or puts its index in
 * waiting_, and Poll opens the waiting ones one by one.
 */
#include "game/AfterWinQueue.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "game/GameState.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

std::vector<AfterWinQueue::Entry>& Entries() { return GameState::Current().afterWinEntries; }

// Stable, so entries with equal order stay in the order they were registered.
void SortByOrder(std::vector<AfterWinQueue::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
}

void OpenScreen(const std::string& name) {
    if (auto* manager = UIManager::Instance()) manager->OpenUI(name, false);
}

bool ScreenActive(const std::string& name) {
    auto* manager = UIManager::Instance();
    return manager && manager->GetUIActive(name);
}

}  // namespace

void AfterWinQueue::Register(Entry entry) {
    auto& entries = Entries();
    // A second registration under the same name replaces the first, so RegisterAfterWinEntries can
    // run again without doubling its entries.
    std::erase_if(entries, [&](const Entry& e) { return e.name == entry.name; });
    entries.push_back(std::move(entry));
    SortByOrder(entries);
}

std::vector<AfterWinQueue::Entry> AfterWinQueue::Registered() { return Entries(); }


AfterWinQueue::AfterWinQueue(std::vector<Entry> entries) : entries_(std::move(entries)) { SortByOrder(entries_); }

void AfterWinQueue::OnWin(const Win& win) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // An entry without an offer function is not chosen.
        if (!entry.offer || !entry.offer(win)) continue;
        engine::Log::Info("AfterWin: level {} won, offering {}", win.wonLevel, entry.name);
        if (entry.moment == Moment::AtLevelUp) {
            // showing_ is set only if the screen really opened. The win is used up either way,
            // with no second choice.
            if (Open(entry)) showing_ = static_cast<int>(i);
        } else {
            waiting_.push_back(i);
        }
        return;  // one per win
    }
}

void AfterWinQueue::Poll(bool boardInView) {
    if (waiting_.empty() || !boardInView || StillShowing()) return;
    const size_t next = waiting_.front();
    // Removed before opening, so a screen that fails to open is not tried again at the next poll.
    waiting_.pop_front();
    if (Open(entries_[next])) showing_ = static_cast<int>(next);
}

bool AfterWinQueue::Open(const Entry& entry) {
    if (entry.open) entry.open();
    else OpenScreen(entry.name);
    // Opening returns no result, so the screen itself is asked afterwards.
    const bool opened = entry.isOpen ? entry.isOpen() : ScreenActive(entry.name);
    if (!opened) engine::Log::Warning("AfterWin: {} did not open", entry.name);
    return opened;
}

bool AfterWinQueue::StillShowing() {
    if (showing_ < 0) return false;
    const Entry& entry = entries_[static_cast<size_t>(showing_)];
    if (entry.isOpen ? entry.isOpen() : ScreenActive(entry.name)) return true;
    // Forgets the closed screen, which lets Poll open the next one.
    showing_ = -1;
    return false;
}

// The views point into entries_, so they must not outlive the queue.
std::vector<std::string_view> AfterWinQueue::Waiting() const {
    std::vector<std::string_view> names;
    for (size_t i : waiting_) names.push_back(entries_[i].name);
    return names;
}

std::string_view AfterWinQueue::Showing() const {
    return showing_ < 0 ? std::string_view{} : std::string_view(entries_[static_cast<size_t>(showing_)].name);
}

void RegisterAfterWinEntries() {
    AfterWinQueue::Register({.name = std::string(UIName::UIRate),
                             .order = AfterWinRules::RateOrder,
                             .moment = AfterWinQueue::Moment::AtLevelUp,
                             .offer = [](const AfterWinQueue::Win& win) {
                                 const auto& player = DataManager::Instance().playerData;
                                 return win.level == AfterWinRules::RateAtLevel && !player.isOrganic &&
                                        !player.isRated;
                             }});
    AfterWinQueue::Register({.name = std::string(UIName::UICoinBonus),
                             .order = AfterWinRules::CoinBonusOrder,
                             .moment = AfterWinQueue::Moment::AfterDeal,
                             .offer = [](const AfterWinQueue::Win& win) {
                                 // Zero is ruled out first because it is a multiple of every
                                 // number and would pass the remainder test.
                                 return win.wonLevel > 0 && win.wonLevel % AfterWinRules::CoinBonusEveryWins == 0;
                             }});
}

/*
 * Turns a balance into a cash amount through the config's cash table. Draw asks FindBand, which
 * tries SearchUp from the kept id, then SearchUp from 0, then LastRow, and hands the found centre
 * to Amount. The found id goes back into cashId, so each successful call sets where the next one
 * starts.
 */
#include "screens/CashBonusDraw.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "data/GameConfigData.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// The whole text must be a number: "12.5" is read, while an empty text or "12.5 " gives none.
// from_chars also accepts "inf" and "nan", so the finite check keeps them out of the band
// comparisons.
std::optional<float> Number(const ConfigData::Row& row, const char* column) {
    auto it = row.find(column);
    if (it == row.end()) return std::nullopt;
    const std::string& text = it->second;
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<CashBand> BandOf(const ConfigData::Row& row, int id) {
    auto low = Number(row, "MinBalance"), high = Number(row, "MaxBalance"), centre = Number(row, "AvailableNumerical");
    if (!low || !high || !centre) {
        engine::Log::Error("Cash table: the row of id {} has no readable MinBalance, MaxBalance or AvailableNumerical; skipped",
                           id);
        return std::nullopt;
    }
    return CashBand{id, *low, *high, *centre};
}

// Rows id, id + 1, ... while the table has them: the first whose band holds the balance.
std::optional<CashBand> SearchUp(int id, float balance) {
    const auto& config = GameConfigData::Instance();
    const int rows = static_cast<int>(config.GetCashLines().size());
    for (; id < rows; ++id) {  // ids are consecutive from 0, so no more ids than rows
        engine::Log::Info("cashid = {}", id);
        auto row = config.GetCashById(std::to_string(id));
        if (!row) return std::nullopt;
        auto band = BandOf(*row, id);
        // An unreadable row is stepped over here, whereas an id the table lacks ends the search
        // above.
        if (band && band->Holds(balance)) return band;
    }
    return std::nullopt;
}

std::optional<CashBand> LastRow() {
    const auto& lines = GameConfigData::Instance().GetCashLines();
    for (auto row = lines.rbegin(); row != lines.rend(); ++row) {
        // The row's position from the front: with 5 rows the first step gives 5 - 1 = 4. It stands
        // in as the id when the ID column is missing or does not start with a number.
        const int id = static_cast<int>(lines.rend() - row) - 1;
        int tableId = id;
        if (auto it = row->find("ID"); it != row->end())
            std::from_chars(it->second.data(), it->second.data() + it->second.size(), tableId);
        if (auto band = BandOf(*row, tableId)) return band;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CashBand> CashBonusDraw::FindBand(int fromId, float balance) {
    if (auto band = SearchUp(std::max(fromId, 0), balance)) return band;
    if (fromId > 0) {
        engine::Log::Warning("Cash table: no band from id {} up holds the balance {}; searching from id 0", fromId, balance);
        if (auto band = SearchUp(0, balance)) return band;
    }
    auto last = LastRow();
    if (last) engine::Log::Warning("Cash table: no band holds the balance {}; taking the last row, id {}", balance, last->id);
    return last;
}

float CashBonusDraw::Amount(float centre) {
    // For a centre of 2 the draw lies between 1.6 and 2.4; a drawn 1.987 is 198.7 cents, rounds to
    // 199 and comes back as 19.9.
    const float drawn = engine::Random::Shared().Range(LowShare * centre, HighShare * centre);
    // nearbyint rounds half to even in the default rounding mode.
    const double cents = std::nearbyint(static_cast<double>(drawn) * 100.0) / 100.0;
    return static_cast<float>(cents * Scale);
}

float CashBonusDraw::Draw(float balance) {
    auto found = FindBand(cashId, balance);
    if (!found) {
        engine::Log::Error("Cash table: no usable row; the cash bonus offers 0");
        // band and cashId keep their earlier values, so the next call starts where this one did.
        bonusCash = 0;
        return bonusCash;
    }
    band = *found;
    cashId = band.id;
    bonusCash = Amount(band.centre);
    return bonusCash;
}

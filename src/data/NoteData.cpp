/*
 * Copies the counters out of PlayerData and formats them as one key=value line. From takes the
 * values at the moment of the call, so later changes to the player do not show in the note.
 */
#include "data/NoteData.h"

#include <fmt/format.h>

#include "data/PlayerData.h"

NoteData NoteData::From(const PlayerData& player) {
    NoteData note;
    note.passLv = player.passLv;
    note.coinCardAdViews = player.coinCardAdViews;
    note.paypalCardAdViews = player.paypalCardAdViews;
    note.spaceShipCoinAdViews = player.spaceShipCoinAdViews;
    note.spaceShipPaypalAdViews = player.spaceShipPaypalAdViews;
    note.turntableAdViews = player.turntableAdViews;
    // The names differ on the two sides here: wild takes the prompt counter and fiveCard, below,
    // the refresh counter.
    note.wildAdViews = player.promptAdViews;
    note.fiveCardAdViews = player.refreshAdViews;
    note.passRewardDoubleAdViews = player.passRewardDoubleAdViews;
    return note;
}

std::string NoteData::ToString() const {
    return fmt::format("lv={}&cad={}&pad={}&scad={}&spad={}&tad={}&wad={}&fad={}&pcdAd={}", passLv,
                       coinCardAdViews, paypalCardAdViews, spaceShipCoinAdViews, spaceShipPaypalAdViews,
                       turntableAdViews, wildAdViews, fiveCardAdViews, passRewardDoubleAdViews);
}

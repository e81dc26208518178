/*
 * Declares a plain value type whose fields are copied from PlayerData by From, printed by ToString
 * and compared as a whole.
 */
#pragma once
// The advert-counter snapshot reported to analytics. Not saved.

#include <string>

// A forward declaration is enough, since From takes the player by reference.
struct PlayerData;

struct NoteData {
    int passLv = 0;
    int coinCardAdViews = 0;
    int paypalCardAdViews = 0;
    int spaceShipCoinAdViews = 0;
    int spaceShipPaypalAdViews = 0;
    int turntableAdViews = 0;
    int wildAdViews = 0;
    int fiveCardAdViews = 0;
    int passRewardDoubleAdViews = 0;

    static NoteData From(const PlayerData& player);
    // "lv=4&cad=0&pad=1&scad=0&spad=0&tad=2&wad=0&fad=0&pcdAd=3"
    std::string ToString() const;

    friend bool operator==(const NoteData&, const NoteData&) = default;
};

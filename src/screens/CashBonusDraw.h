#pragma once
// The cash amount of the cash bonus pop-ups: the cash table's band that holds the player's
// balance gives the centre, and each showing draws 0.8 to 1.2 times it, to the cent, times 10.
//
// Each pop-up keeps its own `cashId`, the band found last, and searches upwards from it,
// since a balance mostly grows. When nothing from there up holds the balance (a withdrawal
// lowered it), the search starts once more from id 0, and when still nothing does (a table
// with a gap), the table's last row is taken: the search always ends.

#include <optional>

struct CashBand {
    int id = 0;
    float minBalance = 0;  // included
    float maxBalance = 0;  // excluded
    float centre = 0;      // "AvailableNumerical"
    bool Holds(float balance) const { return balance >= minBalance && balance < maxBalance; }
};

class CashBonusDraw {
public:
    int cashId = 0;  // kept between showings
    CashBand band;
    float bonusCash = 0;

    // Finds the band of `balance` and draws this showing's amount; 0 (logged) when the
    // table has no usable row.
    float Draw(float balance);

    // The band of `balance`, searched as described above; none when no row is usable.
    static std::optional<CashBand> FindBand(int fromId, float balance);
    // A uniform draw from 0.8 to 1.2 times `centre`, rounded to cents (ties to even), times 10.
    static float Amount(float centre);

    static constexpr float LowShare = 0.8f, HighShare = 1.2f;
    static constexpr float Scale = 10.0f;
};

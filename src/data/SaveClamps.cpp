#include "data/SaveClamps.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include <fmt/format.h>

#include "data/SaveFormat.h"
#include "data/SaveLayouts.h"
#include "data/SaveRead.h"

namespace {

// The record being mended, for naming each fix.
template <class R>
struct Mend {
    std::int64_t item;
    std::vector<std::string>& fixes;

    template <class T, class U>
    void Fix(std::string_view field, T& value, U fixed) {
        fixes.push_back(fmt::format("{}: {} -> {}", FixPlace(field, Layout<R>::className, item), value, fixed));
        value = static_cast<T>(fixed);
    }

    template <class T>
    void Within(std::string_view field, T& value, T minimum, T maximum) {
        if (value < minimum) Fix(field, value, minimum);
        else if (value > maximum) Fix(field, value, maximum);
    }

    template <class T>
    void AtLeast(std::string_view field, T& value, T minimum) {
        if (value < minimum) Fix(field, value, minimum);
    }

    template <class T>
    void Balance(std::string_view field, T& value, T maximum) {
        if (!std::isfinite(value) || value < 0) Fix(field, value, T{0});
        else if (value > maximum) Fix(field, value, maximum);
    }
};

// By the first byte of a UTF-8 sequence: how many bytes follow (-1: it starts none) and
// the range of the second; the later ones are 0x80..0xbf.
struct Lead {
    int continuations = 0;
    std::uint8_t low = 0x80, high = 0xbf;
};

Lead LeadOf(std::uint8_t byte) {
    if (byte >= 0xc2 && byte <= 0xdf) return {1};
    if (byte == 0xe0) return {2, 0xa0};
    if (byte == 0xed) return {2, 0x80, 0x9f};  // no surrogates
    if (byte >= 0xe1 && byte <= 0xef) return {2};
    if (byte == 0xf0) return {3, 0x90};
    if (byte >= 0xf1 && byte <= 0xf3) return {3};
    if (byte == 0xf4) return {3, 0x80, 0x8f};  // nothing past U+10FFFF
    return {-1};
}

// The length of the sequence at `at`; `valid` tells whether it is whole.
size_t Sequence(std::string_view text, size_t at, bool& valid) {
    auto lead = LeadOf(static_cast<std::uint8_t>(text[at]));
    valid = false;
    if (lead.continuations < 0) return 1;
    size_t end = at + 1;
    for (int k = 0; k < lead.continuations; ++k, ++end) {
        if (end >= text.size()) return end - at;
        auto byte = static_cast<std::uint8_t>(text[end]);
        if (byte < lead.low || byte > lead.high) return end - at;
        lead.low = 0x80, lead.high = 0xbf;
    }
    valid = true;
    return end - at;
}

// Loaded whole: the eight bytes at `at`.
std::uint64_t Word(std::string_view text, size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    return word;
}

}  // namespace

bool SaveClamps::IsUtf8(std::string_view text) {
    // Most texts are short and ASCII: their words, the last one overlapping, or their bytes.
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::uint64_t any = 0;
    if (text.size() >= 8) {
        for (size_t at = 0; text.size() - at >= 8; at += 8) any |= Word(text, at);
        any |= Word(text, text.size() - 8);
    } else {
        for (char c : text) any |= static_cast<std::uint8_t>(c);
    }
    if ((any & kHigh) == 0) return true;
    for (size_t at = 0; at < text.size();) {
        if (static_cast<std::uint8_t>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        bool valid;
        at += Sequence(text, at, valid);
        if (!valid) return false;
    }
    return true;
}

void SaveClamps::AssignText(std::string& out, std::string_view text, std::string_view field, std::string_view record,
                            std::int64_t item, std::vector<std::string>& fixes) {
    if (IsUtf8(text)) {
        out.assign(text);
        return;
    }
    out = ToUtf8(text);
    fixes.push_back(fmt::format("{}: invalid UTF-8 -> U+FFFD", FixPlace(field, record, item)));
}

std::string SaveClamps::ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        if (static_cast<std::uint8_t>(text[at]) < 0x80) {
            out += text[at++];
            continue;
        }
        bool valid;
        size_t length = Sequence(text, at, valid);
        if (valid) out.append(text.substr(at, length));
        else out += "\xef\xbf\xbd";
        at += length;
    }
    return out;
}

void SaveClamps::Apply(PlayerData& p, std::int64_t item) {
    Mend<PlayerData> mend{item, fixes_};
    mend.Balance("coin", p.coin, SaveFormat::kMaxCoin);
    mend.Balance("paypal", p.paypal, SaveFormat::kMaxPaypal);
    // Every whole number the game reads is a count or a number that starts at 0 or 1; a
    // level past any real play would overflow on the next win. The gift counters are only
    // carried in the file, so whatever was read goes back out unchanged.
    ForEachField<PlayerData>([&](const auto& field) {
        auto& value = p.*(field.member);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, int>) {
            if (field.name.starts_with("gift")) return;
            if (field.name == "level" || field.name == "realLv") mend.Within(field.name, value, 1, PlayerData::kMaxLevel);
            else if (field.name == "passLv") mend.Within(field.name, value, 0, PlayerData::kMaxLevel);
            else mend.AtLeast(field.name, value, 0);
        }
    });
}

void SaveClamps::Apply(TaskInfo& t, std::int64_t item) {
    Mend<TaskInfo> mend{item, fixes_};
    mend.AtLeast("coinNum", t.coinNum, 0);
    mend.AtLeast("progress", t.progress, 0);
    mend.AtLeast("target", t.target, 0);
}

void SaveClamps::Apply(OnlineRewardInfo& o, std::int64_t item) {
    Mend<OnlineRewardInfo> mend{item, fixes_};
    mend.AtLeast("coinNum", o.coinNum, 0);
    mend.AtLeast("targetTime", o.targetTime, 0);
}

void SaveClamps::Apply(WithdrawalRecordInfo& w, std::int64_t item) {
    Mend<WithdrawalRecordInfo> mend{item, fixes_};
    mend.Balance("amount", w.amount, SaveFormat::kMaxWithdrawal);
}

void SaveClamps::Apply(SkinInfo& s, std::int64_t item) {
    Mend<SkinInfo> mend{item, fixes_};
    mend.AtLeast("coin", s.coin, 0);
    mend.AtLeast("level", s.level, 0);
}

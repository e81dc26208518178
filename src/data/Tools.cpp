#include "data/Tools.h"

#include <re2/re2.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::optional<std::vector<std::string>> AllMatches(std::string_view text, const RE2& pattern) {
    if (IsBlank(text)) return std::nullopt;
    std::vector<std::string> matches;
    re2::StringPiece input(text.data(), text.size());
    re2::StringPiece match;
    size_t at = 0;
    while (at <= text.size() &&
           pattern.Match(input, at, text.size(), RE2::UNANCHORED, &match, 1)) {
        matches.emplace_back(match.data(), match.size());
        size_t end = static_cast<size_t>(match.data() - text.data()) + match.size();
        at = match.empty() ? end + 1 : end;
    }
    if (matches.empty()) return std::nullopt;
    return matches;
}

}  // namespace

bool Tools::IsToday(std::string_view text) {
    if (text.empty()) return false;
    auto date = engine::Clock::Parse(text);
    return date && engine::Clock::SameDay(*date, engine::Clock::Now());
}

bool Tools::CheckEmail(std::string_view text) {
    if (text.size() > kMaxEmailLength) return false;
    static const RE2 pattern{std::string(kEmailPattern)};
    auto matches = AllMatches(text, pattern);
    if (!matches) return false;
    return std::find(matches->begin(), matches->end(), text) != matches->end();
}

std::optional<std::vector<std::string>> Tools::GetPathPoint(std::string_view text, std::string_view pattern) {
    RE2 compiled(re2::StringPiece(pattern.data(), pattern.size()), RE2::Quiet);
    if (!compiled.ok()) {
        engine::Log::Error("Tools: invalid pattern \"{}\": {}", pattern, compiled.error());
        return std::nullopt;
    }
    return AllMatches(text, compiled);
}

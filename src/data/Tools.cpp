#include "data/Tools.h"

#ifndef __EMSCRIPTEN__
#include <re2/re2.h>
#endif

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

#ifndef __EMSCRIPTEN__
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
#endif

// The browser build has no RE2: std::regex finds the same matches for the patterns the game
// uses (ECMAScript syntax agrees with RE2's on them), one after another, never overlapping.
std::optional<std::vector<std::string>> AllMatchesStd(std::string_view text, const std::regex& pattern) {
    if (IsBlank(text)) return std::nullopt;
    std::vector<std::string> matches;
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), pattern), end; it != end; ++it)
        matches.push_back(it->str());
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
#ifdef __EMSCRIPTEN__
    return CheckEmailStdRegex(text);
#else
    if (text.size() > kMaxEmailLength) return false;
    static const RE2 pattern{std::string(kEmailPattern)};
    auto matches = AllMatches(text, pattern);
    if (!matches) return false;
    return std::find(matches->begin(), matches->end(), text) != matches->end();
#endif
}

// Backtracking, but on at most kMaxEmailLength characters.
bool Tools::CheckEmailStdRegex(std::string_view text) {
    if (text.size() > kMaxEmailLength) return false;
    static const std::regex pattern{std::string(kEmailPattern)};
    auto matches = AllMatchesStd(text, pattern);
    if (!matches) return false;
    return std::find(matches->begin(), matches->end(), text) != matches->end();
}

std::optional<std::vector<std::string>> Tools::GetPathPoint(std::string_view text, std::string_view pattern) {
#ifdef __EMSCRIPTEN__
    try {
        return AllMatchesStd(text, std::regex(pattern.begin(), pattern.end()));
    } catch (const std::regex_error& e) {
        engine::Log::Error("Tools: invalid pattern \"{}\": {}", pattern, e.what());
        return std::nullopt;
    }
#else
    RE2 compiled(re2::StringPiece(pattern.data(), pattern.size()), RE2::Quiet);
    if (!compiled.ok()) {
        engine::Log::Error("Tools: invalid pattern \"{}\": {}", pattern, compiled.error());
        return std::nullopt;
    }
    return AllMatches(text, compiled);
#endif
}

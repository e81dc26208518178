#pragma once
// Small static helpers shared by several screens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"

class Tools {
public:
    // True when `text` ("yyyy-MM-dd-HH:mm:ss") falls on the clock's current local day.
    // Empty or malformed text is not today.
    static bool IsToday(std::string_view text);

    // One whole e-mail address of the redemption form's pattern. Texts longer than an
    // address can be (254 characters) are refused before matching; matching is linear.
    static bool CheckEmail(std::string_view text);
    // The same answers through std::regex: what CheckEmail uses in the browser build.
    static bool CheckEmailStdRegex(std::string_view text);

    // Every non-overlapping match of `pattern` (RE2 syntax) in `text`, in order; nothing
    // when the text is empty or blank, when nothing matches or the pattern is invalid.
    static std::optional<std::vector<std::string>> GetPathPoint(std::string_view text, std::string_view pattern);

    // Random-insertion shuffle: each element in turn goes to a uniformly random index in
    // [0, count of the result so far]. The input is left unchanged.
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        auto& random = engine::Random::Shared();
        for (const T& item : list) {
            int at = random.Range(0, static_cast<int>(result.size()) + 1);
            result.insert(result.begin() + at, item);
        }
        return result;
    }

    static constexpr size_t kMaxEmailLength = 254;
    static constexpr std::string_view kEmailPattern =
        R"(([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,5})+)";
};

/*
 * Translates template text and numbers into the animator's enums, answering nullopt for anything
 * unlisted so that the caller can report it and keep its default.
 */
#include "ui/UIAnimatorType.h"

#include <array>
#include <utility>

namespace {

// Both preset lookups read this table, so a new preset needs a row here and a larger count. More
// rows than the count do not compile, but fewer do, and the array is then padded with blank
// entries.
constexpr std::array<std::pair<std::string_view, UIAnimatorType>, 24> kTypes{{
    {"无", UIAnimatorType::无},
    {"从左淡入", UIAnimatorType::从左淡入},
    {"从左淡出", UIAnimatorType::从左淡出},
    {"从右淡入", UIAnimatorType::从右淡入},
    {"从右淡出", UIAnimatorType::从右淡出},
    {"从上淡入", UIAnimatorType::从上淡入},
    {"从上淡出", UIAnimatorType::从上淡出},
    {"从下淡入", UIAnimatorType::从下淡入},
    {"从下淡出", UIAnimatorType::从下淡出},
    {"从左移入", UIAnimatorType::从左移入},
    {"从左移出", UIAnimatorType::从左移出},
    {"从右移入", UIAnimatorType::从右移入},
    {"从右移出", UIAnimatorType::从右移出},
    {"从上移入", UIAnimatorType::从上移入},
    {"从上移出", UIAnimatorType::从上移出},
    {"从下移入", UIAnimatorType::从下移入},
    {"从下移出", UIAnimatorType::从下移出},
    {"渐大", UIAnimatorType::渐大},
    {"渐小", UIAnimatorType::渐小},
    {"左旋转", UIAnimatorType::左旋转},
    {"右旋转", UIAnimatorType::右旋转},
    {"淡入", UIAnimatorType::淡入},
    {"淡出", UIAnimatorType::淡出},
    {"弹跳", UIAnimatorType::弹跳},
}};

}  // namespace

std::optional<UIAnimatorType> ParseUIAnimatorType(std::string_view name) {
    for (auto& [n, type] : kTypes)
        if (n == name) return type;
    return std::nullopt;
}

// The values have gaps, so a number is checked against the table instead of being cast: 50 gives
// 渐大, while 9 gives nothing.
std::optional<UIAnimatorType> UIAnimatorTypeOf(int value) {
    for (auto& [n, type] : kTypes)
        if (static_cast<int>(type) == value) return type;
    return std::nullopt;
}

std::optional<UIAnimatorCallbackType> ParseUIAnimatorCallbackType(std::string_view name) {
    if (name == "None") return UIAnimatorCallbackType::None;
    if (name == "隐藏目标") return UIAnimatorCallbackType::隐藏目标;
    if (name == "显示目标") return UIAnimatorCallbackType::显示目标;
    if (name == "Callback") return UIAnimatorCallbackType::Callback;
    return std::nullopt;
}

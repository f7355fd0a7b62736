#pragma once
// Calendar dates as the reward calendar stores them: "yyyy-MM-dd". Parsing is strict about
// the date part (digits, month 1-12, a day that exists in that month) and accepts a time
// part after it (" 10:30" or "T10:30"), which is ignored: only dates are compared.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalDate {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const LocalDate&) const = default;
};

std::optional<LocalDate> ParseLocalDate(std::string_view text);
std::string FormatLocalDate(const LocalDate& date);

}  // namespace game

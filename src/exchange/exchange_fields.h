#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/day_number.h"

namespace quorrel {

// The text forms of the exchange's fields, both ways. Each parser returns
// the stored value, or an error text saying what the field should hold.

template <typename T>
struct Parsed {
  T value{};
  std::string error;  // empty when the text was good
  bool ok() const { return error.empty(); }
};

std::string IsoDate(DayNumber day);                     // YYYY-MM-DD
Parsed<DayNumber> ParseIsoDate(std::string_view text);  // a day of the files' range

// The track table's abbreviation; parsing takes it exactly, else in any
// letter case when only one row matches so.
Parsed<int> ParseTrack(std::string_view text);

// Surface kind (bits 0-1 of the surface flags): dirt, turf, artificial, inner-turf.
std::string_view SurfaceName(int kind);
Parsed<int> ParseSurface(std::string_view text);  // empty: dirt
// The condition text of the surface's group, without its trailing blank.
std::string ConditionName(int kind, int index);
Parsed<int> ParseCondition(std::string_view text, int kind);  // empty: 0

// The race type text the pages show (C25, M25, MSW, A, A1, H, H17, S, S2)
// and the conditions block it stands for.
std::string ConditionsName(const std::array<uint8_t, 8>& block);
Parsed<std::array<uint8_t, 8>> ParseConditions(std::string_view text);  // empty: C0
std::string ConditionsCode(const std::array<uint8_t, 8>& block);        // 16 hex digits
Parsed<std::array<uint8_t, 8>> ParseConditionsCode(std::string_view text);

// Hundredths of a second as seconds with two decimals ("70.25"); parsing also
// takes minutes ("1:10.25"). Empty: 0.
std::string SecondsText(uint16_t hundredths);
Parsed<uint16_t> ParseSeconds(std::string_view text);

// A count of quarters as a decimal ("3.25", "-1.5").
std::string QuartersText(int quarters);
Parsed<int> ParseQuarters(std::string_view text, int lowest, int highest);

// An integer of lowest .. highest.
Parsed<int> ParseInteger(std::string_view text, int lowest, int highest);

// A figure byte as its points (-120 .. 120), empty for no figure (241 .. 255).
std::string FigureText(uint8_t byte);
Parsed<uint8_t> ParseFigure(std::string_view text);  // empty: 255

// A name as the files hold it: upper case, the packed alphabet only, at
// most `length` characters; trailing blanks dropped.
Parsed<std::string> ParseName(std::string_view text, std::size_t length);
// The same into `name` (its memory reused): the error text, or empty.
std::string ParseNameInto(std::string_view text, std::size_t length, std::string& name);

}  // namespace quorrel

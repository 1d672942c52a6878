/*
 * Converts single values between their stored form and the text of a CSV field. The parsers return
 * a Parsed that carries either the value or a message quoting the refused text, and they do not
 * throw for bad input themselves. Most build on ReadDigits, which accepts bare digits only, so
 * signs, dots and colons are taken off before it is called. Several fields give an empty text a
 * meaning of its own, such as 0 or no figure.
 */
#include "exchange/exchange_fields.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "data/endian.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "platform/ascii_case.h"
#include "reports/figures.h"

namespace quorrel {
namespace {

template <typename T>
Parsed<T> Bad(std::string error) {
  Parsed<T> parsed;
  parsed.error = std::move(error);
  return parsed;
}

template <typename T>
Parsed<T> Good(T value) {
  Parsed<T> parsed;
  parsed.value = value;
  return parsed;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// Nine digits at most keep the value within int. The sign test is needed because from_chars
// accepts a leading minus. A refused text such as "12a" can still have changed value, so callers
// must not use it after false.
bool ReadDigits(std::string_view text, int& value) {
  if (text.empty() || text.size() > 9) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && text.front() != '-' &&
         text.front() != '+';
}

constexpr std::string_view kSurfaceNames[] = {"dirt", "turf", "artificial", "inner-turf"};

}  // namespace

std::string IsoDate(DayNumber day) {
  const CalendarDate date = DayToDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

Parsed<DayNumber> ParseIsoDate(std::string_view text) {
  int year = 0, month = 0, day = 0;
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                      ReadDigits(text.substr(0, 4), year) && ReadDigits(text.substr(5, 2), month) &&
                      ReadDigits(text.substr(8, 2), day);
  if (!shaped) return Bad<DayNumber>(Quoted(text) + " is not a date YYYY-MM-DD");
  // The day number is turned back into a date and compared, which catches days the calendar lacks,
  // such as 30 February. A negative number skips that comparison, as DayNumber could not hold it,
  // and is refused by the range test.
  const int32_t number = DateToDay({year, month, day});
  if (number >= 0 && DayToDate(static_cast<DayNumber>(number)) != CalendarDate{year, month, day})
    return Bad<DayNumber>(Quoted(text) + " is not a date of the calendar");
  // 65534 is the last day accepted; 65535 is refused although it fits 16 bits.
  if (number < 0 || number >= 65535)
    return Bad<DayNumber>(Quoted(text) + " is outside the days the files hold (" + IsoDate(0) +
                          " to " + IsoDate(65534) + ")");
  return Good(static_cast<DayNumber>(number));
}

Parsed<int> ParseTrack(std::string_view text) {
  // Built on the first call and shared by later ones, so that a large import does not format the
  // abbreviations for every row.
  static const std::array<std::string, kTrackCount> abbrevs = [] {
    std::array<std::string, kTrackCount> table;
    for (int code = 0; code < kTrackCount; ++code)
      table[static_cast<std::size_t>(code)] = TrackAbbrev(code);
    return table;
  }();
  // An exact match wins at once. A match that ignores case counts only if a single abbreviation
  // fits, since abbreviations that differ only in case would make it ambiguous.
  int loose = -1, loose_count = 0;
  for (int code = 0; code < kTrackCount; ++code) {
    const std::string& abbrev = abbrevs[static_cast<std::size_t>(code)];
    if (abbrev == text) return Good(code);
    if (SameLetters(abbrev, text)) {
      loose = code;
      ++loose_count;
    }
  }
  if (loose_count == 1) return Good(loose);
  return Bad<int>(Quoted(text) + " is not a track abbreviation of the track table");
}

// The mask keeps the index within the four names for any kind.
std::string_view SurfaceName(int kind) { return kSurfaceNames[kind & 3]; }

Parsed<int> ParseSurface(std::string_view text) {
  // An empty field means kind 0, dirt.
  if (text.empty()) return Good(0);
  for (int kind = 0; kind < 4; ++kind)
    if (SameLetters(kSurfaceNames[kind], text)) return Good(kind);
  return Bad<int>(Quoted(text) + " is not a surface (dirt, turf, artificial, inner-turf)");
}

// Only the lowest bit of kind picks the set of names, so dirt and artificial share one set, and
// turf and inner-turf the other.
std::string ConditionName(int kind, int index) {
  return TrimTrailingBlanks(TrackConditionText(kind & 1, index));
}

Parsed<int> ParseCondition(std::string_view text, int kind) {
  if (text.empty()) return Good(0);
  // Collects the names on the way, so that the message can list what this surface allows.
  std::string names;
  for (int index = 0; index < 8; ++index) {
    const std::string name = ConditionName(kind, index);
    if (SameLetters(name, text)) return Good(index);
    names += (index > 0 ? ", " : "") + name;
  }
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '7') return Good(text[0] - '0');
  return Bad<int>(Quoted(text) + " is not a condition of " + std::string(SurfaceName(kind)) + " (" +
                  names + ", or 0 to 7)");
}

std::string ConditionsName(const std::array<uint8_t, 8>& block) {
  return TrimTrailingBlanks(RaceTypeText(block));
}

// Builds the eight-byte block from a letter and an optional number. Bytes that a form does not set
// stay 0, and an empty text gives a block of zeros.
Parsed<std::array<uint8_t, 8>> ParseConditions(std::string_view text) {
  using Block = std::array<uint8_t, 8>;
  const auto bad = [&] {
    return Bad<Block>(Quoted(text) +
                      " is not a race type (C, M or H with a value; MSW; A, H or S, A and S with "
                      "a digit 1 to 7)");
  };
  Block block{};
  if (text.empty()) return Good(block);
  const char kind = AsciiUpper(text[0]);
  const std::string_view rest = text.substr(1);
  int value = 0;
  const auto with_value = [&](uint8_t b) {
    // 16383 is the largest value whose fourfold, 65532, still fits the 16-bit field. "C50" stores
    // 200 at bytes 2 and 3.
    if (!ReadDigits(rest, value) || value > 16383) return bad();
    block[0] = b;
    StoreLittle16(&block[2], static_cast<uint16_t>(value * 4));
    return Good(block);
  };
  const auto with_digit = [&](uint8_t b) {
    // Without a digit, value is still 0 and the upper bits stay clear. "A3" gives 0x08 | 3 << 5 =
    // 0x68; the codes passed in use only the lower five bits, so the two parts do not overlap.
    if (!rest.empty() && (!ReadDigits(rest, value) || value < 1 || value > 7)) return bad();
    block[0] = static_cast<uint8_t>(b | (value << 5));
    return Good(block);
  };
  // Must come before the switch, where the M case would try to read "SW" as a number and refuse
  // it.
  if (SameLetters(text, "MSW")) {
    block[0] = 0x09;
    return Good(block);
  }
  switch (kind) {
    case 'C':
      return with_value(0x00);
    case 'M':
      return with_value(0x01);
    case 'H':
      // H alone and H with a value are different race types with different codes.
      return rest.empty() ? with_digit(0x10) : with_value(0x02);
    case 'A':
      return with_digit(0x08);
    case 'S':
      return with_digit(0x18);
    default:
      return bad();
  }
}

std::string ConditionsCode(const std::array<uint8_t, 8>& block) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : block) {
    // The high half of each byte comes first, the order in which ParseConditionsCode reads the
    // pairs.
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 15]);
  }
  return text;
}

Parsed<std::array<uint8_t, 8>> ParseConditionsCode(std::string_view text) {
  std::array<uint8_t, 8> block{};
  const auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // The length is checked first, so the loop can read two characters for each of the eight bytes.
  if (text.size() != 16) return Bad<std::array<uint8_t, 8>>(Quoted(text) + " is not 16 hex digits");
  for (std::size_t i = 0; i < 8; ++i) {
    const int high = nibble(text[2 * i]), low = nibble(text[2 * i + 1]);
    if (high < 0 || low < 0)
      return Bad<std::array<uint8_t, 8>>(Quoted(text) + " is not 16 hex digits");
    block[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return Good(block);
}

std::string SecondsText(uint16_t hundredths) {
  char text[16];
  // The padding keeps 7005 as "70.05" and not "70.5", which would read back as 7050.
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

// Accepts seconds alone or minutes and seconds. "1:10.25" gives minutes 1, seconds 10 and fraction
// 25, so (60 + 10) * 100 + 25 = 7025, the same as "70.25".
Parsed<uint16_t> ParseSeconds(std::string_view text) {
  if (text.empty()) return Good<uint16_t>(0);
  const auto bad = [&] {
    return Bad<uint16_t>(Quoted(text) +
                         " is not a time in seconds (70.25 or 1:10.25, at most 655.35)");
  };
  int minutes = 0;
  std::string_view rest = text;
  if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    if (!ReadDigits(rest.substr(0, colon), minutes)) return bad();
    rest = rest.substr(colon + 1);
  }
  const std::size_t dot = rest.find('.');
  int seconds = 0, fraction = 0;
  // Without a dot, substr runs to the end and the whole rest is the seconds.
  if (!ReadDigits(rest.substr(0, dot), seconds)) return bad();
  if (dot != std::string_view::npos) {
    const std::string_view digits = rest.substr(dot + 1);
    if (digits.size() > 2 || !ReadDigits(digits, fraction)) return bad();
    // A single digit means tenths: "70.5" is 50 hundredths.
    if (digits.size() == 1) fraction *= 10;
  }
  // After a minutes part the seconds must stay below 60, while "70.25" without a colon is allowed.
  if (text.find(':') != std::string_view::npos && seconds >= 60) return bad();
  // Minutes may have nine digits, which would overflow int before the limit is tested.
  const int64_t total = (int64_t{minutes} * 60 + seconds) * 100 + fraction;
  if (total > 65535) return bad();
  return Good(static_cast<uint16_t>(total));
}

// The sign is written apart from the magnitude, so -1 gives "-0.25" although its whole part is 0.
// For -11, 11 / 4 = 2 and 11 % 4 = 3 give "-2.75".
std::string QuartersText(int quarters) {
  static constexpr const char* kFractions[] = {"", ".25", ".5", ".75"};
  const int magnitude = quarters < 0 ? -quarters : quarters;
  return (quarters < 0 ? "-" : "") + std::to_string(magnitude / 4) + kFractions[magnitude % 4];
}

Parsed<int> ParseQuarters(std::string_view text, int lowest, int highest) {
  const auto bad = [&] {
    return Bad<int>(Quoted(text) + " is not a number of quarters from " + QuartersText(lowest) +
                    " to " + QuartersText(highest) + " (such as 2.75)");
  };
  std::string_view rest = text;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  const std::size_t dot = rest.find('.');
  int whole = 0;
  // The bound keeps the product with 4 small; the limits of the caller are applied at the end.
  if (!ReadDigits(rest.substr(0, dot), whole) || whole > 10000) return bad();
  int quarters = whole * 4;
  if (dot != std::string_view::npos) {
    const std::string_view digits = rest.substr(dot + 1);
    int fraction = 0;
    if (digits.empty() || digits.size() > 2 || !ReadDigits(digits, fraction)) return bad();
    if (digits.size() == 1) fraction *= 10;
    // Only whole quarters pass: "2.5" becomes 50 and adds 2 to 8, giving 10, while "2.3" becomes
    // 30 and is refused.
    if (fraction % 25 != 0) return bad();
    quarters += fraction / 25;
  }
  if (negative) quarters = -quarters;
  if (quarters < lowest || quarters > highest) return bad();
  return Good(quarters);
}

Parsed<int> ParseInteger(std::string_view text, int lowest, int highest) {
  int value = 0;
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  // The sign is removed once, so "--5" still fails in ReadDigits.
  if (negative) digits.remove_prefix(1);
  if (!ReadDigits(digits, value) || (negative ? -value : value) < lowest ||
      (negative ? -value : value) > highest)
    return Bad<int>(Quoted(text) + " is not a whole number from " + std::to_string(lowest) +
                    " to " + std::to_string(highest));
  return Good(negative ? -value : value);
}

// Bytes 0 to 240 stand for -120 to 120; anything above has no figure and gives an empty text.
std::string FigureText(uint8_t byte) {
  return byte > 240 ? std::string() : std::to_string(static_cast<int>(byte) - 120);
}

Parsed<uint8_t> ParseFigure(std::string_view text) {
  // 255 is above 240, so FigureText turns it back into an empty field.
  if (text.empty()) return Good<uint8_t>(255);
  const Parsed<int> points = ParseInteger(text, -120, 120);
  if (!points.ok()) return Bad<uint8_t>(points.error + " (a figure; empty for none)");
  return Good(static_cast<uint8_t>(points.value + 120));
}

// Returns the error, or an empty string on success. Trailing blanks are dropped before the length
// is tested, and letters are raised to upper case. The name is overwritten even when the text is
// refused.
std::string ParseNameInto(std::string_view text, std::size_t length, std::string& name) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  name.assign(text.substr(0, end));
  bool packable = true;
  for (char& c : name) {
    c = AsciiUpper(c);
    packable = packable && ((c >= 'A' && c <= 'Z') || c == ' ' || c == '\'' || c == '-' ||
                            c == '.' || c == '@' || c == 127);
  }
  // The list of refused characters is built only after the quick pass has failed, so good names do
  // not pay for it.
  if (!packable) {
    std::string refused;
    for (std::size_t i = 0; i < name.size();) {
      const auto byte = static_cast<unsigned char>(name[i]);
      // A whole UTF-8 sequence is named as one character.
      std::size_t size = byte < 0x80    ? 1
                         : byte >= 0xF0 ? 4
                         : byte >= 0xE0 ? 3
                         : byte >= 0xC0 ? 2
                                        : 1;
      // A sequence cut off at the end of the text must not reach past it.
      size = std::min(size, name.size() - i);
      const std::string character = name.substr(i, size);
      // Any character of several bytes is refused, and the search keeps a repeated one from being
      // listed twice.
      if ((size > 1 || !IsPackableName(character)) &&
          refused.find(Quoted(character)) == std::string::npos)
        refused += (refused.empty() ? "" : ", ") + Quoted(character);
      i += size;
    }
    return Quoted(text) + " holds characters a name cannot: " + refused +
           " (only letters, blank, ' - . and @)";
  }
  if (name.size() > length)
    return Quoted(text) + " is longer than the " + std::to_string(length) +
           " characters a name holds";
  return {};
}

Parsed<std::string> ParseName(std::string_view text, std::size_t length) {
  Parsed<std::string> parsed;
  parsed.error = ParseNameInto(text, length, parsed.value);
  return parsed;
}

}  // namespace quorrel

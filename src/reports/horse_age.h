#pragma once

#include <cstdint>
#include <string>

namespace quorrel {

// The foaling-year bits of a horse record's BirthByte as the pages read them.
// The race chart and the combination rows take bits 0-6, the whole field; the
// horse page's header takes bits 0-5 only, so a horse foaled in 2044 or later
// shows a different age there. Both are what the pages have always shown.
inline constexpr uint8_t kFoalingYearBits = 0x7F;
inline constexpr uint8_t kHorsePageFoalingYearBits = 0x3F;

// `year` - 1980 - the foaling-year bits of `birth_byte` that `year_bits` keeps.
int HorseAge(int year, uint8_t birth_byte, uint8_t year_bits = kFoalingYearBits);

// The age right-aligned in 2 characters and the mark of BirthByte bit 7: "+"
// when it is set, "^" when clear.
std::string AgeAndMarkText(int age, uint8_t birth_byte);

}  // namespace quorrel

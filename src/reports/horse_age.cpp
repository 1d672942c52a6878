/*
 * Turns a birth byte into an age and its text: in 2018 a year field of 35 gives 3.
 */
#include "reports/horse_age.h"

#include "reports/figures.h"

namespace quorrel {

int HorseAge(int year, uint8_t birth_byte, uint8_t year_bits) {
  return year - 1980 - (birth_byte & year_bits);
}

std::string AgeAndMarkText(int age, uint8_t birth_byte) {
  std::string text = RightAligned(age, 2);
  text.push_back((birth_byte & 0x80) ? '+' : '^');
  return text;
}

}  // namespace quorrel

#pragma once

// The database fuzz target's input: a control part and the twelve data files,
// each part after a separator.
//
//   today (2 bytes, little-endian)  SEP CHART.MAP SEP CHART.IDX SEP HORSE.IDX ...
//
// Splitting on a separator rather than on lengths lets a mutation grow or cut
// one file without moving the others. A missing part leaves its file missing.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel::fuzz {

inline constexpr std::string_view kPartSeparator = "\x1FQRL\x1F";
inline constexpr std::array<const char*, 12> kDataFileNames = {
    "CHART.MAP", "CHART.IDX", "HORSE.IDX",  "HORSE.MAP",  "trainer.IDX", "trainer.MAP",
    "Barn.MAP",  "Barn.IDX",  "jockey.IDX", "jockey.MAP", "Jock.MAP",    "Jock.IDX"};

// The parts of `input`: the control part first, then one per file present.
std::vector<std::string_view> SplitParts(std::span<const uint8_t> input);

// The input that holds `today` and the twelve files of `folder`.
std::string JoinDatabase(uint16_t today, const std::string& folder);

}  // namespace quorrel::fuzz

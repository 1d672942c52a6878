#pragma once

#include <string>

namespace quorrel {

// The track table: 128 rows indexed by the 7-bit track code (taken modulo 128).
inline constexpr int kTrackCount = 128;

std::string TrackAbbrev(int code);  // 3 characters
std::string TrackName(int code);    // 15 characters, blank-padded

}  // namespace quorrel

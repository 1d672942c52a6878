#pragma once

// The names the product goes by, the same for both programs: their file
// names, their desktop and menu entries, and their instance locks.
namespace quorrel {

inline constexpr const char* kAnalysisProgramName = "Quorrel32";
inline constexpr const char* kLauncherProgramName = "Quorrel16";
inline constexpr const char* kAnalysisEntryName = "Verrimoor QUORREL-32";
inline constexpr const char* kLauncherEntryName = "Verrimoor QUORREL-16";
inline constexpr const char* kAnalysisInstanceName = "!Quorrel32@@@";
inline constexpr const char* kLauncherInstanceName = "!Quorrel@@@";

// What a start says when the analysis program runs already, from whichever
// program finds it running.
inline constexpr const char* kAnalysisOneInstanceMessage =
    "Whoa!  Only one instance of Quorrel32 at a time.";

}  // namespace quorrel

#pragma once

namespace quorrel::launcher {

// The launcher's two windows, in device-independent pixels.
inline constexpr int kWindowWidth = 336;  // both windows
inline constexpr int kWindowHeight = 278;
inline constexpr int kSplashLeft = 720;
inline constexpr int kSplashTop = 240;
inline constexpr const char* kSplashCaption = "    initializing...";
inline constexpr int kTimer1IntervalMs = 1000;

}  // namespace quorrel::launcher

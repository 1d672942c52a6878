#pragma once

#include <string>

// The scale chosen, kept between runs in the program's settings file (an
// INI file of the profile's folder).
namespace quorrel::gui {

// The percentage kept in `file`: the designed size when there is none, the
// file cannot be read or is damaged, or it holds no step.
int ReadScaleChoice(const std::string& file);
// Keeps `percent` in `file`, making its folder where needed; false when the
// file could not be written.
bool KeepScaleChoice(const std::string& file, int percent);

}  // namespace quorrel::gui

#pragma once

#include <string>

namespace quorrel {

// The path of file `name` in `folder` (which ends with "/"): the exact name
// when it exists, else the first entry of the folder, in name order, that
// equals it ignoring ASCII letter case. Databases are often copied from file
// systems that ignore case, so CHART.MAP may arrive as chart.map. When neither
// exists the exact path is returned, so that opening it reports the missing file.
std::string FindDataFile(const std::string& folder, const std::string& name);

}  // namespace quorrel

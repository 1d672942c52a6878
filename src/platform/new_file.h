#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorrel {

// Writes `bytes` into `folder` as a file of its own under the first of the
// names `name(1)`, `name(2)`, ... that nothing in the folder has yet (a file,
// a folder, a link even to nothing). The bytes go into a temporary file of
// the folder, ".quorrel-tmp-" and the first name and a random end, which is
// synced and then given its name without replacing anything: a link at a name
// is never followed, no file is ever replaced, and a failed write (a full
// disk) removes the temporary file and leaves no file under any name. Returns
// the path written (`folder` "/" name); raises IoError naming the path of the
// first name.
std::string WriteNewFile(const std::string& folder, const std::function<std::string(int)>& name,
                         const std::vector<uint8_t>& bytes);

// How many names WriteNewFile tries before it gives up with EEXIST.
inline constexpr int kMostNewFileNames = 9999;

// The path of the first of the same names that nothing in `folder` has now
// (a name to offer; WriteNewFile looks again as it writes), else of the
// first name.
std::string FirstFreeFileName(const std::string& folder,
                              const std::function<std::string(int)>& name);

}  // namespace quorrel

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The program's temporary files are named ".quorrel-tmp-NAME-XXXXXX" (six
// letters or digits chosen by mkostemp) in the folder of the file NAME they
// are made for, so that one left by a save that was killed can be told from
// every other file and removed at the next save of NAME or at a start.
inline constexpr std::string_view kTemporaryFilePrefix = ".quorrel-tmp-";

// The name of the file a temporary file of the name `entry` was made for (cut
// as a long name is cut), or nothing when `entry` is no such name.
[[nodiscard]] std::optional<std::string_view> TemporaryFileTarget(std::string_view entry);

// A new temporary file for the file `path`, open for writing (O_CLOEXEC,
// mode 0600) and locked (flock, where the file system has it) as long as
// `fd` stays open, so that no clean-up running at the same time takes it for
// a stray. Raises IoError
// naming `path` when none can be made.
struct TemporaryFile {
  int fd = -1;
  std::string path;
};
[[nodiscard]] TemporaryFile MakeTemporaryFile(const std::string& path);

// Gives the temporary file the mode a file made with open() gets (0666 less
// the umask), writes all of `bytes` into it and syncs it, so that its data is
// on the disk before it takes its name. The error number, or 0.
[[nodiscard]] int FillTemporaryFile(const TemporaryFile& file, const std::vector<uint8_t>& bytes);

// Removes the temporary files of the file `path` that saves cut short left
// beside it: only entries named as MakeTemporaryFile names them, each a
// regular file (never a link or a folder) of this user that no save holds
// open. Everything else stays. The number removed; a folder that cannot be
// read holds none.
int RemoveStrayTemporaryFiles(const std::string& path);

// The same in `folder` for every file name `is_target` accepts.
int RemoveStrayTemporaryFilesIn(const std::string& folder,
                                const std::function<bool(std::string_view name)>& is_target);

}  // namespace quorrel

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorrel {

// Points of a folder's replacement at which the kill tests stop it.
enum class SwapPoint {
  kWritten,    // the new folder is whole and synced beside the old one
  kMovedAway,  // only without an exchange of names: the old folder is moved away, the new
               // one not yet in its place
  kSwapped,    // the new folder stands in the old one's place; the old one is not yet removed
};
using SwapHook = void (*)(SwapPoint);
// For tests only: `hook` is called at each point (nullptr: none).
void SetSwapHookForTesting(SwapHook hook);

// Which entries of a replaced folder are the program's own, to be removed
// with it: a name of the folder's files (a temporary file of one of them is
// the program's own too).
using OwnEntry = std::function<bool(std::string_view name)>;

// A folder replaced whole: its new content is written into a sibling folder
// ".NAME.new-PID", which then takes the folder's place in one step
// (renameat2 with RENAME_EXCHANGE; where the file system lacks it, two
// renames). A reader opening files of the folder finds the old set or the new
// one, never a mix; one that has the old files open keeps reading them.
class FolderSwap {
 public:
  // `folder` may end with "/"; a link is followed to the folder it names,
  // which is replaced and need not exist yet (the folders above it are made).
  // What killed replacements of the folder left beside it goes first: an old
  // folder moved away goes back in its place when nothing stands there, else
  // is removed like an unfinished new one. Raises IoError for a `folder` that
  // is no folder or a parent that cannot be written.
  FolderSwap(const std::string& folder, OwnEntry own_entry);
  // A new folder that was not swapped in is removed.
  ~FolderSwap();
  FolderSwap(const FolderSwap&) = delete;
  FolderSwap& operator=(const FolderSwap&) = delete;

  // The folder that is replaced (links followed, without a "/" at the end).
  const std::string& Target() const { return target_; }
  // Where the new content is written, ending with "/".
  std::string NewFolder() const { return fresh_ + "/"; }
  // Syncs the new folder, puts it in the target's place and removes the old
  // one's own entries and, when that empties it, the old folder. Raises
  // IoError, leaving the old folder in its place, when it cannot.
  void SwapIn();

 private:
  std::string target_;
  std::string fresh_;
  OwnEntry own_entry_;
  bool swapped_ = false;
};

// The folder `folder` names once links are followed (without a "/" at the
// end); it need not exist.
std::string FolderBehindLinks(const std::string& folder);

// Removes the folder `folder` when it holds only entries `own_entry`
// accepts (regular files) and temporary files of them; otherwise only those,
// and the folder stays with the rest. Links are never followed.
void RemoveOwnFolder(const std::string& folder, const OwnEntry& own_entry);

}  // namespace quorrel

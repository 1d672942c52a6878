#pragma once

#include <string>

namespace quorrel {

// A folder held open while its files are opened one after another: each file
// comes from the folder the path named when it was held, even when another
// folder takes that name meanwhile (a database replaced whole as a reader
// opens its twelve files), so the files opened are one set. A folder that
// cannot be opened is held by its path alone, and opening its files then
// reports what is missing, as opening them by path would.
class HeldFolder {
 public:
  // `path` ends with "/", or is empty for the current folder. A link is
  // followed to the folder it names.
  explicit HeldFolder(std::string path);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  const std::string& Path() const { return path_; }

  // The entry to open for file `name`: `name` when it exists, else the first
  // entry, in name order, that equals it ignoring ASCII letter case, else
  // `name` again (its opening then reports it missing).
  std::string FindEntry(const std::string& name) const;
  // Opens entry `name` read-only, close-on-exec and without blocking (a pipe
  // in a file's place cannot hang the program); -1 with errno set when it
  // cannot.
  int OpenEntry(const std::string& name) const;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace quorrel

#pragma once

#include <string>

#include "CLI/CLI.hpp"

namespace quorrel {

// The global options that choose the data folder.
struct DataFolderOptions {
  std::string profile;  // --profile DIR: the data folder is DIR/Brindlewick/Quorrel/Data/
  std::string data;     // --data DIR: the data folder itself

  void AddTo(CLI::App& app);
  // The data folder, ending with "/": from --data, from --profile, else from
  // the user's profile folder.
  std::string DataFolderPath() const;
};

}  // namespace quorrel

#pragma once

#include <string>

namespace quorrel {

// Hands a document path or a web address to the platform, as one argument,
// never through a shell.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;

  virtual void OpenDocument(const std::string& path) = 0;
  virtual void OpenAddress(const std::string& address) = 0;
};

}  // namespace quorrel

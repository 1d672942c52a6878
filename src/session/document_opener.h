#pragma once

#include <functional>
#include <string>

#include "platform/open_failure.h"

namespace quorrel {

// Hands a document path or a web address to the platform, as one argument,
// never through a shell. The platform's work goes on without blocking the
// window; when it finds that it could not open what it was handed, it tells
// `failed` why, during the call or later from the event loop, and never
// when the open worked.
class DocumentOpener {
 public:
  using OpenFailed = std::function<void(OpenFailure why)>;

  virtual ~DocumentOpener() = default;

  virtual void OpenDocument(const std::string& path, OpenFailed failed) = 0;
  virtual void OpenAddress(const std::string& address, OpenFailed failed) = 0;
};

}  // namespace quorrel

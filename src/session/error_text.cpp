/*
 * Rethrows the exception being handled to sort it by type; with none, `throw;` would call
 * std::terminate.
 */
#include "session/error_text.h"

#include <exception>

namespace quorrel {

std::string CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "The command ended with an unknown error.";
  }
}

}  // namespace quorrel

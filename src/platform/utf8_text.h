#pragma once

#include <string_view>

namespace quorrel {

// Whether `text` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing beyond U+10FFFF. A file
// name is bytes; only a name that passes this has a Unicode text of its own.
[[nodiscard]] bool IsUtf8Text(std::string_view text);

}  // namespace quorrel

#pragma once

#include <locale.h>

#include <future>
#include <type_traits>
#include <utility>

namespace quorrel {

// Starts `work` on a thread of its own; the future hands over its result or
// rethrows its error. The thread keeps the "C" locale whatever the process's
// locale becomes meanwhile (a Qt application object sets the user's as it is
// made), so what the work writes, the system's error texts among it, is the
// same as when it runs before anything else, and no setlocale races it.
template <typename Work>
std::future<std::invoke_result_t<Work&>> StartInCLocale(Work work) {
  return std::async(std::launch::async, [work = std::move(work)]() mutable {
    struct OwnLocale {
      locale_t locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
      OwnLocale() {
        if (locale != locale_t{}) ::uselocale(locale);
      }
      ~OwnLocale() {
        if (locale == locale_t{}) return;
        ::uselocale(LC_GLOBAL_LOCALE);
        ::freelocale(locale);
      }
    } own_locale;
    return work();
  });
}

}  // namespace quorrel

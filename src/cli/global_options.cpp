/*
 * Resolves the options shared by the commands: which data folder to use and which day counts as
 * today. The folder comes from the first source that is set, and its length is tested before it is
 * returned. Dates go from strict text to a day number, and ParseToday narrows them to the
 * supported range for both the option check and the later lookup.
 */
#include "cli/global_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/path_limits.h"
#include "platform/profile_path.h"
#include "platform/system_date.h"

namespace quorrel {
namespace {

// The folder must not be empty, since back() needs a character; callers test that first.
std::string WithSlash(const std::string& folder) {
  return folder.back() == '/' ? folder : folder + "/";
}

// The data folder as the options give it, before any test of it.
std::string ChosenDataFolder(const std::string& data, const std::string& profile) {
  if (!data.empty()) return WithSlash(data);
  if (profile.empty()) {
    const char* remembered = std::getenv("QUORREL_DATA");
    // A variable set to nothing counts as unset.
    if (remembered != nullptr && *remembered != '\0') return WithSlash(remembered);
    return DataFolder(UserProfilePath());
  }
  // DIR and DIR/ name the same profile folder.
  std::string folder = profile;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing slashes are gone by now, and the root is passed as an empty string so that it carries
  // none either.
  return DataFolder(folder == "/" ? "" : folder);
}

}  // namespace

bool ParseDate(const std::string& text, DayNumber& day) {
  // Exactly YYYY-MM-DD: four, two and two digits.
  constexpr std::string_view kShape = "dddd-dd-dd";
  // Equal lengths keep text[i] in range for the whole loop.
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  const auto number_at = [&text](std::size_t at, std::size_t length) {
    // Cannot throw: the shape test has already proved these characters to be digits.
    return std::stoi(text.substr(at, length));
  };
  const int year = number_at(0, 4), month = number_at(5, 2), date = number_at(8, 2);
  if (month < 1 || month > 12 || date < 1 || date > 31) return false;
  const int32_t number = DateToDay({year, month, date});
  // Converting back catches days the month lacks: if 2023-02-30 ran on to 2 March, 2 would differ
  // from 30. The output is set only after this test.
  if (number < 0 || DayToDate(static_cast<DayNumber>(number)).day != date) return false;
  day = static_cast<DayNumber>(number);
  return true;
}

std::string IsoDateText(DayNumber day) {
  const CalendarDate date = DayToDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string TodayRangeText() {
  return "from " + IsoDateText(kFirstToday) + " to " + IsoDateText(kLastToday);
}

bool ParseToday(const std::string& text, DayNumber& day) {
  DayNumber parsed = 0;
  // Parses into a local so that the caller's day stays unchanged when the date is refused.
  if (!ParseDate(text, parsed) || parsed < kFirstToday || parsed > kLastToday) return false;
  day = parsed;
  return true;
}

void GlobalOptions::AddTo(CLI::App& app) {
  CLI::Option* profile_option =
      app.add_option("--profile", profile, "profile folder that holds Brindlewick/Quorrel/Data/")
          ->type_name("DIR");
  app.add_option("--data", data, "the data folder itself")
      ->type_name("DIR")
      ->excludes(profile_option);
  app.add_option("--today", today,
                 "the date taken as today (default: the system date); horse, chart, "
                 "trainer and jockey refuse a day before the database's last race day")
      ->type_name("YYYY-MM-DD")
      ->check([](const std::string& text) {
        // CLI11 takes an empty string as acceptance and any other text as the error message.
        DayNumber day;
        return ParseToday(text, day) ? std::string()
                                     : "not a date " + TodayRangeText() + ": " + text;
      });
  app.add_flag("--raw", raw,
               "print page rows as their code page 437 bytes, each ended by a line feed");
}

std::string GlobalOptions::DataFolderPath() const {
  std::string folder = ChosenDataFolder(data, profile);
  RefuseOverlongPath(folder);
  return folder;
}

DayNumber GlobalOptions::TodayDay() const {
  DayNumber day = 0;
  // An empty or unusable text falls back to the system date.
  if (!today.empty() && ParseToday(today, day)) return day;
  const SystemDate now = TodaysDate();
  const int32_t number = DateToDay({now.year, now.month, now.day});
  // A system clock outside the range is pulled to its nearest end, so a date in 2046 gives
  // kLastToday, 26331.
  return static_cast<DayNumber>(std::clamp<int32_t>(number, kFirstToday, kLastToday));
}

}  // namespace quorrel

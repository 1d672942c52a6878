/*
 * Pins down how free text, a print time and a race key become names for printouts. Titles pass
 * through the same kind of clean-up as plain text, and a chart's title, built from its race key,
 * is then used as the title of its file.
 */
#include "reports/file_names.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// A run of other characters becomes one underscore, and runs at either end vanish: in the last
// case the two bytes of the accented letter and the space give a single one. Text with nothing
// left takes the second argument.
TEST(FileNames, ATextKeepsItsLettersAndDigitsJoinedByUnderscores) {
  const std::pair<const char*, const char*> cases[] = {
      {"RUNNER                  ", "RUNNER"},
      {"O'HARA/X", "O_HARA_X"},
      {"SEA BISCUIT", "SEA_BISCUIT"},
      {"PADDOCK-MARRA", "PADDOCK_MARRA"},
      {"trainer holloway margaret", "trainer_holloway_margaret"},
      {"../../etc/passwd", "etc_passwd"},
      {"  @@@  ", "none"},
      {"", "none"},
      {"caf\xC3\xA9 2", "caf_2"},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(FileNameFromText(text, "none"), name) << text;
}

TEST(FileNames, APrintoutIsNamedAfterTheTitleAndTheTime) {
  const SystemTime when{{2018, 11, 28}, 14, 5, 9};
  EXPECT_EQ(PrintoutFileName("RUNNER                  ", when), "RUNNER 2018-11-28 14-05-09.pdf");
  EXPECT_EQ(PrintoutFileName("", when), "Quorrel 2018-11-28 14-05-09.pdf");
  EXPECT_EQ(PrintoutFileName("O'HARA/X", when), "O_HARA_X 2018-11-28 14-05-09.pdf");
  // Later pages of the same second are numbered from the second on.
  EXPECT_EQ(PrintoutFileName("RUNNER", when, 1), "RUNNER 2018-11-28 14-05-09.pdf");
  EXPECT_EQ(PrintoutFileName("RUNNER", when, 2), "RUNNER 2018-11-28 14-05-09 (2).pdf");
  EXPECT_EQ(PrintoutFileName("", when, 12), "Quorrel 2018-11-28 14-05-09 (12).pdf");
}

TEST(FileNames, AChartIsTitledAndNamedAfterItsRace) {
  // The race day and the print time differ, so a mix-up of the two would show in the file name.
  const int32_t day = DateToDay({2018, 11, 28});
  const SystemTime when{{2026, 12, 21}, 10, 50, 9};
  struct Case {
    int track, race;
    const char *title, *file;
  };
  // Track 127 appears as its number where the others have a three-letter code.
  const Case cases[] = {
      {2, 3, "Aqu 28-Nov-2018 Race 3", "Aqu_28_Nov_2018_Race_3 2026-12-21 10-50-09.pdf"},
      {39, 12, "Sar 28-Nov-2018 Race 12", "Sar_28_Nov_2018_Race_12 2026-12-21 10-50-09.pdf"},
      {127, 1, "127 28-Nov-2018 Race 1", "127_28_Nov_2018_Race_1 2026-12-21 10-50-09.pdf"},
  };
  for (const Case& c : cases) {
    const RaceKey key =
        RaceKey::Make(static_cast<DayNumber>(day), MakeRaceWord(c.track, c.race, 1));
    EXPECT_EQ(ChartPrintoutTitle(key), c.title);
    // The title's spaces and hyphens turn into underscores while those of the time stay.
    EXPECT_EQ(PrintoutFileName(ChartPrintoutTitle(key), when), c.file);
  }
}

}  // namespace
}  // namespace quorrel

#include "reports/file_names.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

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
}

}  // namespace
}  // namespace quorrel

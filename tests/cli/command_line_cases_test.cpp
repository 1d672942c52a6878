// The command line as a user and a script meet it: which person a key names,
// tracks by name, the ends of a card, options after a name, the messages of
// bad usage and a --today before the last race day. Each case is one run:
// its whole standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <string>

#include "cli/program_run.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

constexpr DayNumber kRaceDay = 19000;  // Fri 05-Dec-2025
constexpr const char* kToday = "2025-12-05";

// Trainers whose names share their first 16 characters, a whole name that
// begins a longer one, and twelve that begin alike; one card of two races.
class CommandLineCases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    DatabaseWriter w;
    w.AddTrainer({1, "CARRINGTON DIANE W"});
    w.AddTrainer({2, "CARRINGTON DIANE N"});
    w.AddTrainer({3, "CARRINGTON ALICE"});
    w.AddTrainer({4, "CARRINGTON ALICE Z."});
    for (uint16_t k = 0; k < 12; ++k)
      w.AddTrainer({static_cast<uint16_t>(10 + k), std::string("ABBOTT ") + char('A' + k)});
    w.AddJockey({1, "SILVA ANA"});
    w.AddJockey({2, "SILVA ANABEL", 2});
    w.AddHorse({1, "WEST WIND", 0x80 | 43, 1, 1});
    w.AddHorse({2, "NORTH WIND", 43, 2, 2});
    w.AddHorse({3, "SOUTH WIND", 0x80 | 43, 3, 1});
    w.AddHorse({4, "EAST WIND", 43, 4, 2});
    w.AddRace(
        testing::Race(kRaceDay, 5, 1, {testing::Starter(1, 1, 1), testing::Starter(3, 3, 1)}));
    w.AddRace(
        testing::Race(kRaceDay, 5, 2, {testing::Starter(2, 2, 2), testing::Starter(4, 4, 2)}));
    w.Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  static TempFolder* folder_;
};
TempFolder* CommandLineCases::folder_ = nullptr;

struct Case {
  std::string arguments;  // after the data folder and the day
  int status;
  std::string out;
  std::string err;
};

// Runs the case twice, for standard output alone and for standard error
// alone (the other one sent to /dev/null).
void Check(const std::string& prefix, const Case& c) {
  SCOPED_TRACE(c.arguments);
  const testing::ProgramRun out = testing::Quorrel(prefix + c.arguments, false);
  const testing::ProgramRun err = testing::Quorrel(prefix + c.arguments + " 2>&1 >/dev/null");
  EXPECT_EQ(out.status, c.status);
  EXPECT_EQ(out.out, c.out);
  EXPECT_EQ(err.out, c.err);
}

TEST_F(CommandLineCases, AKeyNamesOnePersonOrSaysWhoItCouldBe) {
  const Case cases[] = {
      // A whole name, in any case and with trailing blanks, is that person.
      {"trainer \"CARRINGTON DIANE N\"", 0,
       "Trainer =  CARRINGTON DIANE N\n"
       " 2^ NORTH WIND            silva anabel      05Dec25- 2Bel  1\n",
       ""},
      {"trainer \"carrington diane w  \"", 0,
       "Trainer =  CARRINGTON DIANE W\n"
       " 2+ WEST WIND             silva ana         05Dec25- 1Bel  1\n",
       ""},
      {"trainer \"CARRINGTON ALICE\"", 0,
       "Trainer =  CARRINGTON ALICE\n"
       " 2+ SOUTH WIND            silva ana         05Dec25- 1Bel  2\n",
       ""},
      // A beginning that only one name has.
      {"trainer \"CARRINGTON ALICE Z\"", 0,
       "Trainer =  CARRINGTON ALICE Z.\n"
       " 2^ EAST WIND             silva anabel      05Dec25- 2Bel  2\n",
       ""},
      // A beginning of several names lists them, at most ten, and shows no page.
      {"trainer \"CARRINGTON DIANE\"", 1, "",
       "quorrel: 2 trainers begin with \"CARRINGTON DIANE\":\n"
       "  CARRINGTON DIANE N\n"
       "  CARRINGTON DIANE W\n"},
      {"trainer abbott --json", 1, "",
       "quorrel: 12 trainers begin with \"abbott\":\n"
       "  ABBOTT A\n  ABBOTT B\n  ABBOTT C\n  ABBOTT D\n  ABBOTT E\n"
       "  ABBOTT F\n  ABBOTT G\n  ABBOTT H\n  ABBOTT I\n  ABBOTT J\n  ...\n"},
      {"trainer \"CARRINGTON D\" --csv", 1, "",
       "quorrel: 2 trainers begin with \"CARRINGTON D\":\n"
       "  CARRINGTON DIANE N\n"
       "  CARRINGTON DIANE W\n"},
      {"jockey SILVA --record", 1, "",
       "quorrel: 2 jockeys begin with \"SILVA\":\n  SILVA ANA\n  SILVA ANABEL\n"},
      // --first takes the one the name search meets first: it searches the
      // first section before the second.
      {"jockey SILVA --first", 0,
       "Jockey =  SILVA ANA\n"
       " 2+ WEST WIND             carrington diane  05Dec25- 1Bel  1\n"
       " 2+ SOUTH WIND            carrington alice  05Dec25- 1Bel  2\n",
       ""},
      {"jockey \"SILVA ANAB\"", 0,
       "Jockey =  SILVA ANABEL\n"
       " 2^ NORTH WIND            carrington diane  05Dec25- 2Bel  1\n"
       " 2^ EAST WIND             carrington alice  05Dec25- 2Bel  2\n",
       ""},
      {"trainer \"CARRINGTON DIANE X\"", 1, "",
       "quorrel: no trainer name begins with \"CARRINGTON DIANE X\"\n"},
  };
  for (const Case& c : cases) Check("--data " + folder_->Path() + " --today " + kToday + " ", c);
}

TEST_F(CommandLineCases, FirstTakesTheNameSearchsChoice) {
  // Which of two names the search meets first depends on its path, not on
  // name order: the choice is one of them, the same as without the rest of
  // the key beyond 16 characters.
  const std::string prefix = "--data " + folder_->Path() + " --today " + kToday + " ";
  const testing::ProgramRun first =
      testing::Quorrel(prefix + "trainer \"CARRINGTON DIANE\" --first --json", false);
  ASSERT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("\"name\": \"CARRINGTON DIANE "), std::string::npos) << first.out;
  EXPECT_EQ(testing::Quorrel(prefix + "trainer abbott --first", false).status, 0);
}

TEST_F(CommandLineCases, TracksCardsOptionsAndMessages) {
  const std::string races =
      " 1  6.0f  C0   WEST WIND\n"
      " 2  6.0f  C0   NORTH WIND\n";
  const Case cases[] = {
      {"tracks 2025-12-05", 0, "Belmont Park     Bel\n", ""},
      {"races 2025-12-05 \"Belmont Park\"", 0, races, ""},
      {"races 2025-12-05 \"BELMONT PARK\"", 0, races, ""},
      {"races 2025-12-05 bel", 0, races, ""},
      {"races 2025-12-05 Belmont", 1, "",
       "quorrel: no track \"Belmont\"; name it as tracks prints it (Belmont Park), by its "
       "abbreviation (Bel) or by its number 0-127\n"},
      // The ends of the card fail, so that a loop stepping along it ends.
      {"chart --date 2025-12-05 --track \"belmont park\" --race 2 --card next", 1, "",
       "quorrel: no next race on that card\n"},
      {"chart --date 2025-12-05 --track Bel --race 1 --card prev", 1, "",
       "quorrel: no previous race on that card\n"},
      {"chart --date 2025-12-05 --track Bel --race 1 --card next --card next", 1, "",
       "quorrel: no next race on that card\n"},
      // Options after a name are options.
      {"horses W --count 1", 0, "WEST WIND\n", ""},
      {"horses W --jsn", 2, "",
       "quorrel: horses takes no option --jsn\nquorrel: see \"quorrel help horses\"\n"},
      {"horses WEST WIND", 2, "",
       "quorrel: horses takes one PREFIX; quote a name of more than one word: horses \"WEST "
       "WIND\"\nquorrel: see \"quorrel help horses\"\n"},
      {"--profile /tmp days", 2, "",
       "quorrel: --profile and --data exclude each other\nquorrel: see \"quorrel help days\"\n"},
      {"days --today 2025-12-05", 2, "",
       "quorrel: --today is given more than once\nquorrel: see \"quorrel help days\"\n"},
  };
  for (const Case& c : cases) Check("--data " + folder_->Path() + " --today " + kToday + " ", c);
}

TEST_F(CommandLineCases, ATodayBeforeTheLastRaceDayIsRefused) {
  const std::string data = "--data " + folder_->Path() + " ";
  const std::string refused =
      "quorrel: --today: 2025-12-04 is before the database's last race day, 2025-12-05\n";
  for (const std::string command :
       {"horse \"WEST WIND\"", "chart \"WEST WIND\" --json", "trainer \"CARRINGTON ALICE\""}) {
    const std::string name = command.substr(0, command.find(' '));
    Check(data + "--today 2025-12-04 ",
          {command, 2, "", refused + ("quorrel: see \"quorrel help " + name + "\"\n")});
  }
  // The lists that count nothing from today take any day.
  EXPECT_EQ(testing::Quorrel(data + "--today 2025-12-04 horses W --count 1").out, "WEST WIND\n");
  EXPECT_EQ(testing::Quorrel(data + "--today 2025-12-05 horse \"WEST WIND\"").status, 0);
}

}  // namespace
}  // namespace quorrel

// horses, trainers and jockeys PREFIX: the names from where a prefix would
// stand, both sections merged, at the first and the last names of an index.
#include <gtest/gtest.h>

#include "cli/program_run.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Section 1 and section 2 each sorted on their own, their names interleaved.
class NameLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    DatabaseWriter w;
    w.AddTrainer({1, "BAKER ANN"});
    w.AddTrainer({2, "ADAMS TOM", 2});
    w.AddTrainer({3, "CARTER JO", 2});
    w.AddJockey({1, "DIAZ LUIS"});
    const char* names[] = {"BETA", "DELTA", "FOXTROT"};
    const char* newer[] = {"ALPHA", "CHARLIE", "ECHO"};
    int number = 1;
    for (const char* name : names) w.AddHorse({number++, name, 40, 1, 1, 1});
    for (const char* name : newer) w.AddHorse({number++, name, 40, 1, 1, 2});
    w.AddRace(testing::Race(17000, 1, 1, {testing::Starter(1)}));
    w.Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  static testing::ProgramRun Run(const std::string& arguments) {
    return testing::Quorrel("--data " + folder_->Path() + " --today 2020-01-01 " + arguments);
  }
  static TempFolder* folder_;
};
TempFolder* NameLists::folder_ = nullptr;

struct ListCase {
  const char* arguments;
  int status;
  const char* out;
};

TEST_F(NameLists, StartWhereThePrefixWouldStand) {
  const ListCase cases[] = {
      {"horses A", 0, "ALPHA\nBETA\nCHARLIE\nDELTA\nECHO\nFOXTROT\n"},  // the first name
      {"horses ''", 0, "ALPHA\nBETA\nCHARLIE\nDELTA\nECHO\nFOXTROT\n"},
      {"horses c --count 3", 0, "CHARLIE\nDELTA\nECHO\n"},  // from section 2 into section 1
      {"horses BETB --count 1", 0, "CHARLIE\n"},            // no name begins so: the next one
      {"horses FOXTROT", 0, "FOXTROT\n"},                   // the last name
      {"horses FOXTROTT", 1, "quorrel: no horse name stands at or after \"FOXTROTT\"\n"},
      {"trainers a", 0, "ADAMS TOM\nBAKER ANN\nCARTER JO\n"},
      {"trainers CARTER", 0, "CARTER JO\n"},
      {"trainers D", 1, "quorrel: no trainer name stands at or after \"D\"\n"},
      {"jockeys DIAZ --count 5", 0, "DIAZ LUIS\n"},
      {"horses A --count 0", 2, "quorrel: --count: Value 0 not in range"},
  };
  for (const ListCase& c : cases) {
    const testing::ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
    EXPECT_EQ(run.out.substr(0, std::string(c.out).size()), c.out) << c.arguments;
  }
}

}  // namespace
}  // namespace quorrel

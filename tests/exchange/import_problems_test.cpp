// Bad input: each problem named by file, line and column, and nothing written.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/csv_import.h"
#include "exchange_fixture.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

const std::string kHeader =
    "date,track,race,finish,horse,horse_number,trainer,trainer_number,jockey\n";
// A complete race of one starter by itself; with kSecond it becomes a race of two, in finish
// positions 1 and 2 and with the same trainer.
const std::string kFirst = "2026-12-20,Bel,1,1,ALPHA,,SMITH J,,DOE A\n";
const std::string kSecond = "2026-12-20,Bel,1,2,BRAVO,,SMITH J,,ROE B\n";

struct BadInput {
  const char* what;
  std::string text;     // the file r.csv
  std::string problem;  // the first problem line
};

// Writes the files and imports them in the order given, which decides which of two files is the
// later one. Nothing is appended, so the result comes from these files alone.
std::vector<std::string> Import(const std::vector<std::pair<std::string, std::string>>& files,
                                const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& [path, text] : files) {
    testing::WriteText(path, text);
    paths.push_back(path);
  }
  return testing::ImportCsvFiles(paths, folder);
}

// A problem between two rows is reported on the later row and points back to the earlier one. A
// gap in the finish positions belongs to no single row, so it is reported on the first row of the
// race: positions 1 and 3 make two starters, and position 2 is missing.
TEST(ImportProblems, EachBadInputIsNamedAndNothingIsWritten) {
  // The limits come from the stored fields. Race 16 and finish 32 are one past what four and five
  // bits hold, and 524287 and 32767 are the largest 19-bit and 15-bit numbers, so once a row has
  // used one of them the next new name has no number left. The date 2153-05-03 is a valid day
  // number, 65535, but a race key with that day reads as no race, so the last day accepted is the
  // one before.
  const std::vector<BadInput> cases = {
      {"a missing required column", "date,race,finish,horse,trainer,jockey\n2026-12-20,1,1,A,B,C\n",
       "r.csv:1: the header has no column \"track\""},
      {"a column given twice", "date,track,race,finish,horse,trainer,jockey,Race\n",
       "r.csv:1: column 8 (Race): the column is given twice (first as column 3)"},
      {"no date", kHeader + "20261220,Bel,1,1,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 1 (date): \"20261220\" is not a date YYYY-MM-DD"},
      {"a day the calendar lacks", kHeader + "2026-02-30,Bel,1,1,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 1 (date): \"2026-02-30\" is not a date of the calendar"},
      {"a day beyond the files", kHeader + "2153-05-03,Bel,1,1,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 1 (date): \"2153-05-03\" is outside the days the files hold (1973-11-28 to "
       "2153-05-02)"},
      {"a track not in the table", kHeader + "2026-12-20,Bxx,1,1,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 2 (track): \"Bxx\" is not a track abbreviation of the track table"},
      {"a race number out of range", kHeader + "2026-12-20,Bel,16,1,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 3 (race): \"16\" is not a whole number from 1 to 15"},
      {"a finish position out of range", kHeader + "2026-12-20,Bel,1,32,ALPHA,,SMITH J,,DOE A\n",
       "r.csv:2: column 4 (finish): \"32\" is not a whole number from 1 to 31"},
      {"a gap in the finish positions",
       kHeader + kFirst + "2026-12-20,Bel,1,3,BRAVO,,SMITH J,,ROE B\n",
       "r.csv:2: column 4 (finish): race 1 at Bel on 2026-12-20 has 2 starters but no finish "
       "position 2"},
      {"a finish position twice", kHeader + kFirst + "2026-12-20,Bel,1,1,BRAVO,,SMITH J,,ROE B\n",
       "r.csv:3: column 4 (finish): finish position 1 of race 1 at Bel on 2026-12-20 is given "
       "twice "
       "(also on r.csv line 2)"},
      {"a starter twice", kHeader + kFirst + "2026-12-20,Bel,1,2,alpha,,SMITH J,,ROE B\n",
       "r.csv:3: column 5 (horse): \"ALPHA\" runs twice in race 1 at Bel on 2026-12-20 (also on "
       "r.csv line 2)"},
      {"characters outside the name alphabet",
       kHeader + "2026-12-20,Bel,1,1,\xC3\x89"
                 "CLAIR #2,,SMITH J,,DOE A\n",
       "r.csv:2: column 5 (horse): \"\xC3\x89"
       "CLAIR #2\" holds characters a name cannot: "
       "\"\xC3\x89\", \"#\", \"2\" (only letters, blank, ' - . and @)"},
      {"a name too long",
       kHeader + "2026-12-20,Bel,1,1,ABCDEFGHIJKLMNOPQRSTUVWXY,,SMITH J,,DOE A\n",
       "r.csv:2: column 5 (horse): \"ABCDEFGHIJKLMNOPQRSTUVWXY\" is longer than the 24 characters "
       "a name holds"},
      {"one number, two names",
       kHeader +
           "2026-12-20,Bel,1,1,ALPHA,7,SMITH J,,DOE A\n2026-12-20,Bel,1,2,BRAVO,7,SMITH J,,ROE B\n",
       "r.csv:3: column 5 (horse): horse 7 is \"ALPHA\" on line 2, not \"BRAVO\""},
      {"a race whose rows disagree",
       "date,track,race,finish,horse,trainer,jockey,distance\n"
       "2026-12-20,Bel,1,1,ALPHA,SMITH J,DOE A,1320\n2026-12-20,Bel,1,2,BRAVO,SMITH J,ROE B,1210\n",
       "r.csv:3: column 8 (distance): differs from line 2 of race 1 at Bel on 2026-12-20"},
      {"more horses than the horse map numbers",
       kHeader + "2026-12-20,Bel,1,1,ALPHA,524287,SMITH J,,DOE A\n" + kSecond,
       "r.csv:3: column 5 (horse): \"BRAVO\" is one horse more than the 524287 numbers the horse "
       "map holds"},
      {"more trainers than a trainer field numbers",
       kHeader + "2026-12-20,Bel,1,1,ALPHA,,SMITH J,32767,DOE A\n" +
           "2026-12-20,Bel,1,2,BRAVO,,JONES K,,ROE B\n",
       "r.csv:3: column 7 (trainer): \"JONES K\" is one trainer more than the 32767 numbers a "
       "trainer field holds"},
      {"a row of another width", kHeader + "2026-12-20,Bel,1,1,ALPHA\n",
       "r.csv:2: the row has 5 fields; the header has 9"},
      {"a broken quote", kHeader + "2026-12-20,Bel,1,1,\"ALPHA\"X,,SMITH J,,DOE A\n",
       "r.csv:2: column 5: text follows the closing quote of a field"},
  };
  for (const BadInput& bad : cases) {
    // A new folder for each case, so the check that nothing was written cannot be affected by an
    // earlier case.
    TempFolder scratch;
    const std::string data = scratch.Path() + "data/";
    const std::vector<std::string> problems = Import({{scratch.Path() + "r.csv", bad.text}}, data);
    // Stops here when there are no problems, because the first one is read next.
    ASSERT_FALSE(problems.empty()) << bad.what;
    // The file is named by its path; the test compares without the folder.
    std::string first = problems[0];
    // Repeats until no path is left, since a message can name the file twice, as the one for a
    // repeated finish position does.
    for (std::size_t at; (at = first.find(scratch.Path())) != std::string::npos;)
      first.erase(at, scratch.Path().size());
    EXPECT_EQ(first, bad.problem) << bad.what;
    // The data folder did not exist before the import, so its absence shows that not even an empty
    // folder was created.
    EXPECT_FALSE(std::filesystem::exists(data)) << bad.what;
  }
}

TEST(ImportProblems, ARaceInTwoFilesIsGivenTwice) {
  TempFolder scratch;
  const std::vector<std::string> problems = Import(
      {{scratch.Path() + "a.csv", kHeader + kFirst}, {scratch.Path() + "b.csv", kHeader + kFirst}},
      scratch.Path() + "data/");
  // The second file repeats the horse and the finish position as well, yet the clash is reported
  // once, for the race as a whole.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], scratch.Path() +
                             "b.csv:2: column 1 (date): race 1 at Bel on 2026-12-20 is "
                             "given twice: in " +
                             scratch.Path() + "a.csv too, from line 2");
}

TEST(ImportProblems, TwentyAreListedThenTheCount) {
  TempFolder scratch;
  std::string text = kHeader;
  // Month 13 makes each row fail on its date. The rows also share a race, finish position and
  // horse, but a row without a valid date adds no further problem, so 25 rows give exactly 25.
  for (int k = 0; k < 25; ++k) text += "2026-13-01,Bel,1,1,ALPHA,,SMITH J,,DOE A\n";
  const std::vector<std::string> problems =
      Import({{scratch.Path() + "r.csv", text}}, scratch.Path() + "d/");
  // Twenty problem lines and one closing line that counts the other 25 - 20 = 5.
  ASSERT_EQ(problems.size(), 21u);
  EXPECT_EQ(problems.back(), "... and 5 more problems");
}

TEST(ImportProblems, GoodRowsInAnyOrderAndCaseMakeOneRace) {
  TempFolder scratch;
  const std::string data = scratch.Path() + "data/";
  // The input has its columns in reverse order, mixed case, a byte order mark, a blank line, one
  // quoted field and the second finisher first. An empty result means the import accepted it all
  // and wrote the database.
  ASSERT_EQ(Import({{scratch.Path() + "r.csv",
                     "\xEF\xBB\xBFJockey,trainer,horse,finish,race,track,date\r\n"
                     "roe b,smith j,bravo,2,1,bel,2026-12-20\r\n\r\n"
                     "\"DOE A\",SMITH J,Alpha,1,1,BEL,2026-12-20\r\n"}},
                   data),
            std::vector<std::string>{});
  // Names are kept upper case; new records numbered in the order of their first race.
  testing::ExportCsvFile(data, scratch.Path() + "out.csv");
  const std::string out = testing::ReadText(scratch.Path() + "out.csv");
  // ALPHA gets number 1 although BRAVO's row comes first, because numbers follow the finish order
  // within the race and not the order of the rows. The input has no foaled column, and the export
  // then shows 1980.
  EXPECT_NE(out.find(",ALPHA,1,1980,^,1,1,SMITH J,1,1,0,DOE A,1,1,0\r\n"), std::string::npos)
      << out;
  // Both starters name the same trainer, in different case in the file, and share trainer number
  // 1, while ROE B becomes jockey 2.
  EXPECT_NE(out.find(",BRAVO,2,1980,^,1,1,SMITH J,1,1,0,ROE B,2,1,0\r\n"), std::string::npos)
      << out;
}

// A new day's results as a person keeps them, without numbers, added to a
// database: known names are its records, new ones numbered after them.
TEST(ImportAppend, NamesWithoutNumbersFindTheDatabasesRecords) {
  TempFolder scratch;
  const std::string data = scratch.Path() + "data/";
  // This database already holds RUNNER, OLD BARN and ROSE ALICE, each as number 1, so the import
  // has records to match.
  testing::RunnerDatabase().Write(data);
  testing::WriteText(scratch.Path() + "day.csv",
                     "date,track,race,finish,horse,foaled,trainer,jockey\n"
                     "2018-11-28,Aqu,1,1,newcomer,2016,NEW BARN,GREEN CAL\n"
                     "2018-11-28,Aqu,1,2,Runner,2013,old barn,ROSE ALICE\n");
  // The true asks for appending; replace keeps its default of false.
  ASSERT_EQ(testing::ImportCsvFiles({scratch.Path() + "day.csv"}, data, true),
            std::vector<std::string>{});
  testing::ExportCsvFile(data, scratch.Path() + "out.csv");
  const std::string out = testing::ReadText(scratch.Path() + "out.csv");
  // The new names continue the database's numbering: horse 21, trainer 2 and jockey 3.
  EXPECT_NE(out.find("2018-11-28,Aqu,1,0,dirt,fast,,C0,0000000000000000,0.00,,0,1,1,,,,,,,NEWCOMER,"
                     "21,2016,^,1,1,"
                     "NEW BARN,2,1,0,GREEN CAL,3,1,0\r\n"),
            std::string::npos)
      << out;
  // Runner and old barn are found despite their case and keep number 1, so no second record is
  // made for them. The year 2013 agrees with the database.
  EXPECT_NE(out.find(",0,1,2,,,,,,,RUNNER,1,2013,+,1,1,OLD BARN,1,1,0,ROSE ALICE,1,1,0\r\n"),
            std::string::npos)
      << out;

  // A year of birth other than the database's is refused.
  testing::WriteText(scratch.Path() + "bad.csv",
                     "date,track,race,finish,horse,foaled,trainer,jockey\n"
                     "2018-11-29,Aqu,1,1,RUNNER,2014,OLD BARN,ROSE ALICE\n");
  // The row is for the next day, so it does not clash with the race just added, and only the year
  // 2014 against the stored 2013 is left to refuse.
  const std::vector<std::string> problems =
      testing::ImportCsvFiles({scratch.Path() + "bad.csv"}, data, true);
  ASSERT_EQ(problems.size(), 1u);
  // The message names the database folder because the other value comes from there and not from a
  // line of a CSV file.
  EXPECT_EQ(problems[0], scratch.Path() + "bad.csv:2: column 6 (foaled): differs from what " +
                             data + " gives for horse \"RUNNER\"");
}

}  // namespace
}  // namespace quorrel

// export and import as a person runs them: the pages of a database that
// went out as CSV and came back, the exit statuses, and nothing written on
// an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/program_run.h"
#include "data/database.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::ProgramRun;
using testing::Quorrel;
using testing::TempFolder;

// The tests' command lines go through a shell, so single quotes keep a name of several words
// together as one argument. The text must hold no single quote of its own.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Binary mode keeps the bytes as they are on disk, which the comparison with captured output
// needs. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folders are made first because a stream does not create them. The stream is a
// temporary, so it is flushed and closed when the statement ends, before a program run that
// follows can read the file.
void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Sets bytes from..to-1 of records first..last, which the readers never
// read, so that the files are not the writer's own.
void Scribble(const std::string& path, std::size_t record_size, std::size_t first, std::size_t last,
              std::size_t from, std::size_t to) {
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  // The size test ends the loop after the last whole record, so `last` may be SIZE_MAX for "to the
  // end". With 32-byte records in a 96-byte file, r = 2 passes (96 <= 96) and r = 3 stops (128 >
  // 96).
  for (std::size_t r = first; r <= last && (r + 1) * record_size <= bytes.size(); ++r)
    for (std::size_t b = from; b < to; ++b) bytes[r * record_size + b] = 0x5A;
  testing::WriteBytes(path, bytes);
}

// Every page the tool prints of the database in `folder`: each horse in all
// four views, each race's chart, each trainer's and jockey's list, the race
// days, each day's tracks and each card's races.
std::string AllPages(const std::string& folder) {
  // A fixed today keeps ages and day counts equal between two calls. The folder's name stays out
  // of the collected text, since `page` writes down only its own arguments; otherwise two
  // databases could not compare equal.
  const std::string tool = "--data " + folder + " --today 2018-11-28 ";
  std::string pages;
  // The status is recorded beside the output, so a page that fails for one database and not for
  // the other shows up as a difference.
  const auto page = [&](const std::string& arguments) {
    const ProgramRun run = Quorrel(tool + arguments);
    pages += "$ " + arguments + " -> " + std::to_string(run.status) + "\n" + run.out;
  };
  // The database is opened here just to list what to ask for. The names and races come from the
  // folder under test, so a lost or renamed horse changes the commands as well as their output.
  Database db;
  db.OpenAll(folder);
  for (int32_t k = 1; k <= db.horses.RecordCount(); ++k) {
    HorseRecord record;
    db.horses.ReadHorseIndex(k, record);
    const std::string name = TrimTrailingBlanks(DecodePackedName(record, kHorseNameLength));
    for (int view = 0; view < 4; ++view)
      page("horse " + Quoted(name) + " --view " + std::to_string(view));
  }
  // A day with several races asks for its "races" and "tracks" pages again for each of them. The
  // repeats do no harm, because both databases are walked in the same way.
  for (int32_t k = 1; k <= db.charts.MapEntryCount(); ++k) {
    const ChartMapEntry entry = db.charts.ReadChartMap(k);
    const RaceWordParts race = DecodeRaceWord(entry.RaceKey.Word());
    const CalendarDate day = DayToDate(entry.RaceKey.Day());
    // The text takes 10 characters and its terminator. The leading zeros are needed, as the
    // program refuses a date such as 2026-1-5.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    page("chart --date " + std::string(date) + " --track " + std::to_string(race.track) +
         " --race " + std::to_string(race.race_number));
    page("races " + std::string(date) + " " + std::to_string(race.track));
    page("tracks " + std::string(date));
  }
  // The casts give both pointers one type, without which the braced list has no element type to
  // deduce. The address then tells which command word to use.
  for (const PersonFile* persons : {static_cast<const PersonFile*>(&db.trainers),
                                    static_cast<const PersonFile*>(&db.jockeys)}) {
    for (int32_t k = 1; k <= persons->RecordCount(); ++k) {
      const std::string name = TrimTrailingBlanks(persons->ReadEntry(k).Name).substr(0, 16);
      page((persons == &db.trainers ? "trainer " : "jockey ") + Quoted(name) + " --record");
    }
  }
  page("days");
  page("notice");
  return pages;
}

TEST(ExchangeCommands, ADatabaseOutAndBackInShowsTheSamePages) {
  TempFolder scratch;
  const std::string original = scratch.Path() + "original/";
  testing::RunnerDatabase().Write(original);
  constexpr std::size_t kAll = SIZE_MAX;
  // Record 0 of the chart file is overwritten whole; in the other three files record 0 is left
  // alone and part of each later record is overwritten. This comes before the export, so the CSV
  // is made from the altered files.
  Scribble(original + "CHART.IDX", 32, 0, 0, 0, 32);
  Scribble(original + "HORSE.IDX", 32, 1, kAll, 28, 31);
  Scribble(original + "trainer.IDX", 32, 1, kAll, 20, 30);
  Scribble(original + "jockey.IDX", 32, 1, kAll, 20, 30);

  const ProgramRun out =
      Quorrel("--data " + original + " export --csv " + scratch.Path() + "r.csv");
  ASSERT_EQ(out.status, 0) << out.out;
  // Nothing has made this folder yet, so the import has to create it.
  const std::string copy = scratch.Path() + "copy/";
  const ProgramRun in = Quorrel("--data " + copy + " import --csv " + scratch.Path() + "r.csv");
  ASSERT_EQ(in.status, 0) << in.out;
  EXPECT_NE(in.out.find("Wrote "), std::string::npos) << in.out;
  // The scribbled bytes must not reappear in the copy. This shows that the import built its files
  // from the CSV, so the equal pages below are not owed to equal files.
  EXPECT_NE(testing::ReadBytes(original + "CHART.IDX"), testing::ReadBytes(copy + "CHART.IDX"));
  EXPECT_EQ(AllPages(copy), AllPages(original));
  EXPECT_EQ(Quorrel("--data " + copy + " check").status, 0);

  // Standard output carries the same text as the file.
  const ProgramRun to_output = Quorrel("--data " + original + " export --csv -", false);
  EXPECT_EQ(to_output.status, 0);
  // EXPECT_TRUE on the comparison keeps a failure from printing both CSV texts in full.
  EXPECT_TRUE(to_output.out == ReadText(scratch.Path() + "r.csv"));
}

TEST(ExchangeCommands, ExitStatusesAndNothingWrittenOnAnError) {
  TempFolder scratch;
  const std::string data = scratch.Path() + "data/";
  WriteText(scratch.Path() + "bad.csv",
            "date,track,race,finish,horse,trainer,jockey\n2026-12-20,Nowhere,1,1,A,B,C\n");
  const ProgramRun bad = Quorrel("--data " + data + " import --csv " + scratch.Path() + "bad.csv");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("quorrel: " + scratch.Path() +
                         "bad.csv:2: column 2 (track): \"Nowhere\" is not a track abbreviation"),
            std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find("quorrel: nothing was written"), std::string::npos) << bad.out;
  // Even the folder must be absent, not merely empty. These checks depend on nothing having
  // created `data` before them; the notes.txt written further down is what first does.
  EXPECT_FALSE(std::filesystem::exists(data));

  // A CSV file that is not there gives status 3, unlike the 2 for a file whose contents are wrong.
  const ProgramRun missing =
      Quorrel("--data " + data + " import --csv " + scratch.Path() + "none.csv");
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.out.find(scratch.Path() + "none.csv"), std::string::npos) << missing.out;
  EXPECT_FALSE(std::filesystem::exists(data));
  // Exporting from a folder that does not exist must not leave an empty CSV file behind.
  EXPECT_EQ(Quorrel("--data " + data + " export --csv " + scratch.Path() + "x.csv").status, 3);
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "x.csv"));
  EXPECT_EQ(Quorrel("--data " + data + " import").status, 2);
  EXPECT_EQ(Quorrel("--data " + data + " export").status, 2);
  // Neither --replace nor --append lets a bad row through.
  EXPECT_EQ(
      Quorrel("--data " + data + " import --replace --csv " + scratch.Path() + "bad.csv").status,
      2);
  EXPECT_EQ(
      Quorrel("--data " + data + " import --append --csv " + scratch.Path() + "bad.csv").status, 2);

  // A folder with other files, and a database quorrel did not write, are kept.
  WriteText(data + "notes.txt", "mine");
  testing::RunnerDatabase().Write(scratch.Path() + "db/");
  // This export gives a CSV file known to be good. The refusals below use it, so they are due to
  // the target folder and not to the rows.
  ASSERT_EQ(
      Quorrel("--data " + scratch.Path() + "db/ export --csv " + scratch.Path() + "r.csv").status,
      0);
  const ProgramRun other = Quorrel("--data " + data + " import --csv " + scratch.Path() + "r.csv");
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.out.find("notes.txt"), std::string::npos) << other.out;
  // Appending replaces the folder too, so a file of the user's beside the
  // database keeps it as it was.
  WriteText(scratch.Path() + "db/notes.txt", "mine");
  const ProgramRun append =
      Quorrel("--data " + scratch.Path() + "db/ import --append --replace --csv " + scratch.Path() +
              "r.csv");
  EXPECT_EQ(append.status, 2);
  EXPECT_NE(append.out.find("holds notes.txt"), std::string::npos) << append.out;
  EXPECT_TRUE(std::filesystem::exists(scratch.Path() + "db/notes.txt"));
  // The file has a database file's name but three bytes of other content, so the import must judge
  // more than the names in the folder.
  std::filesystem::create_directory(scratch.Path() + "foreign");
  testing::WriteBytes(scratch.Path() + "foreign/CHART.MAP", {1, 2, 3});
  const std::string foreign =
      "--data " + scratch.Path() + "foreign/ import --csv " + scratch.Path() + "r.csv";
  EXPECT_EQ(Quorrel(foreign).status, 2);
  EXPECT_EQ(testing::ReadBytes(scratch.Path() + "foreign/CHART.MAP"),
            (std::vector<uint8_t>{1, 2, 3}));
  // The same command succeeds once --force is added, so the refusal above came from the guard
  // alone. It has to run last, after the check that the bytes were kept.
  EXPECT_EQ(Quorrel(foreign + " --force").status, 0);
}

}  // namespace
}  // namespace quorrel

// Writes the seed corpus of every fuzz target into FOLDER/TARGET/, from the
// project's own writers, so that the seeds follow the formats as they change.
//
//   write_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database_input.h"
#include "fuzz_databases.h"
#include "session_script.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace {

using quorrel::DatabaseWriter;
namespace fuzz = quorrel::fuzz;
namespace testing = quorrel::testing;

// Replaces a seed of the same name and leaves other files in the folder alone, so a seed that is
// renamed or dropped here stays on disk from earlier runs.
void WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteDatabaseSeed(const std::filesystem::path& folder, const std::string& name,
                       DatabaseWriter writer, uint16_t today) {
  // The writer needs a real folder, so the database is laid out in a temporary one first and then
  // packed, with its date, into the bytes of a single input.
  testing::TempFolder data;
  writer.Write(data.Path());
  WriteSeed(folder, name, fuzz::JoinDatabase(today, data.Path()));
}

// A session script: the setup byte, then events with their arguments.
class SessionSeed {
 public:
  // Parentheses choose the count-and-character constructor: one byte, the setup. Braces would make
  // a string of two characters.
  explicit SessionSeed(uint8_t setup) : bytes_(1, static_cast<char>(setup)) {}
  // Only for keys in the table of ScriptedKey: another key is encoded as 0 and replays as Enter.
  // The method's name hides the type inside the class, hence the qualified parameter.
  SessionSeed& Key(quorrel::Key key) {
    return Add({fuzz::kNameKeyDown, fuzz::ScriptByteOfKey(key)});
  }
  // An index into kScriptNames, 0 to 11; the target takes it modulo 12, so 12 would type RUNNER
  // again.
  SessionSeed& Name(int k) { return Add({fuzz::kNameWhole, static_cast<uint8_t>(k)}); }
  SessionSeed& Typed(char c) { return Add({fuzz::kNameTyped, static_cast<uint8_t>(c)}); }
  SessionSeed& Enter() { return Add({fuzz::kEnterTyped}); }
  SessionSeed& Glass() { return Add({fuzz::kGlassPress}); }
  // Numbered as in the target's Label: 0 is AlternateView, 3 Trainer, 4 Jockey, and 6 falls to the
  // default, WebLink.
  SessionSeed& Label(int k) { return Add({fuzz::kLabelClick, static_cast<uint8_t>(k)}); }
  // Events in the list window the last event opened.
  SessionSeed& ListKey(quorrel::Key key) {
    return Add({fuzz::kListKeyDown, fuzz::ScriptByteOfKey(key)});
  }
  SessionSeed& ListTyped(char c) { return Add({fuzz::kListTyped, static_cast<uint8_t>(c)}); }
  SessionSeed& ListPress(int row) {
    // Window events share their numbers with session events, so this relies on a window being
    // open. ListPress(0) is 2, 1, 0; read outside a window, 2 and 1 type UNRACED and the 0 begins
    // a key-down.
    return Add({fuzz::kListPress, static_cast<uint8_t>(row + 1), 0});
  }
  // ScriptedRow undoes the + 1 only if the list is long enough: 200 is stored as 201, which gives
  // row 200 with 200 rows or more, but row 8 with 10 rows. Rows above 248 would reach the bytes
  // kept for far-away rows.
  SessionSeed& ListScrolled(int row) {
    return Add({fuzz::kListScrolled, static_cast<uint8_t>(row + 1)});
  }
  // Taken by value, so that the event byte can be put in front of the arguments.
  SessionSeed& Own(std::vector<uint8_t> arguments) {
    arguments.insert(arguments.begin(), fuzz::kOwnEvent);
    return Add(arguments);
  }
  SessionSeed& CloseBox() { return Add({fuzz::kLeave, 1}); }
  SessionSeed& FocusLost() { return Add({fuzz::kLeave, 0}); }
  const std::string& Bytes() const { return bytes_; }

 private:
  // The script holds no lengths or separators: an event with one argument byte too few or too many
  // shifts the meaning of everything after it. The reference returned may be to a temporary, which
  // lasts until the end of the whole seed(...) call.
  SessionSeed& Add(const std::vector<uint8_t>& bytes) {
    bytes_.append(bytes.begin(), bytes.end());
    return *this;
  }
  std::string bytes_;
};

// The databases of the session script's setup byte, and its flags.
constexpr uint8_t kRunner = 0, kTwoSections = 1, kBigBarn = 2;
// The database number fills the low two bits and the flags start above it, matching the masks in
// the session target. kTwoSections | kShortcutsFail | k64Bit is 13, read back as database 1 with
// both flags set.
constexpr uint8_t k64Bit = 4, kShortcutsFail = 8, kHistoryFile = 16;

void WriteSessionSeeds(const std::filesystem::path& folder) {
  using quorrel::Key;
  // Besides each script, all of them one after another (the first one's
  // setup), so that the fuzzer starts from long scripts as well.
  std::string tour;
  const auto seed = [&folder, &tour](const std::string& name, const SessionSeed& script) {
    WriteSeed(folder, name, script.Bytes());
    // Later scripts lose their setup byte, which would otherwise be read as an event. The whole
    // tour therefore runs with the first script's setup, 16: even the kBigBarn script plays on
    // database 0 there.
    tour += tour.empty() ? script.Bytes() : script.Bytes().substr(1);
  };
  // Encoded as 16, then 2, 0 for the name RUNNER, 3 for Enter, 0, 6 for Down, and so on. Being
  // first, it also sets up the tour, so moving another seed ahead of it changes the tour's
  // database and flags.
  seed("report-and-charts", SessionSeed(kRunner | kHistoryFile)
                                .Name(0)
                                .Enter()
                                .Key(Key::kDown)
                                .Key(Key::kDown)
                                .Key(Key::kLeft)
                                .Key(Key::kRight)
                                .Key(Key::kUp)
                                .Key(Key::kUp)
                                .Key(Key::kUp)
                                .Label(0)
                                .Key(Key::kF2)
                                .Glass()
                                .Label(1)
                                .Name(1)
                                .Enter()
                                .Key(Key::kDown));
  // Enter comes with no name typed before it, and the setup puts a History.Lst in place for the
  // list to show.
  seed("history-list", SessionSeed(kRunner | kHistoryFile)
                           .Enter()
                           .ListKey(Key::kDown)
                           .ListKey(Key::kDown)
                           .ListTyped('\r')
                           .Key(Key::kLeft)
                           .Key(Key::kLeft)
                           .Key(Key::kRight)
                           .Enter()
                           .Own({0, 1, 3, 'A', 'B', 'C'})
                           .Own({1, 0})
                           .Own({2})
                           .FocusLost());
  // Name(8) types RUNNEX and Name(9) types A.
  seed("pick-list", SessionSeed(kRunner)
                        .Name(8)
                        .Enter()
                        .ListKey(Key::kUp)
                        .ListKey(Key::kUp)
                        .ListKey(Key::kPageDown)
                        .ListKey(Key::kHome)
                        .ListTyped('R')
                        .ListTyped('U')
                        .ListPress(7)
                        .Name(9)
                        .Enter()
                        .ListKey(Key::kEnd)
                        .ListKey(Key::kEnd)
                        .ListPress(0));
  seed("trainer-combinations", SessionSeed(kBigBarn)
                                   .Key(Key::kF11)
                                   .ListTyped('B')
                                   .ListTyped('\r')
                                   .Own({2})
                                   .Own({3})
                                   .ListKey(Key::kBackspace)
                                   .ListKey(Key::kPageDown)
                                   .ListScrolled(200)
                                   .ListTyped('H')
                                   .ListTyped('\r')
                                   .Key(Key::kF12)
                                   .ListTyped('\r')
                                   .Own({1})
                                   .ListKey(Key::kEnd)
                                   .ListPress(5));
  // ListTyped sends the character alone, without the key-down that Enter() adds in the name entry.
  seed("jockey-combinations", SessionSeed(kRunner | k64Bit)
                                  .Label(4)
                                  .ListTyped('R')
                                  .ListTyped('\r')
                                  .Own({0})
                                  .ListTyped('\r')
                                  .Label(3)
                                  .ListTyped('\x1b'));
  seed("chart-browser", SessionSeed(kTwoSections)
                            .Key(Key::kF5)
                            .ListKey(Key::kDown)
                            .Own({1, 0})
                            .Own({0, 1})
                            .Own({2, 2})
                            .ListPress(0)
                            .ListTyped('S')
                            .CloseBox());
  seed("books-and-links", SessionSeed(kTwoSections | kShortcutsFail | k64Bit)
                              .Name(3)
                              .Enter()
                              .Key(Key::kF10)
                              .ListKey(Key::kDown)
                              .ListPress(1)
                              .Label(5)
                              .ListTyped('\x1b')
                              .FocusLost()
                              .Key(Key::kF9)
                              .ListKey(Key::kDown)
                              .ListKey(Key::kDown)
                              .ListTyped('\r')
                              .Label(6)
                              .ListPress(0));
  // Escape goes in as a character, bytes 1 and 27, so it reaches NameEditKeyPress and not the
  // key-down handler.
  seed("escape", SessionSeed(kRunner).Name(0).Typed('\x1b').Name(1).Enter());
  // Must follow the last seed call, or the tour would miss the scripts after it.
  WriteSeed(folder, "tour", tour);
}

// Command lines for the quorrel tool, the arguments after its name.
void WriteCommandLineSeeds(const std::filesystem::path& folder) {
  const std::vector<std::vector<std::string>> lines = {
      {"horse", "RUNNER"},
      {"horse", "runner", "--view", "2", "--json"},
      {"--raw", "horse", "RUNNEX"},
      {"chart", "RUNNER", "--race", "2", "--card", "-1"},
      {"chart", "RUNNER", "--race=12", "--card=+3", "--today", "2018-11-28"},
      {"trainer", "OLD", "--sort", "date"},
      {"jockey", "ROSE", "--sort=track", "--json"},
      {"horses", "R", "--count", "3"},
      {"trainers", "", "--count=100"},
      {"jockeys", "S"},
      {"days", "--json"},
      {"tracks", "2018-08-25"},
      {"notice", "--today=2018-02-29"},
      {"check"},
      {"--data", "no such folder", "check"},
      {"--profile", ".", "days"},
      {"help", "chart"},
      {"help"},
      {"--version"},
      {"--help"},
      {"horse", "TWO", "WORDS"},
      {"no-such-command", "--json"},
  };
  // Numbers follow the order of the list, from line-1, so a command line inserted in the middle
  // renames the seeds after it; adding at the end keeps them.
  int k = 0;
  for (const std::vector<std::string>& line : lines) {
    std::string bytes;
    for (std::size_t a = 0; a < line.size(); ++a) {
      // A NUL stands between arguments, not after the last, so spaces and empty arguments survive:
      // the "trainers" line has two NULs in a row around its empty name.
      if (a > 0) bytes.push_back('\0');
      bytes += line[a];
    }
    WriteSeed(folder, "line-" + std::to_string(++k), bytes);
  }
}

}  // namespace

// Needs exactly one argument, else returns 2. FOLDER need not exist, as WriteSeed makes the
// folders on the way.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  WriteDatabaseSeed(root / "database", "runner", testing::RunnerDatabase(), testing::kToday);
  WriteDatabaseSeed(root / "database", "two-sections", fuzz::TwoSectionDatabase(), 16402);

  // Thirty lines, HORSE 0 to HORSE 29, as many as the history target expects in a saved file. With
  // no NUL in it, the target records no names.
  std::string full;
  for (int k = 0; k < 30; ++k) full += "HORSE " + std::to_string(k) + "\r\n";
  WriteSeed(root / "history", "full", full);
  // The NUL is added as a char, because a literal converted to std::string would end at it. The
  // target loads the two LF-only lines before it, then records RUNNER, already in the file, and
  // NEW ONE.
  WriteSeed(root / "history", "short-lf",
            std::string("RUNNER\nUNRACED\n") + '\0' + "RUNNER\nNEW ONE");
  // An overlong line, an empty one, one of @ signs and one with a bare CR inside, then a single
  // name to record.
  WriteSeed(
      root / "history", "long-lines",
      std::string(40, 'L') + "\r\n\r\n@@@@@@@@@@@@@@@@@@@@\r\nA\rB\r\n" + '\0' + "ZIPPY LADY");
  WriteSessionSeeds(root / "session");
  WriteCommandLineSeeds(root / "cli");
  return 0;
}

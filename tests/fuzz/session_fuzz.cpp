// The main window's behaviour driven by a script over a small valid
// database: key-downs and typed characters in the name entry, the labels,
// presses on the report screen and the posted keys, and in every list window
// the session opens, keys, characters, presses, scrolls, its own controls and
// the close box (fuzz_desk.h). A crash, a sanitizer report, a run that does
// not end and an exception escaping a handler are findings, as are a list
// outside its rows and a history that does not come back from History.Lst
// after the close.
//
// Input: byte 0 chooses the database (fuzz_databases.h) and the setup (bit
// 2: a 64-bit system, bit 3: the desktop entries fail, bit 4: a History.Lst
// is there at the start); then one event per byte with its arguments
// (session_script.h).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_databases.h"
#include "fuzz_desk.h"
#include "input_script.h"
#include "reports/name_entry_alphabet.h"
#include "scratch_folder.h"
#include "session/main_session.h"
#include "session_script.h"
#include "support/recording_dialogs.h"

namespace quorrel::fuzz {
namespace {

// Pending actions run after one event; each may post another.
constexpr int kMostDeliveries = 8;

// Calls `handler`; an exception that escapes it is a finding.
template <typename Handler>
void Call(const char* name, Handler handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Finding(std::string("an exception escaped ") + name + ": " + error.what());
  } catch (...) {
    Finding(std::string("an exception escaped ") + name);
  }
}

// A typed character as the line edit takes it: what the filter hands back is
// inserted (up to the typing limit), Backspace deletes the last character.
void TypeCharacter(MainSession& session, char c) {
  char kept = 0;
  Call("NameEditKeyPress", [&] { kept = session.NameEditKeyPress(c); });
  std::string text = session.NameText();
  if (kept == '\b') {
    if (!text.empty()) text.pop_back();
  } else if (static_cast<unsigned char>(kept) >= 32 && text.size() < kNameEntryLength) {
    text.push_back(kept);
  } else {
    return;
  }
  session.SetNameText(text);
}

// The names of the fixture databases and a few near them, typed whole.
void TypeName(MainSession& session, InputScript& script) {
  const std::string name =
      kScriptNames[static_cast<std::size_t>(script.Choose(static_cast<int>(kScriptNames.size())))];
  for (const char c : name) TypeCharacter(session, c);
}

void Label(MainSession& session, int label) {
  switch (label) {
    case 0:
      Call("AlternateViewClick", [&] { session.AlternateViewClick(); });
      break;
    case 1:
      Call("ORIENTClick", [&] { session.ORIENTClick(); });
      break;
    case 2:
      Call("HardCopyLabelClick", [&] { session.HardCopyLabelClick(); });
      break;
    case 3:
      Call("TrainerLabelClick", [&] { session.TrainerLabelClick(); });
      break;
    case 4:
      Call("JockeyLabelClick", [&] { session.JockeyLabelClick(); });
      break;
    case 5:
      Call("ChartLabelClick", [&] { session.ChartLabelClick(); });
      break;
    default:
      Call("WebLinkLabelClick", [&] { session.WebLinkLabelClick(); });
  }
}

void OneEvent(MainSession& session, FuzzDesk& desk, InputScript& script) {
  switch (script.Choose(kSessionEvents)) {
    case kNameKeyDown:
      Call("NameEditKeyDown", [&] { session.NameEditKeyDown(ScriptedKey(script)); });
      break;
    case kNameTyped:
      TypeCharacter(session, static_cast<char>(script.Next()));
      break;
    case kNameWhole:
      TypeName(session, script);
      break;
    case kEnterTyped:
      Call("NameEditKeyDown", [&] { session.NameEditKeyDown(Key::kEnter); });
      TypeCharacter(session, '\r');
      break;
    case kGlassPress:
      Call("GlassMouseDown", [&] { session.GlassMouseDown(); });
      Call("GlassMouseUp", [&] { session.GlassMouseUp(); });
      break;
    case kEntryGains:
      Call("NameEditEnter", [&] { session.NameEditEnter(); });
      break;
    case kEntryLoses:
      Call("NameEditExit", [&] { session.NameEditExit(); });
      break;
    case kTimePasses:
      desk.now += std::chrono::seconds(script.Next());
      break;
    default:
      Label(session, script.Choose(7));
  }
}

// The pending actions that are due, once no handler runs; the rest would
// arrive later still, and the run does not wait for them.
void DeliverPosted(MainSession& session) {
  if (session.Busy()) Finding("the session is busy between events");
  bool ran = true;
  for (int n = 0; n < kMostDeliveries && ran; ++n)
    Call("RunPending", [&] { ran = session.RunPending(); });
}

// Closes the window; true when it closed. The history written then must come
// back as it was.
bool Close(MainSession& session, const std::string& resources) {
  bool closed = false;
  Call("FormClose", [&] { closed = session.FormClose(); });
  if (!closed) Finding("the window did not close: the history was not saved");
  testing::RecordingDialogs dialogs;
  HorseHistory reloaded(dialogs);
  reloaded.LoadHorseHistory(resources);
  for (int k = 0; k < HorseHistory::kRows; ++k)
    if (reloaded.Row(k) != session.History().Row(k).substr(0, HorseHistory::kRowLength))
      Finding("History.Lst row " + std::to_string(k) + " reads back otherwise");
  return closed;
}

void PrepareResources(const std::string& resources, bool with_history) {
  std::filesystem::remove_all(resources);
  std::filesystem::create_directories(resources);
  std::ofstream(resources + "/Form A.pdf") << "%PDF";
  std::ofstream(resources + "/b.PDF") << "%PDF";
  if (with_history)
    std::ofstream(resources + "/History.Lst", std::ios::binary)
        << "RUNNER\r\n\r\nUNRACED\r\nNO SUCH HORSE\r\nZIPPY LADY\r\n@@@\r\nHORSE AB              "
           "\r\n";
}

}  // namespace
}  // namespace quorrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorrel;
  fuzz::InputScript script({data, size});
  const uint8_t setup = script.Next();
  const fuzz::FixtureFolder database = fuzz::WrittenDatabase(setup & 3);
  const std::string resources = fuzz::ScratchFolder("session") + "Resources";
  fuzz::PrepareResources(resources, (setup & 16) != 0);

  fuzz::FuzzDesk desk(script, (setup & 8) != 0);
  MainSession session(SessionSetup{.data_folder = database.folder,
                                   .resources_folder = resources,
                                   .printouts_folder = resources + "/Printouts",
                                   .today = database.today,
                                   .running_on_64bit = (setup & 4) != 0,
                                   .clock = [&desk] { return desk.now; }},
                      desk);
  fuzz::Call("FormCreate", [&] { session.FormCreate(); });
  fuzz::Call("FormShow", [&] { session.FormShow(); });
  fuzz::DeliverPosted(session);
  while (!script.Done()) {
    fuzz::OneEvent(session, desk, script);
    fuzz::DeliverPosted(session);
    if (desk.close_asked && fuzz::Close(session, resources)) return 0;
  }
  fuzz::Close(session, resources);
  return 0;
}

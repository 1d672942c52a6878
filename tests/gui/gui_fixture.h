#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "gui/main_window.h"
#include "gui/qt_desk.h"
#include "session/main_session.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel::testing {

// The time the fixture's printouts are named by: "Quorrel 2026-12-21
// 13-05-09.pdf" for the notice.
inline constexpr SystemTime kGuiPrintTime{{2026, 12, 21}, 13, 5, 9};

// The main window on RUNNER's small database in a profile folder of its own,
// built as the program builds it (desktop entries go to the folder's Desktop).
class GuiFixture {
 public:
  // `prepare` runs on the desktop folder before the window is made;
  // `database` is written in place of RUNNER's; the profile folder has the
  // name `profile` (bytes, which need not be UTF-8).
  explicit GuiFixture(const std::function<void(const std::string& desktop)>& prepare = {},
                      const DatabaseWriter& database = RunnerDatabase(),
                      std::string profile = kProfileName);
  explicit GuiFixture(const DatabaseWriter& database) : GuiFixture({}, database) {}
  ~GuiFixture();

  // By default a profile path with a blank and a letter beyond ASCII.
  static constexpr const char* kProfileName = "pro file \xC3\xA9";
  std::string Profile() const { return folder_.Path() + profile_; }
  std::string Desktop() const { return folder_.Path() + "Desktop"; }
  gui::MainWindow& Window() { return *window_; }
  MainSession& Session() { return *session_; }
  gui::QtDesk& Desk() { return *desk_; }

  // The lines GLASS shows, and the last 24 of them.
  QStringList GlassLines() const;
  QStringList ShownPage() const;
  // Page rows 1..24 as the screen should show them.
  QStringList PageRows() const;

  void Type(const QString& text);
  void Press(Qt::Key key);
  // Runs the event loop until the session has nothing to do now: no
  // handler runs and no pending action is due (one due later, the delayed
  // close, may wait). Fails the test when that takes more than 5 seconds.
  void Settle();

 private:
  TempFolder folder_;
  std::string profile_;
  std::unique_ptr<gui::QtDesk> desk_;
  std::unique_ptr<MainSession> session_;
  std::unique_ptr<gui::MainWindow> window_;
};

// The horse named in the header row of the report on the screen.
QString ShownHorse(const GuiFixture& gui);
// The whole content of a file, empty when there is none.
std::string ReadText(const std::string& path);

// Runs `answer` on the next modal window as soon as it is open and active.
void AnswerModal(std::function<void(QWidget&)> answer);
// The list of a modal list dialog that has the focus (else its first list).
QAbstractItemView* ListOf(QWidget& dialog);
// What a list shows: the text of each row, of one row, and the current row
// (-1 for none), read through its model as a view reads them.
QStringList RowsOf(const QAbstractItemView& list);
QString RowText(const QAbstractItemView& list, int row);
int CurrentRow(const QAbstractItemView& list);
// Sends a key, or types a text, into that list.
void PressInList(QWidget& dialog, Qt::Key key);
void TypeInList(QWidget& dialog, const QString& text);

}  // namespace quorrel::testing

// The main window while its data goes bad under it: a data file cut short,
// a data file overwritten by another database's, the data folder removed.
// Each damage that a command reads shows in the error display, the window
// goes on taking commands, and the history written at the close holds the
// horses looked up.

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/block_caret_style.h"
#include "gui/name_entry.h"
#include "gui/report_screen.h"
#include "gui_fixture.h"
#include "platform/profile_path.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::GuiFixture;
using testing::ReadText;
using testing::ShownHorse;

// Closes every modal window as soon as it is open, keeping a message box's
// text (another window's caption in brackets).
class ErrorBoxes {
 public:
  ErrorBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      texts.append(box != nullptr ? box->text() : "[" + modal->windowTitle() + "]");
      modal->close();
    });
    timer_.start(10);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

// RUNNER's database with a hundred older races of the filler horses before
// RUNNER's in the chart file, so that his races lie pages into it.
DatabaseWriter RunnerBehindOldRaces() {
  DatabaseWriter w = testing::RunnerDatabase();
  for (int k = 0; k < 100; ++k)
    w.AddRace(testing::Race(static_cast<DayNumber>(testing::kToday - 1000 - k), 1, 1,
                            {testing::Starter(3 + k % 9), testing::Starter(12 + k % 9)}));
  return w;
}

// A database of one horse that RUNNER's database does not hold.
void WriteOtherDatabase(const std::string& folder) {
  DatabaseWriter w;
  w.AddTrainer({1, "FAR AWAY"});
  w.AddJockey({1, "NOBODY KNOWN"});
  w.AddHorse({1, "STRANGER", 30});
  w.AddRace(testing::Race(16000, 5, 1, {testing::Starter(1)}));
  w.Write(folder);
}

}  // namespace

class BadDataTest : public QObject {
  Q_OBJECT

  // A name typed and Enter.
  static void LookUp(GuiFixture& gui, const QString& name) {
    gui.Type(name);
    gui.Press(Qt::Key_Return);
  }

  // Escape closes the window; History.Lst then starts with `rows`, one a
  // line, and holds 30 lines.
  static void ClosesKeepingTheHistory(GuiFixture& gui, const std::string& rows) {
    gui.Press(Qt::Key_Escape);
    QTRY_VERIFY(!gui.Window().isVisible());
    const std::string saved = ReadText(ResourcesFolder(gui.Profile()) + "/History.Lst");
    QCOMPARE(QString::fromStdString(saved.substr(0, rows.size())), QString::fromStdString(rows));
    QCOMPARE(std::count(saved.begin(), saved.end(), '\n'), 30);
  }

  // The error display showed once, naming `file`; the screen kept what it
  // showed (a half-drawn page is not added) and the entry waits for a name.
  static void ShowedTheErrorOnce(GuiFixture& gui, const ErrorBoxes& boxes, const char* file,
                                 const QStringList& screen) {
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(file), qPrintable(boxes.texts.first()));
    QCOMPARE(gui.GlassLines(), screen);
    QVERIFY(gui.Window().isVisible());
    QCOMPARE(gui.Window().Entry()->text(), QString());
    QVERIFY(gui.Session().NameEntryFocused());
  }

 private slots:
  void initTestCase() { gui::InstallBlockCaret(); }

  void ADataFileCutShortShowsTheErrorAndTheProgramGoesOn() {
    GuiFixture gui({}, RunnerBehindOldRaces());
    ErrorBoxes boxes;
    LookUp(gui, "RUNNER");
    const QStringList screen = gui.GlassLines();
    // Cut to its first page, before RUNNER's races.
    testing::TruncateFile(DataFolder(gui.Profile()) + "CHART.IDX", 4096);
    gui.Press(Qt::Key_Down);  // RUNNER's latest chart
    ShowedTheErrorOnce(gui, boxes, "CHART.IDX", screen);
    // The horse file is whole: another horse's report is drawn.
    LookUp(gui, "UNRACED");
    QCOMPARE(ShownHorse(gui), QStringLiteral("UNRACED"));
    ClosesKeepingTheHistory(gui, "UNRACED\r\nRUNNER\r\n");
  }

  void ADataFileOverwrittenByAnotherShowsTheErrorAndTheProgramGoesOn() {
    GuiFixture gui({}, RunnerBehindOldRaces());
    ErrorBoxes boxes;
    LookUp(gui, "RUNNER");
    const QStringList screen = gui.GlassLines();
    // Another database's charts copied over the open ones, in place (as
    // installing an update does): the shorter file no longer holds the pages
    // of RUNNER's races.
    testing::TempFolder other;
    WriteOtherDatabase(other.Path());
    std::ofstream(DataFolder(gui.Profile()) + "CHART.IDX", std::ios::binary | std::ios::trunc)
        << ReadText(other.Path() + "CHART.IDX");
    gui.Press(Qt::Key_Down);
    ShowedTheErrorOnce(gui, boxes, "CHART.IDX", screen);
    // The horses are whole: another report is drawn.
    LookUp(gui, "UNRACED");
    QCOMPARE(ShownHorse(gui), QStringLiteral("UNRACED"));
    ClosesKeepingTheHistory(gui, "UNRACED\r\nRUNNER\r\n");
  }

  void ADataFolderThatDisappearsLeavesTheOpenedFilesInUse() {
    GuiFixture gui;
    ErrorBoxes boxes;
    LookUp(gui, "RUNNER");
    std::filesystem::remove_all(DataFolder(gui.Profile()));
    // The files stay open: the commands go on reading them.
    gui.Press(Qt::Key_Down);
    QCOMPARE(gui.GlassLines().size(), 24);  // a chart
    LookUp(gui, "UNRACED");
    QCOMPARE(ShownHorse(gui), QStringLiteral("UNRACED"));
    QCOMPARE(boxes.texts, QStringList());
    ClosesKeepingTheHistory(gui, "UNRACED\r\nRUNNER\r\n");
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::BadDataTest)
#include "bad_data_test.moc"

// The windows at the larger steps, on a screen that holds every window at
// the largest one.
#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gui/block_caret_style.h"
#include "gui/layout.h"
#include "gui/list_layout.h"
#include "gui/name_entry.h"
#include "gui/report_screen.h"
#include "gui/scale_settings.h"
#include "gui/start_loading.h"
#include "gui_fixture.h"
#include "platform/profile_path.h"

namespace quorrel {
namespace {

using testing::AnswerModal;
using testing::GuiFixture;
using testing::ListOf;

// Drives the program's windows with Ctrl key presses and checks that sizes, places and fonts
// follow the chosen step, up to 200 percent, and that the step outlives the run. At turns a design
// length into the expected one, rounded to the nearest pixel, and the tests compare window
// geometry against it. Layout takes a snapshot for comparing before with after, while CheckLaidOut
// judges a single list window. Handlers for modal windows are handed to AnswerModal before the key
// press that opens the window, and what they record is compared once the press has returned.
int At(int length, int percent) { return (length * percent + 50) / 100; }

// The text goes along with the key although Ctrl is held, so an entry that ignored the modifier
// would type the character and a test could notice it.
void PressCtrl(QWidget* target, Qt::Key key, const QString& text) {
  QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Release, target, key, text, Qt::ControlModifier);
}
void Larger(QWidget* target) { PressCtrl(target, Qt::Key_Plus, QStringLiteral("+")); }

// Every control's place and font size in a window, by its design name.
QStringList Layout(const QWidget& window) {
  // The list keeps the order of findChildren, so two snapshots are equal only if the same named
  // controls come in the same order with the same geometry and font.
  QStringList places{QStringLiteral("window %1x%2").arg(window.width()).arg(window.height())};
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    // findChildren also returns dialogs owned by the window. Their geometry is in screen
    // coordinates and would change with placement, so they are left out.
    if (child->objectName().isEmpty() || child->isWindow()) continue;
    const QRect r = child->geometry();
    places.append(QStringLiteral("%1 %2,%3 %4x%5 font %6")
                      .arg(child->objectName())
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(child->font().pixelSize()));
  }
  return places;
}

// A list window laid out at `percent` whole: as wide as the design at that
// step (the person lists may be wider), every control inside it and none
// over a list's rows, each list's rows of the scaled height and all of them
// whole, the row font within a row, and the frame on the screen.
void CheckLaidOut(const QWidget& dialog, const gui::WindowDesign& design, int percent) {
  const QString what = QStringLiteral("%1 at %2 %").arg(design.name).arg(percent);
  // The bytes need a variable of their own: name points into them and is used until the function
  // ends.
  const QByteArray name_text = what.toLocal8Bit();
  const char* name = name_text.constData();
  QVERIFY2(dialog.width() >= At(design.client_width, percent), name);
  // Only a design with row_characters of 0 has a fixed width. For the others the check above sets
  // just a lower bound.
  if (design.row_characters == 0) QCOMPARE(dialog.width(), At(design.client_width, percent));
  QVERIFY2(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()), name);
  const QList<QAbstractItemView*> lists = dialog.findChildren<QAbstractItemView*>();
  for (const QAbstractItemView* list : lists) {
    QVERIFY2(list->isVisible(), name);
    if (list->model()->rowCount() == 0) continue;  // an empty list shows no row to measure
    const int row_height = list->visualRect(list->model()->index(0, 0)).height();
    // The first list found follows the design's row height; any further list has rows of 19
    // pixels, which makes 24 at 125 percent and 38 at 200.
    QCOMPARE(row_height, At(list == lists.first() ? design.list.row_height : 19, percent));
    const int rows = list->viewport()->height() / row_height;
    QVERIFY2(rows * row_height <= list->viewport()->height(), name);
    QVERIFY2(QFontMetrics(list->font()).height() <= row_height, name);
  }
  // Only direct children are taken, because geometry() is relative to the parent and so can be
  // compared with the dialog's own rectangle.
  for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible() || child->isWindow()) continue;
    QVERIFY2(dialog.rect().contains(child->geometry()), qPrintable(what + child->objectName()));
    // The notice of an empty list stands in its place on purpose.
    if (qobject_cast<const QAbstractItemView*>(child) != nullptr ||
        child->objectName() == QStringLiteral("EmptyListNotice"))
      continue;
    for (const QAbstractItemView* list : lists) {
      // Two pixels on each side are given up to the list's border, so a neighbour may touch or
      // overlap the border but not the area within it.
      const QRect rows = list->geometry().adjusted(2, 2, -2, -2);
      QVERIFY2(!child->geometry().intersects(rows), qPrintable(what + child->objectName()));
    }
  }
}

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them.
// Every test builds its own GuiFixture, so a step chosen in one is not carried to the next by a
// shared window.
class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::InstallBlockCaret(); }

  void CtrlPlusScalesTheMainWindowInStepsAndCtrl0RestoresTheDesign() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    const QStringList designed = Layout(gui.Window());
    QCOMPARE(gui.Window().size(), QSize(970, 557));
    struct Step {
      Qt::Key key;
      QString text;
      int percent;
    };
    // The fifth entry presses plus at 200 and expects 200 again, since that is the last step. The
    // minus after it must then go down to 175 at once, which shows that the extra press was not
    // counted. The equals key counts as larger, like plus.
    const Step steps[] = {
        {Qt::Key_Plus, "+", 125},  {Qt::Key_Equal, "=", 150}, {Qt::Key_Plus, "+", 175},
        {Qt::Key_Plus, "+", 200},  {Qt::Key_Plus, "+", 200},  {Qt::Key_Minus, "-", 175},
        {Qt::Key_Equal, "=", 200},
    };
    for (const Step& step : steps) {
      PressCtrl(gui.Window().Entry(), step.key, step.text);
      gui.Settle();
      const int p = step.percent;
      const QByteArray name_text = QStringLiteral("%1 %").arg(p).toLocal8Bit();
      const char* name = name_text.constData();
      // At 125 percent this is 1213 by 696: 970 gives 1212.5, which rounds up, and 557 gives
      // 696.25, which rounds down.
      QCOMPARE(gui.Window().size(), QSize(At(970, p), At(557, p)));
      const auto* orient = gui.Window().findChild<QLabel*>(gui::kOrient.name);
      // The edges are scaled and the size is their difference, rather than the size being scaled
      // by itself. At 125 percent the top is 5 and the bottom 61, so the height is 56.
      QCOMPARE(orient->geometry(),
               QRect(At(444, p), At(4, p), At(624, p) - At(444, p), At(49, p) - At(4, p)));
      QCOMPARE(orient->font().pixelSize(), At(24, p));
      QCOMPARE(gui.Window().Entry()->geometry().height(), At(47, p) - At(4, p));
      // A whole name and the caret after it fit the entry.
      const QLineEdit& entry = *gui.Window().Entry();
      // Twenty-four of the wide letter W stand for the longest name, with 4 pixels to spare and
      // the scaled caret behind them.
      QVERIFY2(QFontMetrics(entry.font()).horizontalAdvance(QString(24, QLatin1Char('W'))) + 4 +
                       At(gui::kCaretWidth, p) <=
                   entry.width(),
               name);
      // The entry's font may lag one step of 25 points behind the window, but no more: at 125
      // percent it is at least the design size, at 200 at least 175 percent of it.
      QVERIFY2(entry.font().pixelSize() >= gui::kNameEditFont.pixel_size * (p - 25) / 100, name);
      // The report screen's cells: 80 columns of every row fit its width.
      gui::ReportScreen* glass = gui.Window().Glass();
      QCOMPARE(glass->font().pixelSize(), At(16, p));
      // A new step must leave the report scrolled to its end, not at the offset it had with the
      // smaller rows.
      QCOMPARE(glass->verticalScrollBar()->value(), glass->verticalScrollBar()->maximum());
      const QFontMetrics cells(glass->font());
      for (const QString& line : gui.ShownPage()) {
        QVERIFY2(line.size() <= 80, name);
        QVERIFY2(cells.horizontalAdvance(line) <= glass->viewport()->width(), name);
      }
      // The rows shown may be short or narrow, so a full row of 80 wide letters is measured as
      // well.
      QVERIFY2(cells.horizontalAdvance(QString(80, QLatin1Char('W'))) <= glass->viewport()->width(),
               name);
      QVERIFY2(gui.Window().screen()->availableGeometry().contains(gui.Window().frameGeometry()),
               name);
    }
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    // The last step left the window at 200 percent, so one press has to go back over all the
    // steps.
    PressCtrl(gui.Window().Entry(), Qt::Key_0, QStringLiteral("0"));
    gui.Settle();
    QCOMPARE(Layout(gui.Window()), designed);
  }

  void TheScaleKeysTypeNothingAndTheirKeysAloneStillType() {
    GuiFixture gui;
    gui.Type("AB");
    // The order matters for the checks below: equals goes to 125, minus back to 100, plus to 125
    // and 0 back to 100, so the keypad's plus starts from the design.
    for (const auto& [key, text] : std::initializer_list<std::pair<Qt::Key, const char*>>{
             {Qt::Key_Equal, "="}, {Qt::Key_Minus, "-"}, {Qt::Key_Plus, "+"}, {Qt::Key_0, "0"}}) {
      PressCtrl(gui.Window().Entry(), key, QString::fromLatin1(text));
      gui.Settle();
      QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("AB"));
      // The session holds its own copy of the name, so a character could reach it without showing
      // in the entry.
      QCOMPARE(QString::fromStdString(gui.Session().NameText()), QStringLiteral("AB"));
    }
    // The keypad's too.
    QTest::keyClick(gui.Window().Entry(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    gui.Settle();
    QCOMPARE(gui.Window().size(), QSize(At(970, 125), At(557, 125)));
    QTest::keyClick(gui.Window().Entry(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    gui.Settle();
    QCOMPARE(gui.Window().size(), QSize(970, 557));
    QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("AB"));
    // Without Ctrl the keys type as they did: "-" is a name's, "=" and "+" are not.
    gui.Type("-=+C");
    QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("AB-C"));
    QCOMPARE(gui.Window().size(), QSize(970, 557));
  }

  void CtrlPlusInAListWindowScalesItAtOnceAndTheMainWindowToo() {
    GuiFixture gui;
    // The values are kept out here and compared after the window has closed, because a failing
    // QCOMPARE inside the handler would return from the handler alone.
    QStringList designed, back;
    QSize main_while_open;
    AnswerModal([&](QWidget& dialog) {
      designed = Layout(dialog);
      QAbstractItemView* list = ListOf(dialog);
      Larger(list);
      Larger(list);
      // Nothing waits for events between the two presses and this check, so the window has to be
      // laid out anew while the key press is still being handled.
      CheckLaidOut(dialog, gui::kHorsePickDesign, 150);
      // Read while the list is still open, to show that the main window does not wait for it to
      // close.
      main_while_open = gui.Window().size();
      PressCtrl(list, Qt::Key_0, QStringLiteral("0"));
      back = Layout(dialog);
      QTest::keyClick(list, Qt::Key_Escape);
    });
    gui.Type("ZZZ");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(main_while_open, QSize(At(970, 150), At(557, 150)));
    QCOMPARE(back, designed);
    QCOMPARE(gui.Window().size(), QSize(970, 557));
  }

  // The angle table beside the combination browser scales with it and
  // stays beside it when a new step lays the browser out and places it anew.
  void TheAngleTableFollowsTheBrowserToANewStep() {
    GuiFixture gui;
    QSize designed, larger;
    bool beside_before = false, beside_after = false;
    const auto beside = [](const QWidget& table, const QWidget& browser) {
      const QRect frame = browser.frameGeometry();
      const QRect room = browser.screen()->availableGeometry();
      const QRect placed = table.frameGeometry();
      // QRect's right() is the last pixel inside, so a table directly beside the browser starts
      // one further on. Where the screen has too little room, the table may instead end at the
      // screen's right edge.
      const bool right_of = placed.left() == frame.right() + 1 || placed.right() == room.right();
      return table.isVisible() && placed.top() == frame.top() && right_of;
    };
    AnswerModal([&](QWidget& pick_list) {
      // The inner handler is set while the pick list is open, before the Return below that opens
      // the browser from it.
      AnswerModal([&](QWidget& browser) {
        QTest::mouseClick(browser.findChild<QPushButton*>("AnglesButton"), Qt::LeftButton);
        auto* table = browser.findChild<QDialog*>("TAngleTable");
        QVERIFY(table != nullptr);
        designed = table->size();
        beside_before = beside(*table, browser);
        Larger(ListOf(browser));
        Larger(ListOf(browser));
        Larger(ListOf(browser));
        Larger(ListOf(browser));
        // Gives pending events a turn, so that the table has followed the browser before it is
        // measured.
        QTest::qWait(0);
        larger = table->size();
        beside_after = beside(*table, browser);
        browser.close();
      });
      QTest::keyClick(ListOf(pick_list), Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QVERIFY(beside_before);
    // Twice the cells and margins; the frame keeps its width.
    const int frame = 2;
    // The frame's 2 pixels do not double. A table 302 wide has 300 inside, which become 600, and
    // with the frame 602, the same as twice 302 less 2.
    QCOMPARE(larger, QSize(2 * designed.width() - frame, 2 * designed.height() - frame));
    QVERIFY(beside_after);
  }

  void EveryListWindowOpensLaidOutAtTheStepChosen() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    struct Case {
      Qt::Key key;
      const gui::WindowDesign* design;
    };
    const Case cases[] = {
        {Qt::Key_F10, &gui::kBookListDesign},    {Qt::Key_F9, &gui::kWebLinkDesign},
        {Qt::Key_F5, &gui::kChartBrowserDesign}, {Qt::Key_Return, &gui::kHistoryDesign},
        {Qt::Key_F12, &gui::kJockeyPickDesign},
    };
    // Each window is opened first at 125 %, then again at 200 %.
    for (const auto& [presses, percent] : {std::pair{1, 125}, std::pair{3, 200}}) {
      // The step carries over from the first round: one press gives 125, and three more pass 150
      // and 175 to reach 200.
      for (int i = 0; i < presses; ++i) Larger(gui.Window().Entry());
      gui.Settle();
      for (const Case& c : cases) {
        bool seen = false;
        AnswerModal([&](QWidget& dialog) {
          seen = true;
          CheckLaidOut(dialog, *c.design, percent);
          dialog.close();
        });
        gui.Press(c.key);
        gui.Settle();
        // Without this flag a key that opened no window would pass, as the checks inside the
        // handler would never run.
        QVERIFY2(seen, c.design->name);
      }
      // The combination browser, through the trainer pick list.
      bool browser_seen = false;
      AnswerModal([&](QWidget& picks) {
        CheckLaidOut(picks, gui::kTrainerPickDesign, percent);
        AnswerModal([&](QWidget& browser) {
          browser_seen = true;
          CheckLaidOut(browser, gui::kCombinationDesign, percent);
          browser.close();
        });
        QTest::keyClick(ListOf(picks), Qt::Key_Return);
      });
      gui.Press(Qt::Key_F11);
      gui.Settle();
      QVERIFY(browser_seen);
    }
  }

  void TheStepIsKeptForTheNextStartAndABadFileMeansTheDesign() {
    std::string kept;
    {
      GuiFixture first;
      Larger(first.Window().Entry());
      Larger(first.Window().Entry());
      first.Settle();
      // Taken as text while the first fixture still exists, to be written into a new profile as
      // the first case below.
      kept = testing::ReadText(AnalysisSettingsFile(first.Profile()));
      QVERIFY2(kept.find("150") != std::string::npos, kept.c_str());
      // The program's own start reads it beside the data.
      const std::unique_ptr<MainSession> loaded =
          gui::StartLoading({.data_folder = DataFolder(first.Profile()),
                             .resources_folder = ResourcesFolder(first.Profile()),
                             .printouts_folder = HomeFolder(first.Profile()) + "/Printouts",
                             .today = testing::kToday},
                            first.Desk(), AnalysisSettingsFile(first.Profile()))
              .get();
      QCOMPARE(loaded->Scale().ChosenPercent(), 150);
    }
    struct Case {
      const char* what;
      std::string text;
      QSize size;
    };
    // 130 is a number but not one of the steps, so it is refused rather than rounded to a near
    // one. The damaged text begins with a zero byte, hence the explicit length of 7; without it
    // the string would end up empty.
    const Case cases[] = {
        {"the kept file", kept, QSize(At(970, 150), At(557, 150))},
        {"no step", "[Windows]\nScale=130\n", QSize(970, 557)},
        {"not a number", "[Windows]\nScale=large\n", QSize(970, 557)},
        {"damaged", std::string("\0\xFF[[=\n\x01", 7), QSize(970, 557)},
    };
    for (const Case& c : cases) {
      // The fixture gets this as a constructor argument, so that the settings file can be in place
      // when the window takes its first size.
      GuiFixture next([&](const std::string& desktop) {
        const std::filesystem::path home = std::filesystem::path(desktop).parent_path() /
                                           "pro file \xC3\xA9" / "Brindlewick" / "Quorrel";
        // An ofstream creates no folders, and without them the file would silently not be written.
        std::filesystem::create_directories(home);
        std::ofstream(home / "Quorrel32.ini", std::ios::binary) << c.text;
      });
      QVERIFY2(next.Window().size() == c.size, c.what);
    }
  }

  // The step goes into the settings file of the profile's own folder, byte
  // for byte, in a profile whose name is not UTF-8 too, and is read from it.
  void TheStepIsKeptInTheProfilesOwnFolder() {
    // The first name is valid UTF-8. The second ends in a lone byte E9, which is not, and would be
    // changed by a conversion to text and back.
    for (const std::string profile : {"pro file \xC3\xA9", "prof-\xe9"}) {
      GuiFixture gui({}, testing::RunnerDatabase(), profile);
      Larger(gui.Window().Entry());
      gui.Settle();
      const std::string file = AnalysisSettingsFile(gui.Profile());
      QVERIFY2(testing::ReadText(file).find("Scale=125") != std::string::npos, profile.c_str());
      QCOMPARE(gui::ReadScaleChoice(file), 125);
      std::vector<std::string> beside;
      for (const auto& entry :
           std::filesystem::directory_iterator(std::filesystem::path(gui.Profile()).parent_path()))
        beside.push_back(entry.path().filename().string());
      // A directory iterator promises no order, so the names are sorted before comparing.
      std::sort(beside.begin(), beside.end());
      // A path that had been converted on the way would show up here as a second profile folder
      // beside the real one.
      QCOMPARE(beside, (std::vector<std::string>{"Desktop", profile}));
    }
  }

  void AFileThatCannotBeWrittenStillScalesThisRun() {
    GuiFixture gui([](const std::string& desktop) {
      // A folder where the file would be.
      std::filesystem::create_directories(std::filesystem::path(desktop).parent_path() /
                                          "pro file \xC3\xA9" / "Brindlewick" / "Quorrel" /
                                          "Quorrel32.ini");
    });
    // The folder in the file's place makes opening it for writing fail, yet the window must still
    // take the new step.
    Larger(gui.Window().Entry());
    gui.Settle();
    QCOMPARE(gui.Window().size(), QSize(At(970, 125), At(557, 125)));
  }
};

}  // namespace
}  // namespace quorrel

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(quorrel::ScaleTest)
#include "scale_test.moc"

/*
 * Opens the program's list windows from the main window with keys and clicks and checks what they
 * show and what a choice in them does. A test queues its answer with AnswerModal before the key or
 * click that opens the window, and queues one answer inside another where a window opens the next.
 * The answer works the window, copies what it sees into the test's variables and ends with the
 * action that should close the window. Most comparisons wait until the window is gone, because a
 * failed QCOMPARE inside an answer leaves only that answer, not the test.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "gui/block_caret_style.h"
#include "gui/list_layout.h"
#include "gui/report_screen.h"
#include "gui_fixture.h"
#include "platform/profile_path.h"
#include "session/horse_history.h"

namespace quorrel {
namespace {

using testing::AnswerModal;
using testing::CurrentRow;
using testing::GuiFixture;
using testing::ListOf;
using testing::PressInList;
using testing::RowsOf;
using testing::RowText;
using testing::ShownHorse;
using testing::TypeInList;

// An `xdg-open` first on PATH that waits for its gate (or its folder's
// removal) and then exits as xdg-open does when no program opens the target.
class FailingOpenerOnPath {
 public:
  // The old PATH is copied before the folder goes in front of it, so that the destructor can put
  // it back. An unset PATH counts as empty, since a std::string cannot be made from a null
  // pointer.
  FailingOpenerOnPath() : path_(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
    const std::string script = bin_.Path() + "xdg-open";
    // The stream is a temporary, closed at the end of the statement, so the script is complete
    // before anything can run it. The folder test in its loop ends a script whose gate was never
    // opened, once the folder is gone.
    std::ofstream(script) << "#!/bin/sh\nwhile [ ! -e '" << Gate() << "' ] && [ -d '" << bin_.Path()
                          << "' ]; do sleep 0.02; done\nexit 3\n";
    // A file written by a stream is not executable, and a program found on PATH has to be.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    qputenv("PATH", (bin_.Path() + ":" + path_).c_str());
  }
  // This body runs before the members are destroyed, so PATH has stopped naming the folder by the
  // time bin_ goes.
  ~FailingOpenerOnPath() { qputenv("PATH", path_.c_str()); }
  FailingOpenerOnPath(const FailingOpenerOnPath&) = delete;
  FailingOpenerOnPath& operator=(const FailingOpenerOnPath&) = delete;
  // The existence of the file is the whole signal. The braces matter: with parentheses the
  // statement would declare a function named Gate and create nothing.
  void OpenGate() const { std::ofstream{Gate()}; }

 private:
  std::string Gate() const { return bin_.Path() + "gate"; }
  testing::TempFolder bin_;
  std::string path_;
};

// RUNNER's database and 200 unraced ponies "PONY AAA" .. "PONY AHR" after the
// fillers in the index, so that the pick list has real names 127 records on.
// The first 40 have trainers and jockeys of their own: PONY STABLE trains
// those whose number in the row is not 2 mod 3 (OLD BARN the others), ADAMS AL
// rides the odd ones and ZORN ZED the even ones.
DatabaseWriter ListWindowsDatabase() {
  // The tests count on these numbers. Of the first 40 ponies 13 have a number that is 2 mod 3 (2,
  // 5, .. 38), which leaves PONY STABLE 27 horses, and each of the two new jockeys rides 20.
  DatabaseWriter w = testing::RunnerDatabase();
  w.AddTrainer({3, "PONY STABLE"});
  w.AddJockey({3, "ADAMS AL"});
  w.AddJockey({4, "ZORN ZED"});
  for (int i = 0; i < 200; ++i) {
    // The number in base 26, written with letters: 0 is AAA, 26 is ABA, 104 is AEA and 199 (7 * 26
    // + 17) is AHR. The index therefore keeps the ponies in the order of their numbers.
    const std::string letters = {char('A' + i / 676), char('A' + i / 26 % 26), char('A' + i % 26)};
    WriterHorse pony{21 + i, "PONY " + letters, 36};
    if (i < 40) {
      pony.trainer = static_cast<uint16_t>(i % 3 == 2 ? 1 : 3);
      pony.jockey = static_cast<uint16_t>(i % 2 == 1 ? 3 : 4);
    } else {
      // The other 160 ponies go to trainer 1 and jockey 1, so they make OLD BARN's list long and
      // leave the counts of the new people alone.
      pony.trainer = 1;
      pony.jockey = 1;
    }
    w.AddHorse(pony);
  }
  return w;
}

// RUNNER's database and three people, trainers and jockeys alike, whose
// names share their first 16 letters, the last of them 32 letters long; each
// trains and rides a horse of its own, "DIANE A HORSE" .. "DIANE C HORSE".
const QStringList kDianes = {"CARRINGTON DIANE N", "CARRINGTON DIANE W",
                             "CARRINGTON DIANE WILHELMINA-ROSE"};
// Person k has the number 5 + k both as trainer and as jockey, so one horse identifies the person
// in either list: k = 2 is number 7, whose only horse is record 32, "DIANE C HORSE".
DatabaseWriter DianesDatabase() {
  DatabaseWriter w = testing::RunnerDatabase();
  for (int k = 0; k < kDianes.size(); ++k) {
    const auto number = static_cast<uint16_t>(5 + k);
    w.AddTrainer({number, kDianes[k].toStdString()});
    w.AddJockey({number, kDianes[k].toStdString()});
    w.AddHorse({30 + k, "DIANE " + std::string(1, char('A' + k)) + " HORSE", 36, number, number});
  }
  return w;
}

// Whether a row's text fits between the margins its list draws it within.
bool ShowsWhole(const QAbstractItemView& list, int row) {
  // Qt's styles indent an item's text by the focus frame margin and one more pixel on each side,
  // so the text has the row's width less twice this.
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  const QRect box = list.visualRect(list.model()->index(row, 0));
  const int reach = QFontMetrics(list.font()).horizontalAdvance(RowText(list, row));
  // QRect::right() is the last column inside the rectangle (left + width - 1), so it has to be
  // below the viewport's width, not equal to it.
  return box.left() >= 0 && box.right() < list.viewport()->width() &&
         reach <= box.width() - 2 * margin;
}

// Moves the selection of a pick list to `row` of the rows shown.
void SelectRow(QWidget& pick_list, int row) {
  // Steps with the arrow keys, one row a press, as a person would. The limit of 15 presses ends
  // the loop when the selection stops moving; the caller then finds another row selected. With no
  // current row (-1) the first press is Down.
  const QAbstractItemView& list = *ListOf(pick_list);
  for (int presses = 0; presses < 15 && CurrentRow(list) != row; ++presses)
    PressInList(pick_list, CurrentRow(list) < row ? Qt::Key_Down : Qt::Key_Up);
}

// Empty when no row is current, because an invalid index has no data.
QString SelectedText(const QAbstractItemView& list) {
  return list.currentIndex().data(Qt::DisplayRole).toString();
}

// A combination row's horse name (columns 5-24) and other person (27-41).
QString HorseOfRow(const QString& row) { return row.mid(4, 20).trimmed(); }
// Unlike the horse's name this is not trimmed: SortedByHuman puts more text behind it, and only a
// fixed width of 15 keeps the two parts of its key apart.
QString HumanOfRow(const QString& row) { return row.mid(26, 15); }

// Compares neighbouring rows by the 15 columns of the person and then the first 7 letters of the
// horse. Equal keys are in order whichever comes first, and so is a list of one row or none.
bool SortedByHuman(const QStringList& rows) {
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QString before = HumanOfRow(rows[i - 1]) + rows[i - 1].mid(4, 7);
    const QString after = HumanOfRow(rows[i]) + rows[i].mid(4, 7);
    if (before > after) return false;
  }
  return true;
}

// The click goes to the viewport, the child widget that takes an item view's mouse events and in
// whose coordinates visualRect answers. The list is not scrolled, so the row must already be in
// view.
void ClickRow(QAbstractItemView& list, int row, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(list.viewport(), button, {},
                    list.visualRect(list.model()->index(row, 0)).center());
}

// Whether the window on the screen shows the list as a fresh drawing of it
// does: a list that missed a change still shows what it showed before.
bool ShowsAsDrawnAfresh(QAbstractItemView& list) {
  // Compares two pictures of the list: the part of the window it covers as it stands on the
  // screen, and one that grab() has the widget paint now. A list that changed its rows without
  // asking for a repaint differs between them.
  QWidget* window = list.window();
  const QPoint at = list.mapTo(window, QPoint(0, 0));
  const QImage shown =
      window->screen()
          ->grabWindow(window->winId(), at.x(), at.y(), list.width(), list.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
  // Both pictures get the same pixel format, since images that look alike but differ in format do
  // not compare equal. A screen that gives no picture counts as a difference, not as a match.
  const QImage fresh = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
  return !shown.isNull() && shown == fresh;
}

// What a person sees of a browser opened for a person and then re-sorted.
struct BrowserSeen {
  QString caption;
  QStringList fill_order;
  QStringList after_backspace;
  // The horse on the selected row after the sort, read just before Enter, so it is the one whose
  // report has to follow.
  QString chosen;
};

// In the pick list: types `prefix` and Enter; in the browser: Backspace and Enter.
void PickPersonAndHorse(const QString& prefix, BrowserSeen& seen) {
  // Returns at once, before any window is open. The prefix is therefore copied into the answer,
  // while `seen` is held by reference and has to live until both windows have closed.
  AnswerModal([prefix, &seen](QWidget& pick_list) {
    // Queued before the Enter that opens the browser; after it the browser would already be
    // waiting with nobody to answer.
    AnswerModal([&seen](QWidget& browser) {
      seen.caption = browser.windowTitle();
      QAbstractItemView* list = ListOf(browser);
      seen.fill_order = RowsOf(*list);
      PressInList(browser, Qt::Key_Backspace);
      seen.after_backspace = RowsOf(*list);
      seen.chosen = HorseOfRow(SelectedText(*list));
      PressInList(browser, Qt::Key_Return);
    });
    TypeInList(pick_list, prefix);
    PressInList(pick_list, Qt::Key_Return);
  });
}

}  // namespace

// Cancels the horse pick list once one is shown.
void CancelTheNextHorsePickList() {
  // Looks every 10 ms until the active modal window is the one with this object name, and leaves
  // other windows alone. That matters because it is started while the question box is still open.
  // It stops only after closing a list, so it is for a list that is sure to come.
  QTimer::singleShot(10, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == QStringLiteral("TNoSuchHORSE")) {
      modal->close();
      return;
    }
    CancelTheNextHorsePickList();
  });
}

// Every test makes a GuiFixture of its own, so histories, sort orders, saved lists and window
// positions do not pass from one test to the next.
class ListWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once, before the first test, so the style is in place when the first window
  // is made. Row margins and pictures of the lists depend on the style.
  void initTestCase() { gui::InstallBlockCaret(); }

  void TheWindowsAreMadeOnceInTheirOrderAtTheirDesigns() {
    GuiFixture gui;
    gui.Desk().CreateWindows();  // else each is made when first opened
    QStringList names;
    // A QObject keeps its children in the order they were added, so these names also tell the
    // order of making. Only direct children count: a dialog that belongs to another dialog, as the
    // angle table does to the browser, stays out.
    for (const QDialog* dialog :
         gui.Window().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
      names.append(dialog->objectName());
    QCOMPARE(names,
             (QStringList{"TNoSuchCOMBO", "TNoSuchHORSE", "TNoSuchTRAINER", "TNoSuchJockey",
                          "THorseHistoryForm", "TPDFbooks", "TWebLinkForm", "TChartBrowser"}));
    // Each window is found by its design's name and measured against that design, so a changed
    // size in the design is followed here without a change to the test.
    for (const gui::WindowDesign* design :
         {&gui::kCombinationDesign, &gui::kHorsePickDesign, &gui::kTrainerPickDesign,
          &gui::kJockeyPickDesign, &gui::kHistoryDesign, &gui::kBookListDesign,
          &gui::kWebLinkDesign, &gui::kChartBrowserDesign}) {
      auto* dialog = gui.Window().findChild<QDialog*>(design->name);
      QVERIFY2(dialog != nullptr, design->name);
      QCOMPARE(dialog->size(), QSize(design->client_width, design->client_height));
      auto* list = dialog->findChild<QAbstractItemView*>(design->list.name);
      QVERIFY2(list != nullptr, design->list.name);
      const gui::Box& box = design->list.box;
      QCOMPARE(list->geometry(), QRect(box.left, box.top, box.width, box.height));
      // Integral height: the rows fill the list inside its border (the chart
      // browser's lists have a pixel to spare).
      const int rows_height = design->list.visible_rows * design->list.row_height;
      const int inside = list->contentsRect().height();
      QVERIFY2(inside >= rows_height && inside - rows_height <= 1, design->list.name);
      dialog->show();  // the row font is fitted when the list is first shown
      QVERIFY(QFontMetrics(list->font()).height() <= design->list.row_height);
      dialog->hide();
    }
    // These colours are written out, not read from the design, so a colour changed there by
    // mistake fails here.
    auto* horses = gui.Window().findChild<QAbstractItemView*>("HorseList");
    QCOMPARE(horses->palette().color(QPalette::Text), QColor(255, 255, 0));
    QCOMPARE(horses->font().bold(), true);
    auto* history = gui.Window().findChild<QAbstractItemView*>("HorseHistoryMenu");
    QCOMPARE(history->palette().color(QPalette::Base), QColor(0x40, 0x40, 0x40));
    QCOMPARE(history->palette().color(QPalette::Text), QColor(0, 255, 255));
    auto* books = gui.Window().findChild<QAbstractItemView*>("BookList");
    QCOMPARE(books->palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(books->palette().color(QPalette::Text), QColor(0, 128, 0));
    // Every control of the richer windows carries its design name.
    for (const char* name :
         {"HumanLabel", "HumanName", "RadioSort", "Horse", "Human", "Track", "Date", "ColtsBox",
          "HumanBox", "SaveListButton", "ResetButton", "SaveButton", "LoadButton", "ClearButton",
          "TrackListBox", "RaceListBox", "WebMenu"})
      QVERIFY2(gui.Window().findChild<QWidget*>(name) != nullptr, name);
    // The history's three buttons are out of the Tab order, while a click still reaches them.
    for (const char* name : {"SaveButton", "LoadButton", "ClearButton"})
      QCOMPARE(gui.Window().findChild<QWidget*>(name)->focusPolicy() & Qt::TabFocus, 0);
  }

  void EachWindowPlacesItselfOnEveryShowing() {
    GuiFixture gui;
    // A horse on the screen first: the history opens on Enter in an empty entry, and that needs a
    // horse in its row 0.
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    // The main window somewhere else than where it started: the windows follow it.
    gui.Window().move(37, 150);
    // Both rectangles are read after the move, because the expected places are worked out from
    // where the main window is now. The screen's one leaves out panels and docks.
    const QRect main = gui.Window().frameGeometry();
    const QRect screen = gui.Window().screen()->availableGeometry();
    // The top left corner that centres `size` in `around`: 300 wide in 1000 wide leaves 700, so
    // the window starts 350 from the left edge.
    auto centred = [](const QRect& around, const QSize& size) {
      return QPoint(around.left() + (around.width() - size.width()) / 2,
                    around.top() + (around.height() - size.height()) / 2);
    };
    // The expected place is a function of the size because the size with its frame is known only
    // once the window is shown.
    struct Case {
      const char* what;
      Qt::Key key;
      std::function<QPoint(QSize)> expected;
    };
    const Case cases[] = {
        {"trainer pick list", Qt::Key_F11,
         [&](QSize size) { return QPoint(centred(screen, size).x(), main.top() + 24); }},
        {"history", Qt::Key_Return,
         [&](QSize size) { return QPoint(main.left() + 4, centred(main, size).y()); }},
        {"books", Qt::Key_F10,
         [&](QSize size) { return QPoint(centred(main, size).x(), main.top() + 24); }},
        {"web links", Qt::Key_F9, [&](QSize size) { return centred(main, size); }},
        {"chart browser", Qt::Key_F5, [&](QSize size) { return centred(screen, size); }},
    };
    for (const Case& c : cases) {
      // Both are made anew for each case. A default QSize is invalid, so the isValid check fails
      // when the key opened no window, instead of comparing the place of the window before.
      QPoint place;
      QSize size;
      AnswerModal([&](QWidget& dialog) {
        place = dialog.frameGeometry().topLeft();
        size = dialog.frameGeometry().size();
        dialog.close();
      });
      gui.Press(c.key);
      gui.Settle();
      QVERIFY2(size.isValid(), c.what);
      const QPoint expected = c.expected(size);
      QVERIFY2(place == expected, qPrintable(QStringLiteral("%1 at %2,%3, not %4,%5")
                                                 .arg(c.what)
                                                 .arg(place.x())
                                                 .arg(place.y())
                                                 .arg(expected.x())
                                                 .arg(expected.y())));
    }
  }

  // The first End goes to the last of the 15 rows shown; the second moves the list on to the last
  // name it can reach, which then stands in that same row 14. Enter there has to open that horse's
  // report.
  void ANameNotFoundOpensTheNeighboursAndEndTwiceReachesTheLast() {
    GuiFixture gui(ListWindowsDatabase());
    struct Seen {
      QString caption;
      int rows = 0, selected = -1;
      QPoint place;
      QString middle, last_neighbour;
      QDialog* dialog = nullptr;
    } seen;
    AnswerModal([&seen](QWidget& dialog) {
      seen.dialog = static_cast<QDialog*>(&dialog);
      seen.caption = dialog.windowTitle();
      seen.place = dialog.pos();
      QAbstractItemView* list = ListOf(dialog);
      seen.rows = list->model()->rowCount();
      seen.selected = CurrentRow(*list);
      seen.middle = SelectedText(*list);
      PressInList(dialog, Qt::Key_End);
      PressInList(dialog, Qt::Key_End);
      seen.last_neighbour = RowText(*list, 14);
      QCOMPARE(CurrentRow(*list), 14);
      PressInList(dialog, Qt::Key_Return);
    });
    // No horse has just this name. Ponies ABA to ABZ are numbers 26 to 51, so 127 records on from
    // any of them is number 153 to 178, still one of the 200 ponies.
    gui.Type("PONY AB");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(seen.caption, QStringLiteral("NoSuchHORSE"));
    QCOMPARE(seen.rows, 15);
    // Row 7 is the middle of rows 0 to 14, with seven neighbours on either side of the place where
    // the name would stand.
    QCOMPARE(seen.selected, 7);
    QVERIFY2(seen.middle.startsWith("PONY AB"), qPrintable(seen.middle));
    // Both points are corners of window frames, since pos() of a top-level window includes its
    // frame, so they can be compared directly.
    QCOMPARE(seen.place, gui.Window().frameGeometry().topLeft() + QPoint(4, 24));
    // Record 127 past the centre, where the search stopped.
    QVERIFY2(seen.last_neighbour.startsWith("PONY "), qPrintable(seen.last_neighbour));
    QCOMPARE(ShownHorse(gui), seen.last_neighbour.trimmed());

    // The same window shows the next name not found; a row of nothing shows
    // its glyph and Escape cancels.
    QDialog* second = nullptr;
    QString filler;
    AnswerModal([&](QWidget& dialog) {
      second = static_cast<QDialog*>(&dialog);
      filler = RowText(*ListOf(dialog), 14);
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Type("ZZZ");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    // The pointers are compared, not the contents: the second name not found has to reuse the very
    // dialog of the first.
    QCOMPARE(second, seen.dialog);
    // Row 14 now lies past the end of the index, and such a row is the glyph repeated over 31
    // columns, not an empty text.
    QCOMPARE(filler, QString(31, QChar(u'⌂')));
    QCOMPARE(gui.ShownPage().at(2).trimmed(), QString());  // Cancel: a blank page
  }

  // The browser lists PONY STABLE's 27 horses in the order of the ponies, whose jockeys alternate:
  // AAA has ZORN ZED and AAB has ADAMS AL. That order cannot pass as sorted by jockey, so the two
  // checks show that Backspace did the sorting.
  void F11ChoosesATrainerAndTheBrowserAHorse() {
    GuiFixture gui(ListWindowsDatabase());
    BrowserSeen seen;
    PickPersonAndHorse("PO", seen);
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QCOMPARE(seen.caption, QStringLiteral("Trainer =  PONY STABLE"));
    QCOMPARE(seen.fill_order.size(), 27);
    QCOMPARE(HorseOfRow(seen.fill_order.first()), QStringLiteral("PONY AAA"));
    QVERIFY(!SortedByHuman(seen.fill_order));
    QVERIFY(SortedByHuman(seen.after_backspace));
    // The browser shows the other person's name in small letters, though the database has it in
    // capitals.
    QCOMPARE(HumanOfRow(seen.after_backspace.first()).trimmed(), QStringLiteral("adams al"));
    QVERIFY(!seen.chosen.isEmpty());
    QCOMPARE(ShownHorse(gui), seen.chosen);
  }

  // ZORN ZED rides the even numbers below 40, 20 horses. Number 0 is PONY STABLE's and number 2
  // OLD BARN's, so here too the first order is not the one sorted by trainer.
  void F12ChoosesAJockeyAndTheBrowserAHorse() {
    GuiFixture gui(ListWindowsDatabase());
    BrowserSeen seen;
    PickPersonAndHorse("ZO", seen);
    gui.Press(Qt::Key_F12);
    gui.Settle();
    QCOMPARE(seen.caption, QStringLiteral("Jockey =  ZORN ZED"));
    QCOMPARE(seen.fill_order.size(), 20);
    QVERIFY(!SortedByHuman(seen.fill_order));
    QVERIFY(SortedByHuman(seen.after_backspace));
    QCOMPARE(HumanOfRow(seen.after_backspace.first()).trimmed(), QStringLiteral("old barn"));
    QCOMPARE(ShownHorse(gui), seen.chosen);
  }

  // Names alike in their first 16 letters are rows of their own, shown
  // whole, and each row picks its own person.
  void PeopleAlikeInTheirFirst16LettersAreToldApart() {
    // Goes through three people in two pick lists. The horse in the browser's first row proves
    // which person was picked, because each of them has only the one horse.
    GuiFixture gui(DianesDatabase());
    for (const Qt::Key command : {Qt::Key_F11, Qt::Key_F12}) {
      const QString kind = command == Qt::Key_F11 ? "Trainer" : "Jockey";
      for (int k = 0; k < kDianes.size(); ++k) {
        QStringList rows;
        bool whole = false;
        QString caption, horse;
        AnswerModal([&](QWidget& pick_list) {
          AnswerModal([&](QWidget& browser) {
            caption = browser.windowTitle();
            horse = HorseOfRow(RowText(*ListOf(browser), 0));
            PressInList(browser, Qt::Key_Escape);
          });
          TypeInList(pick_list, "CARRINGTON DIANE");
          rows = RowsOf(*ListOf(pick_list));
          // The typed letters fit all three names, so the row is looked up by the full name. A
          // name that is missing cancels the list, and the test then fails on the count of names
          // below instead of waiting for a browser that never opens.
          const int row = static_cast<int>(rows.indexOf(kDianes[k]));
          if (row < 0) {
            PressInList(pick_list, Qt::Key_Escape);
            return;
          }
          SelectRow(pick_list, row);
          // Measured before Enter, while the list is still on the screen and laid out.
          whole = ShowsWhole(*ListOf(pick_list), row);
          PressInList(pick_list, Qt::Key_Return);
        });
        gui.Press(command);
        gui.Settle();
        for (const QString& name : kDianes) QCOMPARE(rows.count(name), 1);
        QVERIFY2(whole, qPrintable(kDianes[k]));
        QCOMPARE(caption, kind + " =  " + kDianes[k]);
        QCOMPARE(horse, QStringLiteral("DIANE %1 HORSE").arg(QChar('A' + k)));
      }
    }
  }

  // Yellow on the designs' system colours stays readable: the pick lists'
  // faces are the dark system colours they were designed on.
  void ThePickListsKeepTheirDesignedContrast() {
    GuiFixture gui(ListWindowsDatabase());
    QColor trainer_face, jockey_face, text;
    AnswerModal([&](QWidget& pick_list) {
      // Asking for the active colour group by name keeps the answer the same whether or not the
      // window is active at this moment.
      trainer_face = ListOf(pick_list)->palette().color(QPalette::Active, QPalette::Base);
      text = ListOf(pick_list)->palette().color(QPalette::Active, QPalette::Text);
      PressInList(pick_list, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F11);
    // The jockeys' list is a window with a face of its own, so it is opened and read separately.
    AnswerModal([&](QWidget& pick_list) {
      jockey_face = ListOf(pick_list)->palette().color(QPalette::Active, QPalette::Base);
      PressInList(pick_list, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F12);
    QCOMPARE(text, QColor(255, 255, 0));
    QCOMPARE(trainer_face, QColor(0x6D, 0x6D, 0x6D));
    QCOMPARE(jockey_face, QColor(0x43, 0x4E, 0x54));
  }

  // The current horse far down a long barn stands in the 16th of the 31
  // visible rows, selected, from the browser's first showing.
  void TheBrowserOpensWithTheCurrentHorseCentredInView() {
    GuiFixture gui(ListWindowsDatabase());
    // At least 77 ponies of OLD BARN's come before this one: 13 among the first 40 and the 64 with
    // numbers 40 to 103. Its row is thus past the 31 the browser can show from the top.
    gui.Type("PONY AEA");  // OLD BARN's, far down its barn
    gui.Press(Qt::Key_Return);
    int top = -1, selected = -1;
    bool shown = false;
    QString selected_horse;
    AnswerModal([&](QWidget& pick_list) {
      AnswerModal([&](QWidget& browser) {
        QAbstractItemView* list = ListOf(browser);
        // The row under a point just inside the corner is the first row in view; the selection is
        // compared with it below.
        top = list->indexAt(QPoint(4, 4)).row();
        selected = CurrentRow(*list);
        selected_horse = HorseOfRow(SelectedText(*list));
        shown = list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
        browser.close();
      });
      // Enter at once, with nothing typed: the pick list opens on the trainer of the horse on the
      // screen.
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    QCOMPARE(selected_horse, QStringLiteral("PONY AEA"));
    QVERIFY2(selected > 30, qPrintable(QString::number(selected)));
    QVERIFY(shown);
    // Rows count from 0, so 15 below the top row is the 16th of 31, with 15 rows on either side.
    QCOMPARE(selected - top, 15);
  }

  void TheBrowsersLabelsAndSortGroupShowTheOtherPerson() {
    GuiFixture gui(ListWindowsDatabase());
    QString chosen_person, human_label, human_name, item, box, record_before, record_after;
    bool track_marked = false, colts_marked = false, reset_unmarked = false;
    QStringList rows, colts_rows, reset_rows;
    AnswerModal([&](QWidget& pick_list) {
      AnswerModal([&](QWidget& browser) {
        human_label = browser.findChild<QLabel*>("HumanLabel")->text();
        human_name = browser.findChild<QLabel*>("HumanName")->text();
        item = browser.findChild<QRadioButton*>("Human")->text();
        box = browser.findChild<QCheckBox*>("HumanBox")->text();
        auto* track = browser.findChild<QRadioButton*>("Track");
        QTest::mouseClick(track, Qt::LeftButton);
        track_marked = track->isChecked();
        // "COLTS +" keeps the rows marked "+"; RESET shows every row again.
        rows = RowsOf(*ListOf(browser));
        // The record line is read on both sides of the filter, so that the test can tell whether
        // it followed the rows.
        record_before = browser.findChild<QLabel*>("RecordLine")->text();
        auto* colts = browser.findChild<QCheckBox*>("ColtsBox");
        QTest::mouseClick(colts, Qt::LeftButton);
        colts_marked = colts->isChecked();
        colts_rows = RowsOf(*ListOf(browser));
        record_after = browser.findChild<QLabel*>("RecordLine")->text();
        // RESET has to do two things: bring the rows back and take the mark off the box. A box
        // still marked over a full list would show a filter that is not in force.
        QTest::mouseClick(browser.findChild<QPushButton*>("ResetButton"), Qt::LeftButton);
        reset_unmarked = !colts->isChecked();
        reset_rows = RowsOf(*ListOf(browser));
        browser.close();  // the close box: Cancel
      });
      chosen_person = SelectedText(*ListOf(pick_list));
      PressInList(pick_list, Qt::Key_Return);
    });
    // Read before the key, as the state that a cancelled browser has to leave on the screen
    // unchanged.
    const QStringList before = gui.GlassLines();
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QCOMPARE(human_label, QStringLiteral("Trainer Combos"));
    QVERIFY(!chosen_person.isEmpty());
    QCOMPARE(human_name, chosen_person);
    QCOMPARE(item, QStringLiteral("Jockey"));
    QCOMPARE(box, QStringLiteral("Jockey"));
    QCOMPARE(gui.GlassLines(), before);  // a cancelled browser draws nothing
    QVERIFY(track_marked);
    QVERIFY(colts_marked);
    // Matches a row that starts with a number and "+" directly after it. Counting such rows in the
    // full list gives the expected size, and checking each filtered row then shows that no other
    // row got in and none was lost.
    const QRegularExpression male(QStringLiteral("^\\s*\\d+\\+"));
    int males = 0;
    for (const QString& row : rows) males += row.contains(male) ? 1 : 0;
    QCOMPARE(colts_rows.size(), males);
    for (const QString& row : colts_rows) QVERIFY2(row.contains(male), qPrintable(row));
    QVERIFY(!record_before.isEmpty());
    // When every row is marked "+", the filter drops nothing and the record line may rightly stay
    // the same.
    QVERIFY(males == rows.size() || record_after != record_before);
    QVERIFY(reset_unmarked);
    QCOMPARE(reset_rows, rows);
  }

  // OLD BARN's UNRACED has no jockey and no race: blank columns after its
  // name, and after every date in the Date order. Over the columns stands a
  // heading in the rows' font, its text where the rows start theirs.
  void TheBrowserHeadsItsColumnsAndShowsAHorseWithoutARace() {
    GuiFixture gui;
    QString unraced, heading, heard;
    QStringList by_date;
    QFont heading_font, row_font;
    QRect heading_box, list_box;
    int heading_x = -1, row_x = -1;
    AnswerModal([&](QWidget& pick_list) {
      AnswerModal([&](QWidget& browser) {
        QAbstractItemView* list = ListOf(browser);
        // Finds the horse by its name column, since its place in the first order is of no matter
        // here. The text stays empty when it is missing, and the first check below reports that.
        for (const QString& row : RowsOf(*list))
          if (HorseOfRow(row) == QStringLiteral("UNRACED")) unraced = row;
        QTest::mouseClick(browser.findChild<QRadioButton*>("Date"), Qt::LeftButton);
        by_date = RowsOf(*list);
        auto* label = browser.findChild<QLabel*>("ComboHeading");
        if (label != nullptr && label->isVisible()) {
          heading = label->text();
          heard = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
          heading_font = label->font();
          heading_box = label->geometry();
          heading_x = label->mapTo(&browser, label->contentsRect().topLeft()).x();
        }
        row_font = list->font();
        list_box = list->geometry();
        // The margin is the one ShowsWhole uses. Adding it to the row's left edge gives the place
        // where the text starts, mapped into the browser's coordinates as the heading's text is,
        // so the two can be compared.
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        row_x = list->viewport()
                    ->mapTo(&browser, list->visualRect(list->model()->index(0, 0)).topLeft())
                    .x() +
                margin;
        browser.close();
      });
      TypeInList(pick_list, "OLD");
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QVERIFY(!unraced.isEmpty());
    // A row is always 60 columns: 24 for the age, the mark and the name, and 36 for the rest. A
    // horse without a race has those 36 as blanks instead of a shorter row.
    QCOMPARE(unraced.size(), 60);
    QCOMPARE(unraced.mid(24), QString(36, u' '));
    QVERIFY(by_date.size() > 2);
    QCOMPARE(by_date.last(), unraced);
    // Every row but the last needs a date that fills its 7 columns (45 to 51), so no other horse
    // without a race stands among the dated ones.
    for (qsizetype r = 0; r + 1 < by_date.size(); ++r)
      QVERIFY2(by_date[r].mid(44, 7).trimmed().size() == 7, qPrintable(by_date[r]));

    // The titles stand over the columns the helpers above cut out: Horse at index 4, the other
    // person at 26 and the date at 44.
    QCOMPARE(heading,
             QStringLiteral("Age Horse                 Jockey            Date    Race Fin"));
    // The accessible name has single blanks between the titles; the runs of blanks only serve the
    // drawing.
    QCOMPARE(heard, QStringLiteral("Age Horse Jockey Date Race Fin"));
    QCOMPARE(heading_font, row_font);
    QCOMPARE(heading_x, row_x);
    QCOMPARE(heading_box.left(), list_box.left());
    QCOMPARE(heading_box.width(), list_box.width());
    // QRect::bottom() is the last line inside the rectangle, so one more is the first line below
    // it: the heading touches the list with no gap.
    QCOMPARE(heading_box.bottom() + 1, list_box.top());
  }

  // The Angles button opens the person's table beside the browser; it
  // follows the selected row as the browser's keys move it, and Escape in
  // it closes it while the browser stays open.
  void TheAnglesButtonShowsATableThatFollowsTheSelection() {
    GuiFixture gui(ListWindowsDatabase());
    QString caption, first_text, moved_text, with_row;
    QString selected_human;
    bool shown = false, hidden_after_escape = false, browser_open_after = false;
    AnswerModal([&](QWidget& pick_list) {
      AnswerModal([&](QWidget& browser) {
        QTest::mouseClick(browser.findChild<QPushButton*>("AnglesButton"), Qt::LeftButton);
        auto* table = browser.findChild<QDialog*>("TAngleTable");
        shown = table != nullptr && table->isVisible();
        // Without a table the browser is closed and the answer ends here. Going on would use a
        // null pointer, and the test can report the missing table only after the browser is gone.
        if (!shown) {
          browser.close();
          return;
        }
        caption = table->windowTitle();
        auto* text = table->findChild<QPlainTextEdit*>("AngleText");
        first_text = text->toPlainText();
        // The key goes to the browser and the text is read from the table, so a new text shows
        // that the table followed the selection by itself.
        PressInList(browser, Qt::Key_End);
        moved_text = text->toPlainText();
        selected_human = HumanOfRow(SelectedText(*ListOf(browser))).trimmed();
        // The table's line about the jockey of the selected row. Its name starts at index 12, the
        // length of "With jockey ".
        for (const QString& line : moved_text.split(QLatin1Char('\n')))
          if (line.startsWith(QStringLiteral("With jockey "))) with_row = line;
        // Sent to the table itself. In the browser the same key would cancel the browser.
        QTest::keyClick(table, Qt::Key_Escape);
        hidden_after_escape = !table->isVisible();
        browser_open_after = browser.isVisible();
        browser.close();
      });
      TypeInList(pick_list, QStringLiteral("PO"));
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QVERIFY(shown);
    QCOMPARE(caption, QStringLiteral("Angles: trainer PONY STABLE"));
    QVERIFY2(first_text.startsWith(QStringLiteral("Trainer PONY STABLE")), qPrintable(first_text));
    QVERIFY(first_text.contains(QStringLiteral("\nAll starts ")));
    QVERIFY(!selected_human.isEmpty());
    // Case is ignored because the browser writes the person in small letters.
    QVERIFY2(with_row.mid(12).startsWith(selected_human, Qt::CaseInsensitive),
             qPrintable(with_row + " / " + selected_human));
    QVERIFY(hidden_after_escape);
    QVERIFY(browser_open_after);
  }

  void EnterInAnEmptyEntryOpensTheHistoryOnRow0() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    QString caption, row0;
    int selected = -1, rows = 0;
    AnswerModal([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      QAbstractItemView* list = ListOf(dialog);
      rows = list->model()->rowCount();
      selected = CurrentRow(*list);
      row0 = RowText(*list, 0);
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(caption, QStringLiteral("Horse History"));
    // The list has its full 30 rows although only one horse has been looked at.
    QCOMPARE(rows, 30);
    QCOMPARE(selected, 0);
    QCOMPARE(row0, QStringLiteral("RUNNER"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void F5ListsTheDaysAndAClickShowsTheDaysTracks() {
    GuiFixture gui;
    QStringList days, designed, tracks;
    AnswerModal([&](QWidget& dialog) {
      auto* dates = dialog.findChild<QAbstractItemView*>("DateListBox");
      auto* track_list = dialog.findChild<QAbstractItemView*>("TrackListBox");
      days = RowsOf(*dates);
      // Read before any day is clicked: until then the track list holds the numbers 1 to 30 from
      // its design.
      designed = RowsOf(*track_list);
      ClickRow(*dates, 1);
      tracks = RowsOf(*track_list);
      dialog.close();
    });
    gui.Press(Qt::Key_F5);
    gui.Settle();
    QCOMPARE(days.size(), 12);
    QCOMPARE(days.first(), QStringLiteral("Sat 25-Aug-2018"));  // newest first
    QCOMPARE(designed.size(), 30);
    QCOMPARE(designed.first(), QStringLiteral("1"));
    QCOMPARE(designed.last(), QStringLiteral("30"));
    QCOMPARE(tracks.size(), 30);
    QVERIFY2(!tracks.first().startsWith('-'), qPrintable(tracks.first()));
    // The clicked day has one track. The 29 rows left are filled with 16 dashes each, so the list
    // keeps its length whatever the day.
    QCOMPARE(tracks.mid(1), QStringList(29, QString(16, '-')));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void ThreeClicksInTheChartBrowserOpenARaceWhoseCardRightWalks() {
    GuiFixture gui;
    QStringList races;
    bool closed = false;
    AnswerModal([&](QWidget& dialog) {
      // Each click fills the list that the next one is made in, so the order matters: the day
      // gives the tracks, the track gives the races, and the race closes the window and draws its
      // chart.
      ClickRow(*dialog.findChild<QAbstractItemView*>("DateListBox"), 0);
      ClickRow(*dialog.findChild<QAbstractItemView*>("TrackListBox"), 0);
      races = RowsOf(*dialog.findChild<QAbstractItemView*>("RaceListBox"));
      ClickRow(*dialog.findChild<QAbstractItemView*>("RaceListBox"), 0);
      closed = !dialog.isVisible();
    });
    gui.Press(Qt::Key_F5);
    gui.Settle();
    QVERIFY(!races.isEmpty());
    QVERIFY(closed);
    QCOMPARE(gui.GlassLines().size(), 24);  // the race's chart, on a cleared screen
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    QCOMPARE(gui.Window().Glass()->palette().color(QPalette::Text), QColor(255, 255, 0));
    const QStringList first = gui.ShownPage();
    gui.Press(Qt::Key_Right);  // the card's next race, where it has one
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    // With a single race on the card Right has nowhere to go, so a change of page is asked for
    // only when there are more.
    if (races.size() > 1) QVERIFY(gui.ShownPage() != first);
  }

  void F10ListsTheBooksSortedAndEnterOpensTheFirst() {
    GuiFixture gui;
    std::vector<std::string> opened;
    // Takes the place of the opener that would start a program and only notes the path it is
    // given, so these tests open no document.
    gui.Desk().SetOpener([&opened](const std::string& target, auto) { opened.push_back(target); });
    const std::string resources = ResourcesFolder(gui.Profile());
    // Made before the key, since the books are read from the folder. The names are out of order
    // and one is no PDF, so both the sorting and the choice of files show in the result.
    for (const char* name : {"c.pdf", "a.pdf", "b.pdf", "notes.txt"})
      std::ofstream(resources + "/" + name) << "%PDF-1.4\n";
    QStringList books;
    bool notice_shown = true;
    AnswerModal([&](QWidget& dialog) {
      books = RowsOf(*ListOf(dialog));
      notice_shown = dialog.findChild<QLabel*>("EmptyListNotice")->isVisible();
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F10);
    gui.Settle();
    QCOMPARE(books, (QStringList{"a.pdf", "b.pdf", "c.pdf"}));
    QVERIFY(!notice_shown);
    QCOMPARE(opened, std::vector<std::string>{resources + "/a.pdf"});

    // A press below the rows chooses the selected row.
    AnswerModal([](QWidget& dialog) {
      QAbstractItemView* list = ListOf(dialog);
      const QRect last = list->visualRect(list->model()->index(2, 0));
      // The point is 80 pixels below the middle of the last row, in the empty part of the list.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 80));
    });
    QTest::mouseClick(gui.Window().findChild<QWidget*>("ChartLabel"), Qt::LeftButton);
    gui.Settle();
    QCOMPARE(opened.size(), 2u);
    // The window was opened anew by the label, with its first row selected, so the press below the
    // rows gives a.pdf again.
    QCOMPARE(opened.back(), resources + "/a.pdf");
  }

  // A book's name is the bytes of its file, in a profile whose name is not
  // UTF-8 too: it is shown as the file system's text, and the opener is
  // handed its very bytes.
  void ABookOpensByTheBytesOfItsPath() {
    // The lone byte 0xE9 is é in Latin-1 but no complete character in UTF-8, so this path cannot
    // go through UTF-8 text and come back unchanged.
    GuiFixture gui({}, testing::RunnerDatabase(), "prof-\xe9");
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target, auto) { opened.push_back(target); });
    const std::string resources = ResourcesFolder(gui.Profile());
    const std::string latin1 = "caf\xe9 Saratoga.pdf", utf8 = "caf\xc3\xa9.pdf";
    for (const std::string& name : {latin1, utf8, std::string("b.pdf")})
      std::ofstream(resources + "/" + name) << "%PDF-1.4\n";
    // b.pdf takes row 0, and the UTF-8 name comes before the Latin-1 one: 0xC3 is below 0xE9 as a
    // byte, and é is below U+FFFD as text.
    for (const auto& [row, name] : {std::pair{1, utf8}, std::pair{2, latin1}}) {
      QStringList books;
      AnswerModal([&books, row](QWidget& dialog) {
        books = RowsOf(*ListOf(dialog));
        ClickRow(*ListOf(dialog), row);
      });
      gui.Press(Qt::Key_F10);
      gui.Settle();
      // The byte that cannot be read shows as U+FFFD, from which it cannot be got back. The path
      // for the opener therefore has to come from the file's name and not from the row's text.
      QCOMPARE(books, (QStringList{"b.pdf", QStringLiteral("caf\u00e9.pdf"),
                                   QStringLiteral("caf\ufffd Saratoga.pdf")}));
      QCOMPARE(opened.back(), resources + "/" + name);
    }
    QCOMPARE(opened.size(), 2u);
  }

  void AnEmptyFolderIsNamedAndEscapeClosesTheBooks() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target, auto) { opened.push_back(target); });
    // The folder is not quite empty: a file that is no PDF must not count as a book.
    std::ofstream(ResourcesFolder(gui.Profile()) + "/notes.txt") << "not a book\n";
    QString notice;
    bool shown = false, fits = false, open_after_escape = true;
    AnswerModal([&](QWidget& dialog) {
      auto* label = dialog.findChild<QLabel*>("EmptyListNotice");
      shown = label->isVisible();
      // The label has zero-width spaces in its text, which let a long path wrap. They are taken
      // out so that the path can be compared.
      notice = label->text().remove(QChar(0x200B));
      // The height the wrapped text needs at the label's width has to be within the label's real
      // height, else the end of the path would be cut off.
      fits = label->heightForWidth(label->width()) <= label->height();
      PressInList(dialog, Qt::Key_Escape);
      open_after_escape = dialog.isVisible();
    });
    gui.Press(Qt::Key_F10);
    gui.Settle();
    QVERIFY(shown);
    QCOMPARE(notice,
             "No PDF documents in " + QString::fromStdString(ResourcesFolder(gui.Profile())));
    QVERIFY(fits);  // the whole folder is readable
    QVERIFY(!open_after_escape);

    // A press where the rows would be chooses nothing.
    AnswerModal([](QWidget& dialog) {
      QTest::mouseClick(ListOf(dialog)->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
    });
    QTest::mouseClick(gui.Window().findChild<QWidget*>("f10label"), Qt::LeftButton);
    gui.Settle();
    // The press closed the window all the same, as a cancel does, and the opener was not called.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(opened.empty());
  }

  // The real opener: `xdg-open` found on PATH, here one that finds no program
  // for the document once the test opens its gate.
  void AnOpenThatFailsSaysSoWhileTheWindowGoesOn() {
    // Made before the window and so destroyed after it: its folder is first on PATH for as long as
    // the window lives.
    FailingOpenerOnPath opener;
    GuiFixture gui;
    const std::string book = ResourcesFolder(gui.Profile()) + "/guide.pdf";
    std::ofstream(book) << "%PDF-1.4\n";
    AnswerModal([](QWidget& dialog) { PressInList(dialog, Qt::Key_Return); });
    gui.Press(Qt::Key_F10);
    // Comes back although the script is still waiting at its gate, so an opener that is running
    // does not keep the session busy.
    gui.Settle();
    // While the opener runs, the window takes its keys.
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));

    QString message;
    // Queued while the gate is shut. The script cannot have failed yet, so the message cannot
    // appear before there is an answer for it.
    AnswerModal([&message](QWidget& box) {
      message = static_cast<QMessageBox&>(box).text();
      box.close();
    });
    opener.OpenGate();
    // The failure arrives from another process through the event loop, at a time the session
    // cannot know of, so Settle would not wait for it. This keeps the loop running for at most 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 20000);
    QCOMPARE(message, QString::fromStdString("Cannot open " + book +
                                             ": there is no program on this system to open it."));
  }

  void F9AndEscapeCancelAndAClickOpensThePage() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target, auto) { opened.push_back(target); });
    QString caption, heading;
    QStringList links;
    // Starts at 0 so that the -1 expected below has to come from the list.
    int selected = 0;
    AnswerModal([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      heading = dialog.findChild<QLabel*>("WebMenu")->text();
      links = RowsOf(*ListOf(dialog));
      selected = CurrentRow(*ListOf(dialog));
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F9);
    gui.Settle();
    QCOMPARE(caption, QStringLiteral("WebLinkForm"));
    QCOMPARE(heading, QStringLiteral("Select Website"));
    QCOMPARE(links,
             (QStringList{"Verrimoor Data updates", "Equibase Horsemen", "Daily Racing Form"}));
    QCOMPARE(selected, -1);  // no row is selected at the first showing
    QVERIFY(opened.empty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    AnswerModal([](QWidget& dialog) { ClickRow(*ListOf(dialog), 2); });
    // The label opens the same window as F9.
    QTest::mouseClick(gui.Window().findChild<QWidget*>("WebLinkLabel"), Qt::LeftButton);
    gui.Settle();
    QCOMPARE(opened.size(), 1u);
    QVERIFY(gui.Window().isVisible());  // only the first link ends the program
  }

  void TheWheelScrollsTheListThroughItsWindow() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target, auto) { opened.push_back(target); });
    const std::string resources = ResourcesFolder(gui.Profile());
    // Numbers of two digits, 10 to 49, so that the order of the names is the order of the numbers
    // and the name of a row can be worked out.
    for (int n = 10; n < 50; ++n)
      std::ofstream(resources + "/book" + std::to_string(n) + ".pdf") << "%PDF-1.4\n";
    int top_before = -1, top_after = -1, selected_after = -1;
    AnswerModal([&](QWidget& dialog) {
      QAbstractItemView* list = ListOf(dialog);
      top_before = list->indexAt(QPoint(5, 5)).row();
      const QPoint at = list->viewport()->rect().center();
      // One notch of a usual wheel, 120 units, towards the user. The event is sent directly, so
      // the scroll is done when the next line reads the top row.
      QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list->viewport(), &wheel);
      top_after = list->indexAt(QPoint(5, 5)).row();
      selected_after = CurrentRow(*list);
      // Page Down goes to the bottom of the view the window now has.
      PressInList(dialog, Qt::Key_PageDown);
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F10);
    gui.Settle();
    QCOMPARE(top_before, 0);
    QVERIFY2(top_after > 0, qPrintable(QString::number(top_after)));
    QCOMPARE(selected_after, 0);  // a scroll leaves the selection
    // Page Down selects the 16th row in view, 15 below the top one. If the notch scrolled 3 rows,
    // that is row 18, book28.pdf; counted from the selection left at row 0 it would be another
    // book.
    const std::string bottom = "/book" + std::to_string(10 + top_after + 15) + ".pdf";
    QCOMPARE(opened, std::vector<std::string>{resources + bottom});
  }

  void APressOnAHistoryButtonLeavesTheList() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    bool closed = false;
    QString asked;
    AnswerModal([&closed, &asked](QWidget& dialog) {
      // Queued before the click, which brings up the box for the name.
      AnswerModal([&asked](QWidget& box) {  // the name of the list to save: cancelled
        asked = box.windowTitle();
        static_cast<QDialog&>(box).reject();
      });
      QTest::mouseClick(dialog.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
      // The name was refused and nothing is saved, yet the window is closed: the press itself ends
      // the history, whatever the box answers.
      closed = !dialog.isVisible();
    });
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(asked, QStringLiteral("SAVE name: "));
    QVERIFY(closed);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void TheHistoryIsSavedAsANamedListClearedAndLoadedBack() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    const std::string list = ResourcesFolder(gui.Profile()) + "/Lists/stable.Lst";
    // Enter in the empty entry opens the history; a button answers its
    // boxes, does its work and closes the window.
    const auto press = [&gui](const char* button, std::function<void(QWidget&)> answer) {
      // The button's name and the answer are copied into this lambda, which runs later, when the
      // history is open.
      AnswerModal([button, answer](QWidget& history) {
        AnswerModal(answer);
        QTest::mouseClick(history.findChild<QPushButton*>(button), Qt::LeftButton);
      });
      gui.Press(Qt::Key_Return);
      gui.Settle();
    };
    // The name is put in as a person would type it, and accepted; the file checked next has the
    // folder and the ending added to it.
    press("SaveButton", [](QWidget& box) {
      static_cast<QInputDialog&>(box).setTextValue(QStringLiteral("stable"));
      static_cast<QDialog&>(box).accept();
    });
    QVERIFY(std::filesystem::exists(list));
    press("ClearButton", [](QWidget& question) {
      // Row 0 is then the placeholder, which the entry reports as a name:
      // the horse pick list that follows is cancelled.
      CancelTheNextHorsePickList();
      // The look-out for the pick list is started before this click, since the list comes as soon
      // as the history has been cleared and closed.
      static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click();
    });
    QCOMPARE(gui.Session().History().Row(0), HorseHistory::kPlaceholder);
    // After the clear, row 0 is empty: Enter offers no list, so a horse first.
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    QStringList offered;
    press("LoadButton", [&offered](QWidget& box) {
      auto& choice = static_cast<QInputDialog&>(box);
      offered = choice.comboBoxItems();
      choice.setTextValue(QStringLiteral("stable"));
      choice.accept();
    });
    // The box offers the bare name of the list, without its folder and its ".Lst".
    QCOMPARE(offered, QStringList{QStringLiteral("stable")});
    QCOMPARE(gui.Session().History().Row(0), std::string("RUNNER"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void AFileErrorInAListGoesToTheErrorDisplayAndClosesNothing() {
    GuiFixture gui;
    const std::string data = DataFolder(gui.Profile());
    QString error;
    bool open_after_error = false, closed_by_escape = false;
    // The files are cut to nothing while the list is open, after it has read its first rows. The
    // next typed letter makes it read them again, and only that reading fails.
    AnswerModal([&](QWidget& pick_list) {
      for (const char* name : {"trainer.IDX", "trainer.MAP"})
        std::filesystem::resize_file(data + name, 0);
      // Queued before the letter, because the error box comes up while the letter is being handled
      // and has to be answered from within.
      AnswerModal([&error](QWidget& box) {
        error = static_cast<QMessageBox&>(box).text();
        box.close();
      });
      TypeInList(pick_list, "B");
      open_after_error = pick_list.isVisible();
      PressInList(pick_list, Qt::Key_Escape);
      closed_by_escape = !pick_list.isVisible();
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QVERIFY2(error.contains("trainer."), qPrintable(error));
    QVERIFY(open_after_error);
    QVERIFY(closed_by_escape);
    QVERIFY(gui.Window().isVisible());
  }

  // Every kind of change a list makes: a move, new texts of the same rows (a
  // sort, the pick list's scroll), fewer rows and more (a filter, RESET).
  void TheScreenShowsEveryChangeOfAList() {
    GuiFixture gui(ListWindowsDatabase());
    QStringList checked, stale;
    // Notes every step before testing it. A step is stale only when the screen still differs from
    // a fresh drawing after 2 seconds, and the test goes on, so one run names all the steps that
    // failed.
    const auto check = [&](QWidget& dialog, const char* step) {
      checked.append(step);
      // The screen catches up once the paint the last key asked for is done.
      if (!QTest::qWaitFor([&] { return ShowsAsDrawnAfresh(*ListOf(dialog)); }, 2000))
        stale.append(step);
    };
    AnswerModal([&](QWidget& pick_list) {
      check(pick_list, "trainers");
      TypeInList(pick_list, "PO");
      check(pick_list, "PO");
      AnswerModal([&](QWidget& browser) {
        check(browser, "browser");
        PressInList(browser, Qt::Key_Down);
        check(browser, "Down");
        PressInList(browser, Qt::Key_Backspace);
        check(browser, "Backspace");
        QTest::mouseClick(browser.findChild<QCheckBox*>("ColtsBox"), Qt::LeftButton);
        check(browser, "COLTS");
        QTest::mouseClick(browser.findChild<QPushButton*>("ResetButton"), Qt::LeftButton);
        check(browser, "RESET");
        PressInList(browser, Qt::Key_End);
        check(browser, "End");
        browser.close();
      });
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    AnswerModal([&](QWidget& neighbours) {
      check(neighbours, "neighbours");
      PressInList(neighbours, Qt::Key_End);
      check(neighbours, "End to the last row");
      // The second End leaves the selection in the same row and changes the texts instead, so the
      // list must repaint although its current row did not move.
      PressInList(neighbours, Qt::Key_End);
      check(neighbours, "End to the last name");
      PressInList(neighbours, Qt::Key_Home);
      check(neighbours, "Home");
      PressInList(neighbours, Qt::Key_Escape);
    });
    gui.Type("PONY AB");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    // 8 steps in the pick list and the browser and 4 among the neighbours. Without this count an
    // answer that never ran would leave the list of stale steps empty and the test would pass.
    QCOMPARE(checked.size(), 12);
    QVERIFY2(stale.isEmpty(), qPrintable("stale after " + stale.join(", ")));
  }

  // The second round draws its rows from what the first kept of them (the
  // current row's where it stood), each row over the viewport's colour that
  // the rows fill in themselves, the rest of the viewport filled by the list.
  void RowsDrawnAgainShowAsDrawnAfresh() {
    GuiFixture gui(ListWindowsDatabase());
    QStringList stale;
    AnswerModal([&](QWidget& pick_list) {
      TypeInList(pick_list, "PO");
      AnswerModal([&](QWidget& browser) {
        auto* colts = browser.findChild<QCheckBox*>("ColtsBox");
        auto* reset = browser.findChild<QPushButton*>("ResetButton");
        // The steps go in pairs, away and back: fewer rows and all of them, Down and Up, End and
        // Home. The second round thus meets rows that were drawn before.
        const std::vector<std::pair<QString, std::function<void()>>> steps = {
            {"COLTS", [&] { QTest::mouseClick(colts, Qt::LeftButton); }},
            {"RESET", [&] { QTest::mouseClick(reset, Qt::LeftButton); }},
            {"Down", [&] { PressInList(browser, Qt::Key_Down); }},
            {"Up", [&] { PressInList(browser, Qt::Key_Up); }},
            {"End", [&] { PressInList(browser, Qt::Key_End); }},
            {"Home", [&] { PressInList(browser, Qt::Key_Home); }},
        };
        for (const int round : {1, 2}) {
          for (const auto& [step, take] : steps) {
            take();
            // Each step waits for its own paint, so a wrong picture is put down to the step that
            // made it, with its round.
            if (!QTest::qWaitFor([&] { return ShowsAsDrawnAfresh(*ListOf(browser)); }, 2000))
              stale.append(QStringLiteral("%1 of round %2").arg(step).arg(round));
          }
        }
        browser.close();
      });
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QVERIFY2(stale.isEmpty(), qPrintable("stale after " + stale.join(", ")));
  }

  void TheRowsAreReadableByAccessibilityTools() {
    GuiFixture gui;
    QString read;
    AnswerModal([&read](QWidget& dialog) {
      // Asks the list as a screen reader does: each row is a child of the list's interface, and
      // its name is the row's text.
      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ListOf(dialog));
      QVERIFY(list != nullptr && list->childCount() > 0);
      read = list->child(0)->text(QAccessible::Name);
      dialog.close();
    });
    gui.Press(Qt::Key_F9);
    gui.Settle();
    QCOMPARE(read, QStringLiteral("Verrimoor Data updates"));
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ListWindowsTest)
#include "list_windows_test.moc"

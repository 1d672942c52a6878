#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <cstdlib>

#include "gui/block_caret_style.h"
#include "gui_fixture.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::AnswerModal;
using testing::GuiFixture;
using testing::RowsOf;
using testing::RowText;

// Two days before today: on the newer one a card of four races at Belmont
// Park, the last as long a row as a race gets (12 furlongs on turf won by a
// horse of 24 letters), and a race at Aqueduct; on the older one a race at
// Saratoga.
constexpr const char* kLongestName = "RUSTY HAWTHORNE GLENVIEW";
DatabaseWriter LongRowCard() {
  const auto card_day = static_cast<DayNumber>(testing::kToday - 10);
  DatabaseWriter writer;
  writer.AddTrainer({.number = 1, .name = "ROSE ALICE"});
  writer.AddJockey({.number = 1, .name = "STONE BOB"});
  const char* const names[] = {"SEA KING", "MAPLE", "LONE", "RIVERBOAT QUEEN", kLongestName};
  for (int horse = 1; horse <= 5; ++horse)
    writer.AddHorse({.number = horse, .name = names[horse - 1]});
  for (int race = 1; race <= 3; ++race)
    writer.AddRace(testing::Race(card_day, 5, race, {testing::Starter(race)}));
  WriterRace longest = testing::Race(card_day, 5, 4, {testing::Starter(5)});
  longest.distance = 2640;
  longest.surface_flags = 1;
  writer.AddRace(longest);
  writer.AddRace(testing::Race(card_day, 2, 1, {testing::Starter(4)}));
  writer.AddRace(testing::Race(card_day - 1, 39, 1, {testing::Starter(2)}));
  return writer;
}

QAbstractItemView* ListNamed(QWidget& dialog, const char* name) {
  return dialog.findChild<QAbstractItemView*>(name);
}

// The list that has the keyboard focus in the browser.
QString FocusedListName(QWidget& dialog) {
  QWidget* focused = dialog.focusWidget();
  return focused != nullptr ? focused->objectName() : QString();
}

// The colour `list` paints row `row` in beyond its text when the row is its
// current and only selected one (else an invalid colour), and whether the
// row below or above it shows the list's face.
QColor SelectionShown(QAbstractItemView& list, int row) {
  const QModelIndex index = list.model()->index(row, 0);
  if (list.currentIndex() != index ||
      list.selectionModel()->selectedIndexes() != QModelIndexList{index})
    return {};
  const QImage image = list.viewport()->grab().toImage();
  const QRect rect = list.visualRect(index);
  const QPoint beyond_text(rect.right() - 8, rect.center().y());
  const QPoint other_row = beyond_text + QPoint(0, rect.height() * (row == 0 ? 1 : -1));
  if (image.pixelColor(other_row) != list.palette().color(QPalette::Base)) return {};
  return image.pixelColor(beyond_text);
}

// The list with the keyboard draws its current row a shade apart from the
// highlight.
bool Near(const QColor& a, const QColor& b) {
  return a.isValid() && std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
         std::abs(a.blue() - b.blue()) <= 2;
}

// Whether `list` shows row `row` selected: in the application's highlight
// when it has the keyboard, else in a paler colour, never the face's.
bool ShowsSelected(QAbstractItemView& list, int row) {
  const QColor shown = SelectionShown(list, row);
  const QColor highlight = QApplication::palette(&list).color(QPalette::Highlight);
  if (list.hasFocus()) return Near(shown, highlight);
  return shown.isValid() && !Near(shown, highlight) &&
         shown != list.palette().color(QPalette::Base) && shown.lightness() > highlight.lightness();
}

// Whether every row of `list` shows whole: its text and the margins the
// style keeps either side of it fit the viewport, which scrolls nothing
// sideways.
QString CutRows(QAbstractItemView& list) {
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  const QFontMetrics metrics(list.font());
  QStringList cut;
  for (const QString& row : RowsOf(list)) {
    if (metrics.horizontalAdvance(row) + 2 * margin > list.viewport()->width()) cut.append(row);
  }
  return cut.join(QStringLiteral("; "));
}

}  // namespace

class ChartBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::InstallBlockCaret(); }

  // Each list is under a heading that names it to a listener too.
  void EachListStandsUnderItsHeading() {
    GuiFixture gui(LongRowCard());
    gui.Desk().CreateWindows();
    auto* dialog = gui.Window().findChild<QWidget*>("TChartBrowser");
    QVERIFY(dialog != nullptr);
    struct Heading {
      const char* name;
      const char* list;
      const char* text;
    };
    const Heading headings[] = {{"DayHeading", "DateListBox", "Race days"},
                                {"TrackHeading", "TrackListBox", "Tracks of the day"},
                                {"RaceHeading", "RaceListBox", "Races of the card"}};
    for (const Heading& h : headings) {
      auto* label = dialog->findChild<QLabel*>(h.name);
      QAbstractItemView* list = ListNamed(*dialog, h.list);
      QVERIFY2(label != nullptr && list != nullptr, h.name);
      QCOMPARE(label->text(), QString(h.text));
      QCOMPARE(label->buddy(), list);
      QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
               QString(h.text));
      QCOMPARE(label->x(), list->x());
      QCOMPARE(label->width(), list->width());
      QCOMPARE(label->geometry().bottom() + 1, list->y());
      QVERIFY2(label->sizeHint().width() <= label->width(), h.name);
    }
  }

  // A keyboard user's way through the browser: Tab and Shift+Tab reach each
  // list, the arrows move the selection shown in the list that has the
  // keyboard, every race row shows whole, and Enter opens the race shown
  // selected.
  void TheKeysReachEachListAndEnterOpensTheRaceShownSelected() {
    GuiFixture gui(LongRowCard());
    struct Seen {
      QStringList focus;  // the list that had the keyboard after each step
      QStringList failures;
      QStringList races;
      QString chosen;
      bool closed = false;
    } seen;
    AnswerModal([&seen](QWidget& dialog) {
      QAbstractItemView* days = ListNamed(dialog, "DateListBox");
      QAbstractItemView* tracks = ListNamed(dialog, "TrackListBox");
      QAbstractItemView* races = ListNamed(dialog, "RaceListBox");
      auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(dialog.focusWidget(), key, modifiers);
        seen.focus.append(FocusedListName(dialog));
      };
      auto expect_selected = [&](QAbstractItemView& list, int row, const char* what) {
        if (!ShowsSelected(list, row)) seen.failures.append(what);
      };
      seen.focus.append(FocusedListName(dialog));
      press(Qt::Key_Home);  // the newest day: the card's
      expect_selected(*days, 0, "the day after Home");
      press(Qt::Key_Tab);
      press(Qt::Key_Down);
      press(Qt::Key_Down);  // Belmont Park
      expect_selected(*tracks, 1, "the track after Down, Down");
      expect_selected(*days, 0, "the day beside the tracks");
      press(Qt::Key_Tab);
      press(Qt::Key_End);
      expect_selected(*races, 3, "the race after End");
      seen.races = RowsOf(*races);
      if (const QString cut = CutRows(*races); !cut.isEmpty()) seen.failures.append("cut: " + cut);
      press(Qt::Key_Backtab, Qt::ShiftModifier);  // as X delivers Shift+Tab
      press(Qt::Key_Tab, Qt::ShiftModifier);
      press(Qt::Key_Backtab, Qt::ShiftModifier);  // round to the races
      press(Qt::Key_PageUp);
      press(Qt::Key_Down);
      expect_selected(*races, 1, "the race after Page Up, Down");
      expect_selected(*tracks, 1, "the track beside the races");
      seen.chosen = RowText(*races, races->currentIndex().row());
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      seen.closed = !dialog.isVisible();
    });
    gui.Press(Qt::Key_F5);
    gui.Settle();
    QCOMPARE(seen.focus, (QStringList{"DateListBox", "DateListBox", "TrackListBox", "TrackListBox",
                                      "TrackListBox", "RaceListBox", "RaceListBox", "TrackListBox",
                                      "DateListBox", "RaceListBox", "RaceListBox", "RaceListBox"}));
    QVERIFY2(seen.failures.isEmpty(), qPrintable(seen.failures.join(", ")));
    QCOMPARE(seen.races.size(), 4);
    QCOMPARE(seen.races.last(), QStringLiteral(" 4 12.0fT C0   ") + kLongestName);
    QVERIFY(seen.closed);
    QCOMPARE(seen.chosen.left(2), QStringLiteral(" 2"));
    QCOMPARE(gui.ShownPage().at(3).left(10), QStringLiteral(" Race#:  2"));
    QCOMPARE(gui.ShownPage(), gui.PageRows());

    // Opened again, the browser gives the keyboard to the list it left it in.
    QString focused;
    AnswerModal([&focused](QWidget& dialog) {
      focused = FocusedListName(dialog);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F5);
    gui.Settle();
    QCOMPARE(focused, QStringLiteral("RaceListBox"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // A press gives the keyboard to the list pressed, also below its rows; a
  // right press leaves it where it was.
  void APressGivesTheKeyboardToTheListPressed() {
    GuiFixture gui(LongRowCard());
    QStringList focus;
    AnswerModal([&focus](QWidget& dialog) {
      auto press = [&](const char* list, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(ListNamed(dialog, list)->viewport(), button, {}, at);
        focus.append(FocusedListName(dialog));
      };
      const QPoint first_row(20, 9), below_rows(20, 500);
      press("DateListBox", first_row);
      press("TrackListBox", below_rows);
      press("DateListBox", below_rows);
      press("RaceListBox", below_rows, Qt::RightButton);
      press("TrackListBox", QPoint(20, 28));  // Belmont Park
      press("RaceListBox", below_rows);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_End);  // the last race
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    gui.Press(Qt::Key_F5);
    gui.Settle();
    QCOMPARE(focus, (QStringList{"DateListBox", "TrackListBox", "DateListBox", "DateListBox",
                                 "TrackListBox", "RaceListBox"}));
    QCOMPARE(gui.ShownPage().at(3).left(10), QStringLiteral(" Race#:  4"));
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ChartBrowserTest)
#include "chart_browser_test.moc"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "gui/block_caret_style.h"
#include "gui/list_layout.h"
#include "gui/report_screen.h"
#include "gui_fixture.h"
#include "platform/profile_path.h"
#include "session/horse_history.h"

namespace quorrel {
namespace {

using testing::AnswerModal;
using testing::GuiFixture;
using testing::ListOf;
using testing::PressInList;
using testing::ShownHorse;
using testing::TypeInList;

// RUNNER's database and 200 unraced ponies "PONY AAA" .. "PONY AHR" after the
// fillers in the index, so that the pick list has real names 127 records on.
// The first 40 have trainers and jockeys of their own: PONY STABLE trains
// those whose number in the row is not 2 mod 3 (OLD BARN the others), ADAMS AL
// rides the odd ones and ZORN ZED the even ones.
DatabaseWriter ListWindowsDatabase() {
  DatabaseWriter w = testing::RunnerDatabase();
  w.AddTrainer({3, "PONY STABLE"});
  w.AddJockey({3, "ADAMS AL"});
  w.AddJockey({4, "ZORN ZED"});
  for (int i = 0; i < 200; ++i) {
    const std::string letters = {char('A' + i / 676), char('A' + i / 26 % 26), char('A' + i % 26)};
    WriterHorse pony{21 + i, "PONY " + letters, 36};
    if (i < 40) {
      pony.trainer = static_cast<uint16_t>(i % 3 == 2 ? 1 : 3);
      pony.jockey = static_cast<uint16_t>(i % 2 == 1 ? 3 : 4);
    } else {
      pony.trainer = 1;
      pony.jockey = 1;
    }
    w.AddHorse(pony);
  }
  return w;
}

QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows.append(list.item(i)->text());
  return rows;
}

QString SelectedText(const QListWidget& list) {
  return list.currentItem() != nullptr ? list.currentItem()->text() : QString();
}

// A combination row's horse name (columns 5-24) and other person (27-41).
QString HorseOfRow(const QString& row) { return row.mid(4, 20).trimmed(); }
QString HumanOfRow(const QString& row) { return row.mid(26, 15); }

bool SortedByHuman(const QStringList& rows) {
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QString before = HumanOfRow(rows[i - 1]) + rows[i - 1].mid(4, 7);
    const QString after = HumanOfRow(rows[i]) + rows[i].mid(4, 7);
    if (before > after) return false;
  }
  return true;
}

void ClickRow(QListWidget& list, int row, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(list.viewport(), button, {}, list.visualItemRect(list.item(row)).center());
}

// What a person sees of a browser opened for a person and then re-sorted.
struct BrowserSeen {
  QString caption;
  QStringList fill_order;
  QStringList after_backspace;
  QString chosen;
};

// In the pick list: types `prefix` and Enter; in the browser: Backspace and Enter.
void PickPersonAndHorse(const QString& prefix, BrowserSeen& seen) {
  AnswerModal([prefix, &seen](QWidget& pick_list) {
    AnswerModal([&seen](QWidget& browser) {
      seen.caption = browser.windowTitle();
      QListWidget* list = ListOf(browser);
      seen.fill_order = Rows(*list);
      PressInList(browser, Qt::Key_Backspace);
      seen.after_backspace = Rows(*list);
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
  QTimer::singleShot(10, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == QStringLiteral("TNoSuchHORSE")) {
      modal->close();
      return;
    }
    CancelTheNextHorsePickList();
  });
}

class ListWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::InstallBlockCaret(); }

  void TheWindowsAreMadeOnceInTheirOrderAtTheirDesigns() {
    GuiFixture gui;
    gui.Desk().CreateWindows();  // else each is made when first opened
    QStringList names;
    for (const QDialog* dialog :
         gui.Window().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
      names.append(dialog->objectName());
    QCOMPARE(names,
             (QStringList{"TNoSuchCOMBO", "TNoSuchHORSE", "TNoSuchTRAINER", "TNoSuchJockey",
                          "THorseHistoryForm", "TPDFbooks", "TWebLinkForm", "TChartBrowser"}));
    for (const gui::WindowDesign* design :
         {&gui::kCombinationDesign, &gui::kHorsePickDesign, &gui::kTrainerPickDesign,
          &gui::kJockeyPickDesign, &gui::kHistoryDesign, &gui::kBookListDesign,
          &gui::kWebLinkDesign, &gui::kChartBrowserDesign}) {
      auto* dialog = gui.Window().findChild<QDialog*>(design->name);
      QVERIFY2(dialog != nullptr, design->name);
      QCOMPARE(dialog->accessibleName(), QString(design->name));
      QCOMPARE(dialog->size(), QSize(design->client_width, design->client_height));
      auto* list = dialog->findChild<QListWidget*>(design->list.name);
      QVERIFY2(list != nullptr, design->list.name);
      QCOMPARE(list->accessibleName(), QString(design->list.name));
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
    auto* horses = gui.Window().findChild<QListWidget*>("HorseList");
    QCOMPARE(horses->palette().color(QPalette::Text), QColor(255, 255, 0));
    QCOMPARE(horses->font().bold(), true);
    auto* history = gui.Window().findChild<QListWidget*>("HorseHistoryMenu");
    QCOMPARE(history->palette().color(QPalette::Base), QColor(0x40, 0x40, 0x40));
    QCOMPARE(history->palette().color(QPalette::Text), QColor(0, 255, 255));
    auto* books = gui.Window().findChild<QListWidget*>("BookList");
    QCOMPARE(books->palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(books->palette().color(QPalette::Text), QColor(0, 128, 0));
    // Every control of the richer windows carries its design name.
    for (const char* name :
         {"HumanLabel", "HumanName", "RadioSort", "Horse", "Human", "Track", "Date", "ColtsBox",
          "HumanBox", "SaveListButton", "ResetButton", "SaveButton", "LoadButton", "ClearButton",
          "TrackListBox", "RaceListBox", "WebMenu"}) {
      QWidget* control = gui.Window().findChild<QWidget*>(name);
      QVERIFY2(control != nullptr, name);
      QCOMPARE(control->accessibleName(), QString(name));
    }
    for (const char* name : {"SaveButton", "LoadButton", "ClearButton"})
      QCOMPARE(gui.Window().findChild<QWidget*>(name)->focusPolicy() & Qt::TabFocus, 0);
  }

  void EachWindowPlacesItselfOnEveryShowing() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    // The main window somewhere else than where it started: the windows follow it.
    gui.Window().move(37, 150);
    const QRect main = gui.Window().frameGeometry();
    const QRect screen = gui.Window().screen()->availableGeometry();
    auto centred = [](const QRect& around, const QSize& size) {
      return QPoint(around.left() + (around.width() - size.width()) / 2,
                    around.top() + (around.height() - size.height()) / 2);
    };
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
      QPoint place;
      QSize size;
      AnswerModal([&](QWidget& dialog) {
        place = dialog.frameGeometry().topLeft();
        size = dialog.frameGeometry().size();
        dialog.close();
      });
      gui.Press(c.key);
      gui.Settle(100);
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
      QListWidget* list = ListOf(dialog);
      seen.rows = list->count();
      seen.selected = list->currentRow();
      seen.middle = SelectedText(*list);
      PressInList(dialog, Qt::Key_End);
      PressInList(dialog, Qt::Key_End);
      seen.last_neighbour = list->item(14)->text();
      QCOMPARE(list->currentRow(), 14);
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Type("PONY AB");
    gui.Press(Qt::Key_Return);
    gui.Settle(200);
    QCOMPARE(seen.caption, QStringLiteral("NoSuchHORSE"));
    QCOMPARE(seen.rows, 15);
    QCOMPARE(seen.selected, 7);
    QVERIFY2(seen.middle.startsWith("PONY AB"), qPrintable(seen.middle));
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
      filler = ListOf(dialog)->item(14)->text();
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Type("ZZZ");
    gui.Press(Qt::Key_Return);
    gui.Settle(200);
    QCOMPARE(second, seen.dialog);
    QCOMPARE(filler, QString(31, QChar(u'⌂')));
    QCOMPARE(gui.ShownPage().at(2).trimmed(), QString());  // Cancel: a blank page
  }

  void F11ChoosesATrainerAndTheBrowserAHorse() {
    GuiFixture gui(ListWindowsDatabase());
    BrowserSeen seen;
    PickPersonAndHorse("PO", seen);
    gui.Press(Qt::Key_F11);
    gui.Settle(300);
    QCOMPARE(seen.caption, QStringLiteral("Trainer =  PONY STABLE     "));
    QCOMPARE(seen.fill_order.size(), 27);
    QCOMPARE(HorseOfRow(seen.fill_order.first()), QStringLiteral("PONY AAA"));
    QVERIFY(!SortedByHuman(seen.fill_order));
    QVERIFY(SortedByHuman(seen.after_backspace));
    QCOMPARE(HumanOfRow(seen.after_backspace.first()).trimmed(), QStringLiteral("adams al"));
    QVERIFY(!seen.chosen.isEmpty());
    QCOMPARE(ShownHorse(gui), seen.chosen);
  }

  void F12ChoosesAJockeyAndTheBrowserAHorse() {
    GuiFixture gui(ListWindowsDatabase());
    BrowserSeen seen;
    PickPersonAndHorse("ZO", seen);
    gui.Press(Qt::Key_F12);
    gui.Settle(300);
    QCOMPARE(seen.caption, QStringLiteral("Jockey =  ZORN ZED        "));
    QCOMPARE(seen.fill_order.size(), 20);
    QVERIFY(!SortedByHuman(seen.fill_order));
    QVERIFY(SortedByHuman(seen.after_backspace));
    QCOMPARE(HumanOfRow(seen.after_backspace.first()).trimmed(), QStringLiteral("old barn"));
    QCOMPARE(ShownHorse(gui), seen.chosen);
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
        rows = Rows(*ListOf(browser));
        record_before = browser.findChild<QLabel*>("RecordLine")->text();
        auto* colts = browser.findChild<QCheckBox*>("ColtsBox");
        QTest::mouseClick(colts, Qt::LeftButton);
        colts_marked = colts->isChecked();
        colts_rows = Rows(*ListOf(browser));
        record_after = browser.findChild<QLabel*>("RecordLine")->text();
        QTest::mouseClick(browser.findChild<QPushButton*>("ResetButton"), Qt::LeftButton);
        reset_unmarked = !colts->isChecked();
        reset_rows = Rows(*ListOf(browser));
        browser.close();  // the close box: Cancel
      });
      chosen_person = SelectedText(*ListOf(pick_list));
      PressInList(pick_list, Qt::Key_Return);
    });
    const QStringList before = gui.GlassLines();
    gui.Press(Qt::Key_F11);
    gui.Settle(300);
    QCOMPARE(human_label, QStringLiteral("Trainer Combos"));
    QVERIFY(!chosen_person.isEmpty());
    QCOMPARE(human_name, chosen_person);
    QCOMPARE(item, QStringLiteral("Jockey"));
    QCOMPARE(box, QStringLiteral("Jockey"));
    QCOMPARE(gui.GlassLines(), before);  // a cancelled browser draws nothing
    QVERIFY(track_marked);
    QVERIFY(colts_marked);
    const QRegularExpression male(QStringLiteral("^\\s*\\d+\\+"));
    int males = 0;
    for (const QString& row : rows) males += row.contains(male) ? 1 : 0;
    QCOMPARE(colts_rows.size(), males);
    for (const QString& row : colts_rows) QVERIFY2(row.contains(male), qPrintable(row));
    QVERIFY(!record_before.isEmpty());
    QVERIFY(males == rows.size() || record_after != record_before);
    QVERIFY(reset_unmarked);
    QCOMPARE(reset_rows, rows);
  }

  void EnterInAnEmptyEntryOpensTheHistoryOnRow0() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    QString caption, row0;
    int selected = -1, rows = 0;
    AnswerModal([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      QListWidget* list = ListOf(dialog);
      rows = list->count();
      selected = list->currentRow();
      row0 = list->item(0)->text();
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_Return);
    gui.Settle(200);
    QCOMPARE(caption, QStringLiteral("Horse History"));
    QCOMPARE(rows, 30);
    QCOMPARE(selected, 0);
    QCOMPARE(row0, QStringLiteral("RUNNER"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void F5ListsTheDaysAndAClickShowsTheDaysTracks() {
    GuiFixture gui;
    QStringList days, designed, tracks;
    AnswerModal([&](QWidget& dialog) {
      auto* dates = dialog.findChild<QListWidget*>("DateListBox");
      auto* track_list = dialog.findChild<QListWidget*>("TrackListBox");
      days = Rows(*dates);
      designed = Rows(*track_list);
      ClickRow(*dates, 1);
      tracks = Rows(*track_list);
      dialog.close();
    });
    gui.Press(Qt::Key_F5);
    gui.Settle(200);
    QCOMPARE(days.size(), 12);
    QCOMPARE(days.first(), QStringLiteral("Sat 25-Aug-2018"));  // newest first
    QCOMPARE(designed.size(), 30);
    QCOMPARE(designed.first(), QStringLiteral("1"));
    QCOMPARE(designed.last(), QStringLiteral("30"));
    QCOMPARE(tracks.size(), 30);
    QVERIFY2(!tracks.first().startsWith('-'), qPrintable(tracks.first()));
    QCOMPARE(tracks.mid(1), QStringList(29, QString(16, '-')));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void ThreeClicksInTheChartBrowserOpenARaceWhoseCardRightWalks() {
    GuiFixture gui;
    QStringList races;
    bool closed = false;
    AnswerModal([&](QWidget& dialog) {
      ClickRow(*dialog.findChild<QListWidget*>("DateListBox"), 0);
      ClickRow(*dialog.findChild<QListWidget*>("TrackListBox"), 0);
      races = Rows(*dialog.findChild<QListWidget*>("RaceListBox"));
      ClickRow(*dialog.findChild<QListWidget*>("RaceListBox"), 0);
      closed = !dialog.isVisible();
    });
    gui.Press(Qt::Key_F5);
    gui.Settle(200);
    QVERIFY(!races.isEmpty());
    QVERIFY(closed);
    QCOMPARE(gui.GlassLines().size(), 24);  // the race's chart, on a cleared screen
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    QCOMPARE(gui.Window().Glass()->palette().color(QPalette::Text), QColor(255, 255, 0));
    const QStringList first = gui.ShownPage();
    gui.Press(Qt::Key_Right);  // the card's next race, where it has one
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    if (races.size() > 1) QVERIFY(gui.ShownPage() != first);
  }

  void F10ListsTheBooksSortedAndEnterOpensTheFirst() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target) { opened.push_back(target); });
    const std::string resources = ResourcesFolder(gui.Profile());
    for (const char* name : {"c.pdf", "a.pdf", "b.pdf", "notes.txt"})
      std::ofstream(resources + "/" + name) << "%PDF-1.4\n";
    QStringList books;
    bool open_after_escape = false;
    AnswerModal([&](QWidget& dialog) {
      books = Rows(*ListOf(dialog));
      PressInList(dialog, Qt::Key_Escape);  // the book list ignores Escape
      open_after_escape = dialog.isVisible();
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F10);
    gui.Settle(200);
    QCOMPARE(books, (QStringList{"a.pdf", "b.pdf", "c.pdf"}));
    QVERIFY(open_after_escape);
    QCOMPARE(opened, std::vector<std::string>{resources + "/a.pdf"});

    // A press below the rows chooses the selected row.
    AnswerModal([](QWidget& dialog) {
      QListWidget* list = ListOf(dialog);
      const QRect last = list->visualItemRect(list->item(2));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 80));
    });
    QTest::mouseClick(gui.Window().findChild<QWidget*>("ChartLabel"), Qt::LeftButton);
    gui.Settle(200);
    QCOMPARE(opened.size(), 2u);
    QCOMPARE(opened.back(), resources + "/a.pdf");
  }

  void F9AndEscapeCancelAndAClickOpensThePage() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target) { opened.push_back(target); });
    QString caption, heading;
    QStringList links;
    int selected = 0;
    AnswerModal([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      heading = dialog.findChild<QLabel*>("WebMenu")->text();
      links = Rows(*ListOf(dialog));
      selected = ListOf(dialog)->currentRow();
      PressInList(dialog, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F9);
    gui.Settle(200);
    QCOMPARE(caption, QStringLiteral("WebLinkForm"));
    QCOMPARE(heading, QStringLiteral("Select Website"));
    QCOMPARE(links,
             (QStringList{"Verrimoor Data updates", "Equibase Horsemen", "Daily Racing Form"}));
    QCOMPARE(selected, -1);  // no row is selected at the first showing
    QVERIFY(opened.empty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    AnswerModal([](QWidget& dialog) { ClickRow(*ListOf(dialog), 2); });
    QTest::mouseClick(gui.Window().findChild<QWidget*>("WebLinkLabel"), Qt::LeftButton);
    gui.Settle(200);
    QCOMPARE(opened.size(), 1u);
    QVERIFY(gui.Window().isVisible());  // only the first link ends the program
  }

  void TheWheelScrollsTheListThroughItsWindow() {
    GuiFixture gui;
    std::vector<std::string> opened;
    gui.Desk().SetOpener([&opened](const std::string& target) { opened.push_back(target); });
    const std::string resources = ResourcesFolder(gui.Profile());
    for (int n = 10; n < 50; ++n)
      std::ofstream(resources + "/book" + std::to_string(n) + ".pdf") << "%PDF-1.4\n";
    int top_before = -1, top_after = -1, selected_after = -1;
    AnswerModal([&](QWidget& dialog) {
      QListWidget* list = ListOf(dialog);
      top_before = list->indexAt(QPoint(5, 5)).row();
      const QPoint at = list->viewport()->rect().center();
      QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list->viewport(), &wheel);
      top_after = list->indexAt(QPoint(5, 5)).row();
      selected_after = list->currentRow();
      // Page Down goes to the bottom of the view the window now has.
      PressInList(dialog, Qt::Key_PageDown);
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F10);
    gui.Settle(200);
    QCOMPARE(top_before, 0);
    QVERIFY2(top_after > 0, qPrintable(QString::number(top_after)));
    QCOMPARE(selected_after, 0);  // a scroll leaves the selection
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
      AnswerModal([&asked](QWidget& box) {  // the name of the list to save: cancelled
        asked = box.windowTitle();
        static_cast<QDialog&>(box).reject();
      });
      QTest::mouseClick(dialog.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
      closed = !dialog.isVisible();
    });
    gui.Press(Qt::Key_Return);
    gui.Settle(200);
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
      AnswerModal([button, answer](QWidget& history) {
        AnswerModal(answer);
        QTest::mouseClick(history.findChild<QPushButton*>(button), Qt::LeftButton);
      });
      gui.Press(Qt::Key_Return);
      gui.Settle(200);
    };
    press("SaveButton", [](QWidget& box) {
      static_cast<QInputDialog&>(box).setTextValue(QStringLiteral("stable"));
      static_cast<QDialog&>(box).accept();
    });
    QVERIFY(std::filesystem::exists(list));
    press("ClearButton", [](QWidget& question) {
      // Row 0 is then the placeholder, which the entry reports as a name:
      // the horse pick list that follows is cancelled.
      CancelTheNextHorsePickList();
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
    QCOMPARE(offered, QStringList{QStringLiteral("stable")});
    QCOMPARE(gui.Session().History().Row(0), std::string("RUNNER"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void AFileErrorInAListGoesToTheErrorDisplayAndClosesNothing() {
    GuiFixture gui;
    const std::string data = DataFolder(gui.Profile());
    QString error;
    bool open_after_error = false, closed_by_escape = false;
    AnswerModal([&](QWidget& pick_list) {
      for (const char* name : {"trainer.IDX", "trainer.MAP"})
        std::filesystem::resize_file(data + name, 0);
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
    gui.Settle(300);
    QVERIFY2(error.contains("trainer."), qPrintable(error));
    QVERIFY(open_after_error);
    QVERIFY(closed_by_escape);
    QVERIFY(gui.Window().isVisible());
  }

  void TheRowsAreReadableByAccessibilityTools() {
    GuiFixture gui;
    QString read;
    AnswerModal([&read](QWidget& dialog) {
      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ListOf(dialog));
      QVERIFY(list != nullptr && list->childCount() > 0);
      read = list->child(0)->text(QAccessible::Name);
      dialog.close();
    });
    gui.Press(Qt::Key_F9);
    gui.Settle(200);
    QCOMPARE(read, QStringLiteral("Verrimoor Data updates"));
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ListWindowsTest)
#include "list_windows_test.moc"

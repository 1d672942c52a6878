/*
 * Runs the windows of the program and checks what a screen reader would hear from them. GuiFixture
 * opens the main window over a test database, keys and clicks bring up each further window, and
 * AccessibleNameFaults walks its accessible tree and returns one line of text per fault, so an
 * empty list is a pass. Modal windows are walked inside an AnswerModal callback, which has to be
 * armed before the key that opens the window. The last test compares the text read through the
 * accessible interface with the lines on the glass.
 */
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>

#include "accessible_names.h"
#include "gui/block_caret_style.h"
#include "gui/report_screen.h"
#include "gui/small_windows.h"
#include "gui_fixture.h"
#include "platform/profile_path.h"

namespace quorrel {
namespace {

using testing::AccessibleNameFaults;
using testing::AnswerModal;
using testing::GuiFixture;
using testing::PressInList;

// What a screen reader reads of the report screen through its text.
QString ReadAloud(QWidget& glass) {
  // A widget without an accessible text interface gives an empty string, so the comparison in the
  // calling test fails instead of a null pointer being followed.
  QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(&glass);
  if (screen == nullptr || screen->textInterface() == nullptr) return {};
  QAccessibleTextInterface* text = screen->textInterface();
  return text->text(0, text->characterCount());
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this slot once, before the test slots.
  void initTestCase() { gui::InstallBlockCaret(); }

  // The check itself: what it lets through and what it catches.
  void TheNameCheckTellsWordsFromIdentifiers() {
    // The same word as name and design name passes on a label that shows it and fails on a widget
    // that does not. "Horse" on this label is the passing half; "GLASS" on the bare widget is the
    // failing one, as no pattern matches it.
    QLabel shown(QStringLiteral("Horse"));
    shown.setObjectName(QStringLiteral("Horse"));
    QWidget bare;
    bare.setObjectName(QStringLiteral("GLASS"));
    struct Case {
      const char* name;
      const QWidget* widget;
      bool identifier;
    };
    // Digits count against a name only between letters: "f9label" is caught, while "F9", "2yo" and
    // "Figure view 0" pass.
    const Case cases[] = {
        {"Horse name", &bare, false},      {"F9", &bare, false},
        {"Save List", &bare, false},       {"2yo", &bare, false},
        {"Horse", &shown, false},          {"Figure view 0", &bare, false},
        {"NameEdit", &bare, true},         {"TMainForm", &bare, true},
        {"TNoSuchTRAINER", &bare, true},   {"TSplash", &bare, true},
        {"HorseHistoryMenu", &bare, true}, {"f9label", &bare, true},
        {"Date_List", &bare, true},        {"GLASS", &bare, true},
    };
    for (const Case& c : cases)
      QVERIFY2(testing::NamedLikeAnIdentifier(c.name, *c.widget) == c.identifier, c.name);
  }

  void TheMainWindowIsHeardByItsCaptionAndEveryControlByWords() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    const QStringList faults = AccessibleNameFaults(gui.Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The design names stay the objects' names.
    for (const char* name : {"NameEdit", "GLASS", "ORIENT", "AlternateView", "HardCopyLabel",
                             "WebLinkLabel", "ChartLabel", "TrainerLabel", "JockeyLabel", "f9label",
                             "f10label", "f11label", "f12label"})
      QVERIFY2(gui.Window().findChild<QWidget*>(name) != nullptr, name);
    QCOMPARE(gui.Window().findChild<QWidget*>("NameEdit")->accessibleName(),
             QStringLiteral("Horse name"));
    QCOMPARE(gui.Window().Glass()->accessibleName(), QStringLiteral("Report screen"));
    // The figure view digit is heard with what it is, and follows the view.
    QWidget* view = gui.Window().findChild<QWidget*>("AlternateView");
    QCOMPARE(view->accessibleName(), QStringLiteral("Figure view 0"));
    // The name is read again after the click, so one set only at start-up would still say 0 and
    // fail.
    QTest::mouseClick(view, Qt::LeftButton);
    gui.Settle();
    QCOMPARE(view->accessibleName(), QStringLiteral("Figure view 1"));
  }

  // Each window opened as a person opens it, walked while it is shown.
  void EveryListWindowIsHeardByItsCaptionAndEveryControlByWords() {
    GuiFixture gui;
    // This opener does nothing with what it is handed and never calls back with a failure.
    gui.Desk().SetOpener([](const std::string&, const std::function<void(OpenFailure)>&) {});
    for (const char* name : {"a.pdf", "b.pdf"})
      std::ofstream(ResourcesFolder(gui.Profile()) + "/" + name) << "%PDF-1.4\n";
    gui.Type("RUNNER");  // a horse in the history
    gui.Press(Qt::Key_Return);
    gui.Settle();
    struct Case {
      const char* window;
      std::function<void()> open;
    };
    // Builds a key press to be made later. The key is captured by value because the inner lambda
    // outlives this call's parameter.
    const auto key = [&gui](Qt::Key k) { return [&gui, k] { gui.Press(k); }; };
    const Case cases[] = {
        {"THorseHistoryForm", key(Qt::Key_Return)},  // Enter in the empty entry
        {"TNoSuchHORSE",
         [&gui] {
           gui.Type("ZZZ");
           gui.Press(Qt::Key_Return);
         }},
        {"TNoSuchTRAINER", key(Qt::Key_F11)},
        {"TNoSuchJockey", key(Qt::Key_F12)},
        {"TPDFbooks", key(Qt::Key_F10)},
        {"TWebLinkForm", key(Qt::Key_F9)},
        {"TChartBrowser", key(Qt::Key_F5)},
    };
    for (const Case& c : cases) {
      QString seen;
      QStringList faults;
      // Armed before the window opens: AnswerModal polls on a timer until a modal window is
      // active, then walks and closes it.
      AnswerModal([&](QWidget& dialog) {
        seen = dialog.objectName();
        faults = AccessibleNameFaults(dialog);
        dialog.close();
      });
      c.open();
      gui.Settle();
      // A key that opens no modal window leaves `seen` empty, so the case fails here and not on an
      // empty fault list.
      QCOMPARE(seen, QString(c.window));
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
  }

  void TheCombinationBrowserIsHeardByItsCaptionAndEveryControlByWords() {
    GuiFixture gui;
    QString seen, caption;
    QStringList faults;
    // One answer inside the other: the browser's is armed while the pick list is still up, before
    // Enter is pressed in it.
    AnswerModal([&](QWidget& pick_list) {
      AnswerModal([&](QWidget& browser) {
        seen = browser.objectName();
        caption = browser.windowTitle();
        faults = AccessibleNameFaults(browser);
        // The angle table it opens beside it.
        QTest::mouseClick(browser.findChild<QPushButton*>("AnglesButton"), Qt::LeftButton);
        // A missing table is added to the faults because a QVERIFY2 here would return from the
        // lambda only, not from the test.
        auto* angles = browser.findChild<QDialog*>("TAngleTable");
        if (angles == nullptr || !angles->isVisible())
          faults.append("the Angles button showed no table");
        else
          faults += AccessibleNameFaults(*angles);
        browser.close();
      });
      PressInList(pick_list, Qt::Key_Return);
    });
    gui.Press(Qt::Key_F11);
    gui.Settle();
    QCOMPARE(seen, QStringLiteral("TNoSuchCOMBO"));
    QVERIFY2(caption.startsWith("Trainer ="), qPrintable(caption));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  void TheHelpAndSplashWindowsAreHeardByTheirCaptions() {
    GuiFixture gui;
    QWidget* viewport = gui.Window().Glass()->viewport();
    // The button is held down during the walk. CheckControls skips widgets that are not visible,
    // so a help window hidden by then would have its controls passed over.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QStringList faults = AccessibleNameFaults(*gui.Desk().Help());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    gui::SplashWindow splash;
    // Shown before the walk for the same reason.
    splash.ShowNow();
    faults = AccessibleNameFaults(splash);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(splash.objectName(), QStringLiteral("TSplash"));
  }

  // A reader gets what the screen shows, each report as it is added.
  void TheReportScreenReadsAloudPageByPage() {
    GuiFixture gui;
    QWidget& glass = *gui.Window().Glass();
    QCOMPARE(ReadAloud(glass).split('\n'), gui.GlassLines());  // the start-up notice
    for (const char* horse : {"RUNNER", "UNRACED"}) {
      gui.Type(horse);
      gui.Press(Qt::Key_Return);
      gui.Settle();
      const QStringList read = ReadAloud(glass).split('\n');
      QCOMPARE(read, gui.GlassLines());
      // The newest page is the last 24 lines: with 72 lines read, mid(48) must equal rows 1 to 24
      // of the session's page.
      QCOMPARE(read.mid(read.size() - 24), gui.PageRows());
    }
  }
};

}  // namespace quorrel

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(quorrel::AccessibilityTest)
#include "accessibility_test.moc"

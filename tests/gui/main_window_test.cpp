#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <tuple>

#include "gui/block_caret_style.h"
#include "gui/clickable_label.h"
#include "gui/name_entry.h"
#include "gui/report_screen.h"
#include "gui/small_windows.h"
#include "gui_fixture.h"
#include "platform/io_error.h"
#include "platform/profile_path.h"
#include "reports/code_page_437.h"

namespace quorrel {
namespace {

using testing::AnswerModal;
using testing::GuiFixture;
using testing::PressInList;
using testing::ReadText;
using testing::ShownHorse;

// Presses F2 and reads the message box the print ends with.
QString MessageAfterPrint(GuiFixture& gui) {
  QString message;
  AnswerModal([&message](QWidget& box) {
    message = static_cast<QMessageBox&>(box).text();
    box.close();
  });
  gui.Press(Qt::Key_F2);
  gui.Settle();
  return message;
}

// Whether pdftotext finds `text` in the PDF file `path`.
bool PdfShows(const std::string& path, const QString& text) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {QString::fromStdString(path), "-"});
  return pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0 &&
         QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(text);
}

// Profile folders with a letter beyond ASCII: in UTF-8, and in Latin-1,
// which is no UTF-8 text.
const std::string kProfileNames[] = {GuiFixture::kProfileName, "prof-\xe9"};

// The PDF files in a folder, by the bytes of their names.
std::vector<std::string> PdfsIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".pdf" && entry.file_size() > 0)
      names.push_back(entry.path().filename().string());
  return names;
}
std::string NewestPdfIn(const std::string& folder) {
  std::string newest;
  std::filesystem::file_time_type when{};
  for (const std::string& name : PdfsIn(folder))
    if (const auto time = std::filesystem::last_write_time(folder + "/" + name);
        newest.empty() || time > when)
      newest = name, when = time;
  return newest;
}

// Beside the profile folder there is only the desktop folder: nothing went
// into a folder of another name.
bool OnlyTheProfileIsThere(const GuiFixture& gui) {
  const std::filesystem::path profile(gui.Profile());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(profile.parent_path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"Desktop", profile.filename().string()};
  if (names == expected) return true;
  for (const std::string& name : names) qWarning("beside the profile: %s", name.c_str());
  return false;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::InstallBlockCaret(); }

  // This screen, 1280 by 1024, holds the chart browser at its design only.
  void AScreenTooSmallForALargerStepKeepsTheDesignAndTheChoice() {
    GuiFixture gui([](const std::string& desktop) {
      const std::filesystem::path home = std::filesystem::path(desktop).parent_path() /
                                         "pro file \xC3\xA9" / "Brindlewick" / "Quorrel";
      std::filesystem::create_directories(home);
      std::ofstream(home / "Quorrel32.ini") << "[Windows]\nScale=200\n";
    });
    QCOMPARE(gui.Window().size(), QSize(970, 557));
    QTest::keyClick(gui.Window().Entry(), Qt::Key_Plus, Qt::ControlModifier);
    gui.Settle();
    QCOMPARE(gui.Window().size(), QSize(970, 557));
    QVERIFY(ReadText(AnalysisSettingsFile(gui.Profile())).find("Scale=200") != std::string::npos);
  }

  void StartsWithTheNoticeAndAnEmptyEntry() {
    GuiFixture gui;
    const QStringList lines = gui.GlassLines();
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines.at(2), QString(8, ' ') + "╔" + QString(60, QChar(u'═')) + "╗" + QString(9, ' '));
    QCOMPARE(lines.at(22),
             QString(20, ' ') + "updated through :  Sat 25-Aug-2018" + QString(25, ' '));
    QCOMPARE(gui.Window().Entry()->text(), QString());
    QVERIFY(gui.Window().Entry()->hasFocus());
    QCOMPARE(gui.Window().windowTitle(), QStringLiteral("/opt/Quorrel Programs/Quorrel32"));
    QCOMPARE(gui.Window().size(), QSize(970, 557));
    // The desktop entry of the program was placed; the launcher's is gone.
    QVERIFY(ReadText(gui.Desktop() + "/Verrimoor QUORREL-32.desktop")
                .find("Exec=\"/opt/Quorrel Programs/Quorrel32\"") != std::string::npos);
  }

  void ALauncherEntryThatCannotBeDeletedLeavesTheRestOfTheStart() {
    QStringList errors;
    AnswerModal([&errors](QWidget& box) {
      errors.append(static_cast<QMessageBox&>(box).text());
      box.close();
    });
    GuiFixture gui([](const std::string& desktop) {
      // A folder in the entry's place cannot be removed as a file.
      std::filesystem::create_directories(desktop + "/Verrimoor QUORREL-16.desktop/inside");
    });
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("Verrimoor QUORREL-16.desktop"), qPrintable(errors.first()));
    QCOMPARE(gui.GlassLines().size(), 24);  // the notice was still written
    QVERIFY(std::filesystem::exists(gui.Desktop() + "/Verrimoor QUORREL-32.desktop"));
  }

  void TheLaunchersEntryIsDeletedOnA64BitSystem() {
    GuiFixture gui([](const std::string& desktop) {
      std::ofstream(desktop + "/Verrimoor QUORREL-16.desktop") << "[Desktop Entry]\n";
    });
    QVERIFY(!std::filesystem::exists(gui.Desktop() + "/Verrimoor QUORREL-16.desktop"));
  }

  void ATypedNameAndEnterShowTheReport() {
    GuiFixture gui;
    gui.Type("runner");
    QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("RUNNER"));
    gui.Press(Qt::Key_Return);
    QCOMPARE(gui.GlassLines().size(), 48);  // added below the notice
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));
    QCOMPARE(gui.Window().Entry()->text(), QString());
    const QPalette palette = gui.Window().Glass()->palette();
    QCOMPARE(palette.color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(palette.color(QPalette::Text), QColor(0, 255, 255));
  }

  void DownShowsAChartInItsColours() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    gui.Press(Qt::Key_Down);
    QCOMPARE(gui.GlassLines().size(), 24);  // a chart clears the screen first
    QCOMPARE(gui.ShownPage(), gui.PageRows());
    const QPalette palette = gui.Window().Glass()->palette();
    QCOMPARE(palette.color(QPalette::Base), QColor(0x30, 0x30, 0x30));
    QCOMPARE(palette.color(QPalette::Text), QColor(255, 255, 0));
    // Up from the most recent race returns to the horse report.
    gui.Press(Qt::Key_Up);
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));
  }

  void TheEntryShowsOnlyTheCharactersTheFilterKeeps() {
    GuiFixture gui;
    gui.Type("ab1!c-.' @#");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(gui.Window().Entry(), &accented);
    QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("ABC-.' @"));
    gui.Press(Qt::Key_Backspace);
    QCOMPARE(gui.Window().Entry()->text(), QStringLiteral("ABC-.' "));
    QCOMPARE(QString::fromStdString(gui.Session().NameText()), QStringLiteral("ABC-.' "));
    gui.Type(QString(30, 'x'));
    QCOMPARE(gui.Window().Entry()->text().size(), 24);
  }

  // A whole name of 24 of the widest characters stands in the entry with
  // the caret after it, its first character in sight.
  void ALongNameFitsTheEntry() {
    GuiFixture gui;
    gui.Type(QString(24, 'W'));
    gui::NameEntry* entry = gui.Window().Entry();
    QCOMPARE(entry->text(), QString(24, 'W'));
    const int text_width = QFontMetrics(entry->font()).horizontalAdvance(entry->text());
    // The caret's rectangle begins 5 pixels before the caret's place.
    const int caret = entry->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 5;
    QVERIFY2(caret >= text_width, qPrintable(QString::number(caret)));  // not scrolled
    QVERIFY(caret + 6 <= entry->width());      // the block caret after the name
    QVERIFY(entry->font().pixelSize() >= 24);  // as large as fits
  }

  void EnterOnAnEmptyEntryOffersTheHistory() {
    GuiFixture gui;
    gui.Type("UNRACED");
    gui.Press(Qt::Key_Return);
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    QString caption;
    AnswerModal([&caption](QWidget& dialog) {
      caption = dialog.windowTitle();
      PressInList(dialog, Qt::Key_Down);
      PressInList(dialog, Qt::Key_Return);
    });
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(caption, QStringLiteral("Horse History"));
    QCOMPARE(ShownHorse(gui), QStringLiteral("UNRACED"));
  }

  void ANameNotFoundOffersItsNeighboursAndAClickChooses() {
    GuiFixture gui;
    QString caption;
    AnswerModal([&caption](QWidget& dialog) {
      caption = dialog.windowTitle();
      QAbstractItemView* list = testing::ListOf(dialog);
      const QModelIndexList found = list->model()->match(
          list->model()->index(0, 0), Qt::DisplayRole, "RUNNER", 1, Qt::MatchStartsWith);
      QVERIFY(!found.isEmpty());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(found.first()).center());
    });
    gui.Type("RUNNEX");
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(caption, QStringLiteral("NoSuchHORSE"));
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));
  }

  void EscapeSavesTheHistoryAndCloses() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    gui.Press(Qt::Key_Escape);
    QTRY_VERIFY(!gui.Window().isVisible());
    const std::string saved = ReadText(ResourcesFolder(gui.Profile()) + "/History.Lst");
    QCOMPARE(QString::fromStdString(saved.substr(0, 8)), QStringLiteral("RUNNER\r\n"));
  }

  // Keys typed in quick succession: the second opens a message box before
  // what the first asked for can run, and that waits for the box to close.
  static void TypeAtOnce(GuiFixture& gui, std::initializer_list<std::pair<Qt::Key, QString>> keys) {
    for (const auto& [key, text] : keys)
      QApplication::postEvent(gui.Window().Entry(),
                              new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  }

  void TheDelayedCloseWaitsForTheOpenModalWindow() {
    GuiFixture gui;
    bool answered = false, open_meanwhile = false;
    AnswerModal([&](QWidget& box) {
      // The run of the close comes and finds the command of the box running.
      QCoreApplication::processEvents();
      open_meanwhile = gui.Window().isVisible() &&
                       gui.Session().Pending().Waiting() ==
                           std::vector<PendingAction>{PendingAction::kCloseMainWindow};
      answered = true;
      box.close();
    });
    TypeAtOnce(gui, {{Qt::Key_Escape, QStringLiteral("\x1b")}, {Qt::Key_Home, {}}});
    QTRY_VERIFY(answered);
    QVERIFY(open_meanwhile);
    QTRY_VERIFY(!gui.Window().isVisible());
    QVERIFY(std::filesystem::exists(ResourcesFolder(gui.Profile()) + "/History.Lst"));
  }

  void APostedEnterWaitsForTheOpenModalWindow() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    QCOMPARE(gui.GlassLines().size(), 48);
    int lines_meanwhile = 0;
    AnswerModal([&](QWidget& box) {
      QCoreApplication::processEvents();  // the run of the Enter, which must wait
      if (gui.Session().Pending().Waiting() ==
          std::vector<PendingAction>{PendingAction::kSimulatedEnter})
        lines_meanwhile = static_cast<int>(gui.GlassLines().size());
      box.close();
    });
    // Right steps to RUNNER in the history and posts its Enter.
    TypeAtOnce(gui, {{Qt::Key_Right, {}}, {Qt::Key_Home, {}}});
    QTRY_COMPARE(lines_meanwhile, 48);          // no new page while the box was open
    QTRY_COMPARE(gui.GlassLines().size(), 72);  // then the Enter drew RUNNER's page
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));
  }

  // A history that cannot be saved: the error names the folder that could
  // not be made, then the question. Enter keeps the window open (the
  // default); on the next close a click on Close closes it.
  void AFailedHistorySaveAsksWhetherToCloseWithoutIt() {
    GuiFixture gui;
    const std::string resources = ResourcesFolder(gui.Profile());
    std::filesystem::remove_all(resources);
    std::ofstream(resources) << "a file in the folder's place";
    QString error, question, default_button;
    QStringList buttons;
    // Answers the error box with Enter, then the question with `answer`.
    const auto answer_both = [&](std::function<void(QMessageBox&)> answer) {
      error.clear();
      AnswerModal([&, answer](QWidget& box) {
        error = static_cast<QMessageBox&>(box).text();
        QTest::keyClick(&box, Qt::Key_Return);
        AnswerModal([&, answer](QWidget& asked) {
          auto& message = static_cast<QMessageBox&>(asked);
          question = message.text();
          buttons.clear();
          for (QAbstractButton* button : message.buttons()) buttons.append(button->text());
          buttons.sort();
          default_button = message.defaultButton()->text();
          answer(message);
        });
      });
    };
    answer_both([](QMessageBox& asked) { QTest::keyClick(&asked, Qt::Key_Return); });
    gui.Press(Qt::Key_Escape);
    gui.Settle();
    QCOMPARE(
        error,
        QString::fromStdString(
            "The history list was not saved: " +
            std::string(IoError(ENOTDIR, "the folder could not be made: Not a directory", resources)
                            .what())));
    QCOMPARE(question, QString::fromUtf8(MainSession::kCloseWithoutHistoryQuestion));
    QCOMPARE(buttons, (QStringList{"Close", "Keep open"}));
    QCOMPARE(default_button, QStringLiteral("Keep open"));
    QVERIFY(gui.Window().isVisible());
    gui.Type("RUNNER");  // the window goes on
    gui.Press(Qt::Key_Return);
    gui.Settle();
    QCOMPARE(ShownHorse(gui), QStringLiteral("RUNNER"));

    answer_both([](QMessageBox& asked) {
      for (QAbstractButton* button : asked.buttons())
        if (button->text() == QStringLiteral("Close")) QTest::mouseClick(button, Qt::LeftButton);
    });
    gui.Press(Qt::Key_Escape);
    QTRY_VERIFY(!gui.Window().isVisible());
    QVERIFY(!error.isEmpty());
  }

  void TheHelpWindowShowsTheKeysWhileTheButtonIsHeld() {
    GuiFixture gui;
    gui.Type("RUNNER");
    gui.Press(Qt::Key_Return);
    const QStringList page = gui.GlassLines();
    QWidget* viewport = gui.Window().Glass()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QWidget* help = gui.Desk().Help();
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("HELP"));
    const QString keys = help->findChild<QLabel*>("TESTLABEL")->text();
    for (const char* key : {"Enter", "Down, Up", "Left, Right", "F2", "F5", "F9", "F12", "Escape"})
      QVERIFY2(keys.contains(key), key);
    // The whole text is in the window.
    const QLabel* label = help->findChild<QLabel*>("TESTLABEL");
    QVERIFY(help->rect().contains(label->geometry()));
    QVERIFY(label->width() >= label->sizeHint().width());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!help->isVisible());
    // The page stays as it was.
    gui.Settle();
    QCOMPARE(gui.GlassLines(), page);
  }

  void TheLabelsCallTheirHandlers() {
    GuiFixture gui;
    auto* view = gui.Window().findChild<gui::ClickableLabel*>("AlternateView");
    QVERIFY(view != nullptr);
    const QStringList captions = {"1", "2", "3", "0"};
    for (const QString& caption : captions) {
      QTest::mouseClick(view, Qt::LeftButton);
      QCOMPARE(view->text(), caption);
    }
    // ORIENT changes the layout flag; the next showing lays out compactly.
    QTest::mouseClick(gui.Window().findChild<gui::ClickableLabel*>("ORIENT"), Qt::LeftButton);
    gui.Window().hide();
    gui.Window().show();
    QCOMPARE(gui.Window().size(), QSize(804, 602));
    QCOMPARE(gui.Window().Glass()->size(), QSize(806, 456));
    QCOMPARE(gui.Window().findChild<QWidget*>("JockeyLabel")->pos(), QPoint(612, 525));
    QCOMPARE(gui.Window().findChild<QWidget*>("f12label")->pos(), QPoint(612, 570));
  }

  // The printer setup only chooses the printer: its button says OK, and a
  // printer that prints to a file offers a file in the printouts folder
  // named after the page.
  void F1OpensThePrinterSetup() {
    GuiFixture gui;
    QString caption, name, file;
    QStringList buttons;
    AnswerModal([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      name = dialog.objectName();
      for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty()) buttons.append(button->text());
      if (auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file = line->text();
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    gui.Press(Qt::Key_F1);
    gui.Settle();
    QCOMPARE(caption, QStringLiteral("Printer Setup"));
    QCOMPARE(name, QStringLiteral("PrinterSetupDialog1"));
    QVERIFY2(buttons.contains("OK"), qPrintable(buttons.join(", ")));
    QVERIFY2(buttons.filter("Print", Qt::CaseInsensitive).isEmpty(),
             qPrintable(buttons.join(", ")));
    const QString printouts = QString::fromStdString(HomeFolder(gui.Profile()) + "/Printouts/");
    QVERIFY2(file.startsWith(printouts + "Quorrel ") && file.endsWith(".pdf"), qPrintable(file));
    QVERIFY(std::filesystem::is_directory(printouts.toStdString()));
    QVERIFY(gui.Window().isVisible());
  }

  // The dialog's own choice "Print to File (PDF)" with the file it offers,
  // taken with its OK button: each page goes into a file of its own in the
  // printouts folder, named after it, and says which. The folder is the
  // profile's own, byte for byte, in a profile whose name is not UTF-8 too.
  void APrintToFileChosenWithF1SaysWhereEachPageWent() {
    for (const std::string& profile : kProfileNames) {
      GuiFixture gui({}, testing::RunnerDatabase(), profile);
      QString offered;
      AnswerModal([&offered](QWidget& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (printers == nullptr || file == nullptr || buttons == nullptr)
          return static_cast<QDialog&>(dialog).reject();
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF"), Qt::MatchContains));
        offered = file->text();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      });
      gui.Press(Qt::Key_F1);
      gui.Settle();
      const std::string printouts = HomeFolder(gui.Profile()) + "/Printouts/";
      // A folder whose path is not UTF-8 is offered by a name that reaches it.
      QVERIFY2(offered.startsWith(QFile::decodeName(printouts.c_str()) + "Quorrel ") ||
                   (profile != GuiFixture::kProfileName &&
                    offered.contains("/Brindlewick/Quorrel/Printouts/Quorrel ")),
               qPrintable(offered));
      const std::tuple<QString, std::string, QString> pages[] = {
          {"", "Quorrel ", "IMPORTANT SYMBOL ADJUSTMENT"}, {"RUNNER", "RUNNER ", "RUNNER"}};
      for (const auto& [horse, file, shown] : pages) {
        if (!horse.isEmpty()) {
          gui.Type(horse);
          gui.Press(Qt::Key_Return);
          gui.Settle();
        }
        const QString message = MessageAfterPrint(gui);
        const QString path = message.section('\n', 1);
        QVERIFY2(
            path.startsWith(QFile::decodeName((printouts + file).c_str())) && path.endsWith(".pdf"),
            qPrintable(message));
        QVERIFY2(NewestPdfIn(printouts).starts_with(file), qPrintable(message));
        if (profile == GuiFixture::kProfileName)
          QVERIFY2(PdfShows(printouts + NewestPdfIn(printouts), shown), qPrintable(message));
      }
      QCOMPARE(PdfsIn(printouts).size(), 2u);
      QVERIFY(OnlyTheProfileIsThere(gui));
    }
  }

  void F2WithoutAPrinterPrintsToAPdfFile() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    for (const std::string& profile : kProfileNames) {
      GuiFixture gui({}, testing::RunnerDatabase(), profile);
      const QString message = MessageAfterPrint(gui);
      const std::string folder = HomeFolder(gui.Profile()) + "/Printouts";
      QVERIFY2(message.contains(QFile::decodeName(folder.c_str())), qPrintable(message));
      QCOMPARE(PdfsIn(folder).size(), 1u);
      QVERIFY(OnlyTheProfileIsThere(gui));
      auto* print = gui.Window().findChild<gui::ClickableLabel*>("HardCopyLabel");
      QCOMPARE(print->palette().color(QPalette::Window), QColor(192, 220, 192));
    }
  }

  // Each F2 puts the page into a PDF file of its own, passing by a link
  // planted under the name it would take, and says which file.
  void F2WithoutAPrinterPrintsToAPdfFileOfItsOwn() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    GuiFixture gui;
    const std::string folder = HomeFolder(gui.Profile()) + "/Printouts";
    const std::string victim = gui.Desktop() + "/victim.txt";
    std::filesystem::create_directories(folder);
    { std::ofstream(victim) << "KEEP"; }
    const std::string page = folder + "/Quorrel 2026-12-21 13-05-09";
    std::filesystem::create_symlink(victim, page + ".pdf");
    for (const char* copy : {" (2)", " (3)"}) {
      const QString message = MessageAfterPrint(gui);
      const std::string path = page + copy + ".pdf";
      QCOMPARE(message, "There is no printer: the page was printed to the file\n" +
                            QString::fromStdString(path));
      QVERIFY2(PdfShows(path, "IMPORTANT SYMBOL ADJUSTMENT"), path.c_str());
    }
    QCOMPARE(ReadText(victim), std::string("KEEP"));
    QVERIFY(std::filesystem::is_symlink(page + ".pdf"));
    auto* print = gui.Window().findChild<gui::ClickableLabel*>("HardCopyLabel");
    QCOMPARE(print->palette().color(QPalette::Window), QColor(192, 220, 192));
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::MainWindowTest)
#include "main_window_test.moc"

// The paths that cross into Qt: what Qt is given reaches the file the bytes
// name, and what it hands back is those bytes again.
#include "gui/qt_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "gui_fixture.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using gui::QtOpenablePath;
using testing::TempFolder;

}  // namespace

class QtPathTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt writes the file through the name it is given, in the folder below
  // one whose name is not UTF-8 too, where the folders below need not be
  // there yet; a dialog's answer in that folder comes back as bytes.
  void QtWritesTheFileTheBytesName() {
    TempFolder folder;
    const std::string utf8 = folder.Path() + "caf\xc3\xa9";
    const std::string latin1 = folder.Path() + "prof-\xe9";
    for (const std::string& top : {utf8, latin1}) {
      std::filesystem::create_directory(top);
      const std::string path = top + "/Printouts/page.pdf";
      const QtOpenablePath name(path);
      QVERIFY2(name.Problem().empty(), name.Problem().c_str());
      QVERIFY(top == utf8 ? name.Name() == QFile::decodeName(path.c_str())
                          : name.Name().startsWith("/proc/self/fd/"));
      QVERIFY(QDir().mkpath(QFileInfo(name.Name()).absolutePath()));
      QFile file(name.Name());
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write("%PDF"), 4);
      file.close();
      QCOMPARE(testing::ReadText(path), std::string("%PDF"));
      // A dialog offered the name hands back another file beside it.
      const QString other = QFileInfo(name.Name()).absolutePath() + "/mine.pdf";
      QCOMPARE(name.CorePathOf(other), top + "/Printouts/mine.pdf");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"caf\xc3\xa9", "prof-\xe9"}));
  }

  // Without a name that reaches it, the path is not given to Qt at all.
  void APathWithoutSuchANameSaysWhy() {
    TempFolder folder;
    struct Case {
      std::string path;
      std::string problem;
    };
    const Case cases[] = {
        {folder.Path() + "page-\xe9.pdf", folder.Path() + "page-\xe9.pdf: its file name is not "
                                                          "UTF-8 text, and only such a name can "
                                                          "be given to Qt"},
        {folder.Path() + "gone-\xe9/page.pdf",
         folder.Path() + "gone-\xe9: No such file or directory (error 2)"},
    };
    for (const Case& c : cases) {
      const QtOpenablePath name(c.path);
      QVERIFY(name.Name().isEmpty());
      QCOMPARE(name.Problem(), c.problem);
    }
  }

  // A dialog that shows the offered path as text hands back its U+FFFD: the
  // offered folders' own bytes take its place.
  void AnAnswerInAnOfferedFolderAsShownIsItsBytes() {
    const std::string offered = "/home/prof-\xe9/Lists/trainer.csv";
    const QString shown = QFile::decodeName("/home/prof-\xe9/Lists");
    const std::pair<QString, std::string> cases[] = {
        {shown + "/trainer.csv", offered},
        {shown + "/other.csv", "/home/prof-\xe9/Lists/other.csv"},
        {shown + "/sub/other.csv", "/home/prof-\xe9/Lists/sub/other.csv"},
        {"/tmp/elsewhere.csv", "/tmp/elsewhere.csv"},
        {shown + "x/other.csv", "/home/prof-\xe9/Listsx/other.csv"},  // a folder above
    };
    for (const auto& [chosen, bytes] : cases) QCOMPARE(gui::CorePathFrom(chosen, offered), bytes);
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::QtPathTest)
#include "qt_path_test.moc"

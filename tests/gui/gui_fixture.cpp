#include "gui_fixture.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "gui/name_entry.h"
#include "gui/report_screen.h"
#include "platform/profile_path.h"
#include "reports/code_page_437.h"

namespace quorrel::testing {

GuiFixture::GuiFixture(const std::function<void(const std::string& desktop)>& prepare,
                       const DatabaseWriter& database, std::string profile)
    : profile_(std::move(profile)) {
  database.Write(DataFolder(Profile()));
  std::filesystem::create_directories(Desktop());
  if (prepare) prepare(Desktop());
  desk_ = std::make_unique<gui::QtDesk>();
  session_ = std::make_unique<MainSession>(
      SessionSetup{.data_folder = DataFolder(Profile()),
                   .resources_folder = ResourcesFolder(Profile()),
                   .printouts_folder = HomeFolder(Profile()) + "/Printouts",
                   .today = kToday,
                   .running_on_64bit = true,
                   .local_time = [] { return kGuiPrintTime; }},
      *desk_);
  gui::WindowSettings settings{"/opt/Quorrel Programs/Quorrel32", Desktop(),
                               AnalysisSettingsFile(Profile())};
  window_ = std::make_unique<gui::MainWindow>(*session_, *desk_, settings);
  window_->show();
  // Until the window system makes it active nothing in it has the keyboard;
  // a test that finds it inactive fails on what it checks.
  (void)QTest::qWaitForWindowActive(window_.get());
  Settle();
}

GuiFixture::~GuiFixture() {
  window_.reset();
  session_.reset();
  desk_.reset();
}

QStringList GuiFixture::GlassLines() const {
  return window_->Glass()->toPlainText().split(QLatin1Char('\n'));
}

QStringList GuiFixture::ShownPage() const {
  const QStringList lines = GlassLines();
  return lines.mid(lines.size() - 24);
}

QStringList GuiFixture::PageRows() const {
  QStringList rows;
  for (int r = 1; r <= 24; ++r)
    rows.append(QString::fromStdString(Cp437ToUtf8(session_->Page().Row(r))));
  return rows;
}

void GuiFixture::Type(const QString& text) { QTest::keyClicks(window_->Entry(), text); }

void GuiFixture::Press(Qt::Key key) {
  QTest::keyClick(window_->Entry(), key);
  Settle();
}

void GuiFixture::Settle() {
  const auto idle = [this] {
    const std::optional<SessionClock::time_point> due = session_->Pending().NextDue();
    return !session_->Busy() && (!due || *due > SessionClock::now());
  };
  // At least one round of the loop, for what was posted without a pending
  // action (a redraw, a window shown).
  QCoreApplication::processEvents();
  QVERIFY2(QTest::qWaitFor(idle, 5000), "the session did not settle");
}

QString ShownHorse(const GuiFixture& gui) {
  const QString header = gui.ShownPage().at(2);
  const qsizetype start = header.indexOf(QRegularExpression("[+^]")) + 1;
  return header.mid(start, 20).trimmed();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// A window is shown before the window system makes it active; until then no
// widget in it has the keyboard as a person would see it. A window that is
// never made active is answered after about two seconds all the same.
void AnswerModalOnceActive(std::function<void(QWidget&)> answer, int tries_left) {
  QTimer::singleShot(10, [answer = std::move(answer), tries_left]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && (modal->isActiveWindow() || tries_left == 0)) {
      answer(*modal);
    } else {
      AnswerModalOnceActive(std::move(answer), modal != nullptr ? tries_left - 1 : tries_left);
    }
  });
}

}  // namespace

void AnswerModal(std::function<void(QWidget&)> answer) {
  AnswerModalOnceActive(std::move(answer), 200);
}

QAbstractItemView* ListOf(QWidget& dialog) {
  if (auto* focused = qobject_cast<QAbstractItemView*>(dialog.focusWidget())) return focused;
  return dialog.findChild<QAbstractItemView*>();
}

QStringList RowsOf(const QAbstractItemView& list) {
  QStringList rows;
  for (int row = 0; row < list.model()->rowCount(); ++row) rows.append(RowText(list, row));
  return rows;
}

QString RowText(const QAbstractItemView& list, int row) {
  return list.model()->index(row, 0).data(Qt::DisplayRole).toString();
}

int CurrentRow(const QAbstractItemView& list) { return list.currentIndex().row(); }

void PressInList(QWidget& dialog, Qt::Key key) {
  QAbstractItemView* list = ListOf(dialog);
  QTest::keyClick(list != nullptr ? static_cast<QWidget*>(list) : &dialog, key);
}

void TypeInList(QWidget& dialog, const QString& text) {
  QAbstractItemView* list = ListOf(dialog);
  QTest::keyClicks(list != nullptr ? static_cast<QWidget*>(list) : &dialog, text);
}

}  // namespace quorrel::testing

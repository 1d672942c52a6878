#include "gui/list_view.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "gui/list_layout.h"
#include "session/list_control.h"

namespace quorrel {
namespace {

using gui::ListDesign;

// Rows of every length up to well past the box, in code page 437 as the
// session keeps them: a few with letters beyond ASCII and box drawing, one
// empty, the rest of the printable characters.
std::vector<std::string> MadeUpRows(int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    std::string row = std::to_string(2 + i % 5) + (i % 2 == 0 ? "+ " : "^ ") + "HORSE'S ";
    for (int c = 0; c < (i * 7) % 71; ++c) row.push_back(static_cast<char>(33 + (i + c * 5) % 94));
    if (i % 9 == 4) row += "\x82t\x82 \x84 \xC4\xC4\xB3 \xAB";  // "été ä ──│ ½"
    if (i % 13 == 6) row.clear();
    rows.push_back(row);
  }
  return rows;
}

// A window with one of our lists beside a stock QListView set up as ours,
// on the same model and selection, each grabbed while it has the focus.
class SideBySide {
 public:
  // A list that `selects` nothing takes no focus either, as the chart
  // browser's side lists.
  SideBySide(const ListDesign& design, bool selects) {
    window_.resize(2 * design.box.width + 20, design.box.height + 10);
    ours_ = new gui::ListView(design, &window_);
    ours_->move(0, 0);
    if (!selects) {
      ours_->setFocusPolicy(Qt::NoFocus);
      ours_->setSelectionMode(QAbstractItemView::NoSelection);
    }
    stock_ = new QListView(&window_);
    stock_->setGeometry(design.box.width + 10, 0, design.box.width, design.box.height);
    stock_->setFocusPolicy(ours_->focusPolicy());
    stock_->setSelectionMode(ours_->selectionMode());
    window_.show();
    window_.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_));
  }

  // Draws `list` in ours and sets the stock view up alike.
  void Draw(const ListControl& list) {
    ours_->Draw(list);
    stock_->setModel(ours_->model());
    stock_->setSelectionModel(ours_->selectionModel());
    stock_->setFont(ours_->font());
    stock_->setPalette(ours_->palette());
    stock_->setFrameStyle(ours_->frameStyle());
    stock_->setLineWidth(ours_->lineWidth());
    stock_->setUniformItemSizes(true);
    stock_->setSpacing(0);
    stock_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    stock_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stock_->setTextElideMode(Qt::ElideNone);
    stock_->setAutoScroll(false);
    stock_->doItemsLayout();
    QApplication::processEvents();
    stock_->verticalScrollBar()->setValue(ours_->verticalScrollBar()->value());
    QApplication::processEvents();
  }

  // What each view shows, with the focus where it takes it.
  QImage GrabOurs() { return Grab(*ours_); }
  QImage GrabStock() { return Grab(*stock_); }

 private:
  static QImage Grab(QListView& view) {
    if (view.focusPolicy() != Qt::NoFocus) view.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return view.grab().toImage();
  }

  QWidget window_;
  gui::ListView* ours_;
  QListView* stock_;
};

// Empty when the images are alike, else how many pixels differ and where the first is.
QString Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("the sizes differ");
  int count = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
  if (count == 0) return {};
  return QStringLiteral("%1 pixels differ, the first at %2, %3")
      .arg(count)
      .arg(first.x())
      .arg(first.y());
}

struct Case {
  const char* what;
  const ListDesign* design;
  int rows;      // in the list
  int selected;  // -1 for none
  int top_row;
  bool selects;  // a list that takes no focus and selects nothing otherwise
};

}  // namespace

class ListViewTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryListDrawsWhatAStockListViewDraws() {
    const std::vector<Case> cases = {
        {"browser, scrolled", &gui::kCombinationDesign.list, 200, 57, 40, true},
        {"browser, first rows", &gui::kCombinationDesign.list, 200, 3, 0, true},
        {"browser, last rows", &gui::kCombinationDesign.list, 200, 199, 169, true},
        {"browser, fewer rows than the box", &gui::kCombinationDesign.list, 12, 5, 0, true},
        {"browser, empty", &gui::kCombinationDesign.list, 0, -1, 0, true},
        {"horse pick list", &gui::kHorsePickDesign.list, 40, 7, 0, true},
        {"trainer pick list", &gui::kTrainerPickDesign.list, 40, 12, 5, true},
        {"books", &gui::kBookListDesign.list, 6, 0, 0, true},
        {"web links", &gui::kWebLinkDesign.list, 5, 1, 0, true},
        {"history", &gui::kHistoryDesign.list, 30, 29, 0, true},
        {"chart browser's days", &gui::kChartBrowserDesign.list, 730, 30, 20, true},
        {"chart browser's tracks", &gui::kTrackListDesign, 30, -1, 0, false},
        {"chart browser's races", &gui::kRaceListDesign, 14, -1, 3, false},
    };
    for (const Case& c : cases) {
      SideBySide views(*c.design, c.selects);
      ListControl list(c.design->visible_rows);
      list.SetRows(MadeUpRows(c.rows));
      list.Select(c.selected);
      list.SetTopRow(c.top_row);
      views.Draw(list);
      const QImage ours = views.GrabOurs();
      const QImage stock = views.GrabStock();
      QVERIFY2(!ours.isNull(), c.what);
      const QString differ = Difference(ours, stock);
      QVERIFY2(differ.isEmpty(), qPrintable(QString::fromUtf8(c.what) + ": " + differ));
    }
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ListViewTest)
#include "list_view_test.moc"

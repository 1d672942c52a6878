#include "gui/list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/block_caret_style.h"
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
// on the same model and selection.
class SideBySide {
 public:
  explicit SideBySide(const ListDesign& design) {
    window_.resize(2 * design.box.width + 20, design.box.height + 10);
    ours_ = new gui::ListView(design, &window_);
    ours_->move(0, 0);
    stock_ = new QListView(&window_);
    stock_->setGeometry(design.box.width + 10, 0, design.box.width, design.box.height);
    stock_->setFocusPolicy(ours_->focusPolicy());
    stock_->setSelectionMode(ours_->selectionMode());
    window_.show();
    window_.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_));
  }

  gui::ListView& Ours() { return *ours_; }
  QListView& Stock() { return *stock_; }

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

  // What a view shows, with the focus where it takes it.
  static QImage Grab(QListView& view) {
    if (view.focusPolicy() != Qt::NoFocus) view.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return view.grab().toImage();
  }

 private:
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

// Where a view puts its rows and scroll bar, what a point hits and what an
// accessibility tool reads, in the view's own coordinates.
QStringList Geometry(QListView& view) {
  QStringList seen;
  const QScrollBar& bar = *view.verticalScrollBar();
  seen << QStringLiteral("bar %1..%2 page %3 step %4 at %5 shown %6")
              .arg(bar.minimum())
              .arg(bar.maximum())
              .arg(bar.pageStep())
              .arg(bar.singleStep())
              .arg(bar.value())
              .arg(bar.isVisible());
  const QRect viewport = view.viewport()->geometry();
  seen << QStringLiteral("viewport %1,%2 %3x%4")
              .arg(viewport.x())
              .arg(viewport.y())
              .arg(viewport.width())
              .arg(viewport.height());
  const QAbstractItemModel& model = *view.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QRect rect = view.visualRect(model.index(row, 0));
    seen << QStringLiteral("row %1 at %2,%3 %4x%5")
                .arg(row)
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
  }
  for (int y = -3; y < viewport.height() + 3; y += 4)
    for (int x : {-1, 0, viewport.width() / 2, viewport.width() - 1, viewport.width()})
      seen << QStringLiteral("hit %1,%2: %3").arg(x).arg(y).arg(view.indexAt(QPoint(x, y)).row());
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  const QPoint origin = view.mapToGlobal(QPoint(0, 0));
  seen << QStringLiteral("accessible children %1").arg(list->childCount());
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* child = list->child(i);
    const QRect rect = child->rect().isNull() ? QRect() : child->rect().translated(-origin);
    seen << QStringLiteral("child %1 %2 at %3,%4 %5x%6 invisible %7")
                .arg(i)
                .arg(child->text(QAccessible::Name))
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(child->state().invisible);
  }
  for (int y = 0; y < view.height(); y += 7) {
    QAccessibleInterface* hit = list->childAt(origin.x() + view.width() / 2, origin.y() + y);
    seen << QStringLiteral("accessible hit %1: %2").arg(y).arg(hit ? list->indexOfChild(hit) : -1);
  }
  return seen;
}

// The lines of two geometries that differ, the first few.
QString FirstDifferences(const QStringList& ours, const QStringList& stock) {
  QStringList differ;
  for (qsizetype i = 0; i < std::max(ours.size(), stock.size()) && differ.size() < 4; ++i)
    if (ours.value(i) != stock.value(i)) differ << ours.value(i) + " | " + stock.value(i);
  return differ.join("; ");
}

struct Case {
  const char* what;
  const ListDesign* design;
  int rows;      // in the list
  int selected;  // -1 for none
  int top_row;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"browser, scrolled", &gui::kCombinationDesign.list, 200, 57, 40},
      {"browser, first rows", &gui::kCombinationDesign.list, 200, 3, 0},
      {"browser, last rows", &gui::kCombinationDesign.list, 200, 199, 169},
      {"browser, fewer rows than the box", &gui::kCombinationDesign.list, 12, 5, 0},
      {"browser, as many rows as the box", &gui::kCombinationDesign.list, 31, 30, 0},
      {"browser, empty", &gui::kCombinationDesign.list, 0, -1, 0},
      {"horse pick list", &gui::kHorsePickDesign.list, 40, 7, 0},
      {"trainer pick list", &gui::kTrainerPickDesign.list, 40, 12, 5},
      {"books", &gui::kBookListDesign.list, 6, 0, 0},
      {"web links", &gui::kWebLinkDesign.list, 5, 1, 0},
      {"history", &gui::kHistoryDesign.list, 30, 29, 0},
      {"chart browser's days", &gui::kChartBrowserDesign.list, 730, 30, 20},
      {"chart browser's tracks", &gui::kTrackListDesign, 30, 4, 0},
      {"chart browser's races", &gui::kRaceListDesign, 14, 13, 3},
  };
  return cases;
}

// The rows, selection and first row of `c` in a list box of `visible_rows`.
void Fill(ListControl& list, const Case& c) {
  list.SetRows(MadeUpRows(c.rows));
  list.Select(c.selected);
  list.SetTopRow(c.top_row);
}

}  // namespace

class ListViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's style.
  void initTestCase() { gui::InstallBlockCaret(); }

  void EveryListDrawsWhatAStockListViewDraws() {
    for (const Case& c : Cases()) {
      ListControl list(c.design->visible_rows);  // outlives the views that draw it
      Fill(list, c);
      SideBySide views(*c.design);
      views.Draw(list);
      const QImage ours = SideBySide::Grab(views.Ours());
      const QImage stock = SideBySide::Grab(views.Stock());
      QVERIFY2(!ours.isNull(), c.what);
      const QString differ = Difference(ours, stock);
      QVERIFY2(differ.isEmpty(), qPrintable(QString::fromUtf8(c.what) + ": " + differ));
    }
  }

  // Each list is drawn again with the rows of the next case, as a filter
  // or another opening changes them, and then scrolled by its scroll bar.
  void EveryListPlacesHitsAndReportsItsRowsAsAStockListView() {
    // What sets the two views apart: places, hits and what accessibility
    // tools read first, then the pixels; empty when they are alike.
    const auto Unlike = [](SideBySide& views) {
      const QStringList ours = Geometry(views.Ours());
      const QStringList stock = Geometry(views.Stock());
      if (ours != stock) return FirstDifferences(ours, stock);
      return Difference(SideBySide::Grab(views.Ours()), SideBySide::Grab(views.Stock()));
    };
    const std::vector<Case>& cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      const Case& next = cases[(i + 1) % cases.size()];
      std::vector<ListControl> lists(2, ListControl(c.design->visible_rows));
      SideBySide views(*c.design);
      for (const int l : {0, 1}) {
        const Case* rows = l == 0 ? &c : &next;
        Fill(lists[static_cast<std::size_t>(l)], *rows);
        views.Draw(lists[static_cast<std::size_t>(l)]);
        const QString what = QString::fromUtf8(c.what) + " with the rows of " + rows->what;
        const QString unlike = Unlike(views);
        QVERIFY2(unlike.isEmpty(), qPrintable(what + ": " + unlike));
      }
      for (const int value : {1, 0, views.Ours().verticalScrollBar()->maximum()}) {
        views.Ours().verticalScrollBar()->setValue(value);
        views.Stock().verticalScrollBar()->setValue(value);
        QApplication::processEvents();
        const QString what = QString::fromUtf8(c.what) + " scrolled to " + QString::number(value);
        const QString unlike = Unlike(views);
        QVERIFY2(unlike.isEmpty(), qPrintable(what + ": " + unlike));
      }
    }
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ListViewTest)
#include "list_view_test.moc"

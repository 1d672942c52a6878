#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace quorrel::gui {

// The angle table beside the combination browser: the lines the browser
// gives, in the report screen's cells and colours, read-only. It shows
// without taking the keyboard, so the browser's keys go on moving the
// selection the table follows; F2 in it prints and Escape closes it, as
// the browser's handlers given here decide.
class AngleWindow : public QDialog {
 public:
  explicit AngleWindow(QWidget* browser);

  void SetHandlers(std::function<void()> print, std::function<void()> close) {
    print_ = std::move(print);
    close_ = std::move(close);
  }
  // Shows the lines under the caption, beside the browser at the first
  // showing; only what changed is set again.
  void ShowLines(const QString& caption, const std::vector<std::string>& lines);
  // Places the table beside the browser again once the browser has moved
  // or changed its size (a new scale lays it out and places it anew).
  void FollowBrowser() {
    if (isVisible()) Place();
  }
  // Its cells and size at the current scale (ScalePercent).
  void ApplyScale();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // Escape is the handler's

 private:
  void Place();

  QWidget* browser_;
  QPlainTextEdit* text_;
  QString shown_;
  std::function<void()> print_;
  std::function<void()> close_;
};

}  // namespace quorrel::gui

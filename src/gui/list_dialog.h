#pragma once

#include <QDialog>
#include <functional>

class QLabel;

#include "gui/list_layout.h"
#include "session/list_window.h"

namespace quorrel::gui {

class ListView;

// A list window of its stored design: made once at start, then shown
// modally for its model on every showing. It draws the model's list and
// forwards every key, typed character, press, scroll, typing pause, loss of
// the list's focus and the close box to it until the model's result is no
// longer open. What an event does is the model's; the dialog holds none of
// it. The windows with more than a list add their controls to this one.
class ListDialog : public QDialog {
 public:
  ListDialog(const WindowDesign& design, QWidget* main_window);

  // Shows the dialog modally for `window` until its result is no longer
  // open, placed as the design says, and returns the result.
  ListResult Run(ListWindow& window);

  ListView* List() const { return list_; }

 protected:
  // Runs a model event and redraws; a result that is no longer open ends
  // the showing.
  void Forward(const std::function<void()>& event);
  // Redraws what the model shows; the richer windows draw their extras too.
  virtual void Redraw();
  ListWindow* Model() const { return window_; }
  // The list that takes the keyboard when the window opens: its one list;
  // a window of several lists names the one its model gives the focus.
  virtual QWidget* KeyboardList() const;

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape and Enter outside the list do nothing; the model decides.
  void reject() override {}
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Place();
  // Widens the list and the window where the design's row characters need it.
  void FitRowCharacters();

  const WindowDesign& design_;
  QWidget* main_window_;
  ListView* list_;
  QLabel* empty_list_notice_;  // over the list, while it has no rows
  ListWindow* window_ = nullptr;
  bool rows_fitted_ = false;
};

}  // namespace quorrel::gui

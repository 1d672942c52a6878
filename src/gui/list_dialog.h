#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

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

  // Lays the window out again at the current scale (ScalePercent) when it
  // is drawn at another: at once while it is shown, else at its next showing.
  void FollowScale();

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
  // Lays out the window and its controls from the design at the current
  // scale; the richer windows lay out their extras too.
  virtual void ApplyScale();
  // A box of the design at the current scale, where the window places it:
  // the controls under the list stand lower by as much as the list's rows
  // made it taller than its scaled box.
  QRect Placed(const Box& box) const;
  // Places a control of the design, in its font when it has one, now and
  // at every later scale.
  void LayOut(QWidget* control, const Box& box, std::optional<FontDesign> font = std::nullopt);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape and Enter outside the list do nothing; the model decides.
  void reject() override {}
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Place();
  // Widens the list and the window where the design's row characters need it.
  void FitRowCharacters();
  void PlaceControl(QWidget& control, const Box& box);

  const WindowDesign& design_;
  QWidget* main_window_;
  ListView* list_;
  QLabel* empty_list_notice_;  // over the list, while it has no rows
  struct KeptControl {
    QWidget* control;
    Box box;
    std::optional<FontDesign> font;
  };
  std::vector<KeptControl> controls_;
  ListWindow* window_ = nullptr;
  bool rows_fitted_ = false;
  int scale_applied_ = 0;  // the percentage the window was laid out at
  int below_list_ = 0;     // how much lower the controls under the list stand
};

}  // namespace quorrel::gui

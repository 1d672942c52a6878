#pragma once

#include <QDialog>
#include <functional>

#include "session/list_window.h"

class QListWidget;

namespace quorrel::gui {

// One modal dialog that draws any list window's model and forwards its keys,
// clicks and close box to it until the model is closed.
class ListDialog : public QDialog {
 public:
  using ErrorDisplay = std::function<void(const QString&)>;
  ListDialog(ListWindow& window, QWidget* main_window, ErrorDisplay show_error);

  // Shows the dialog modally until the model's result is no longer open.
  ListResult Run();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The close box and Escape outside the list: the model decides.
  void reject() override;

 private:
  // Runs a model handler; an error closes the window with Cancel.
  template <typename Handler>
  void Forward(Handler handler);
  void Refresh();

  ListWindow& window_;
  QWidget* main_window_;
  ErrorDisplay show_error_;
  QListWidget* list_;
};

}  // namespace quorrel::gui

#include "gui/history_dialog.h"

#include <QPushButton>

#include "gui/fonts.h"
#include "session/horse_history.h"

namespace quorrel::gui {

HistoryDialog::HistoryDialog(QWidget* main_window) : ListDialog(kHistoryDesign, main_window) {
  AddButton(kSaveButton, [](HorseHistory& history) { history.SaveButtonClick(); });
  AddButton(kLoadButton, [](HorseHistory& history) { history.LoadButtonClick(); });
  AddButton(kClearButton, [](HorseHistory& history) { history.ClearButtonClick(); });
}

void HistoryDialog::AddButton(const ButtonDesign& design,
                              std::function<void(HorseHistory&)> click) {
  auto* button = new QPushButton(design.text, this);
  button->setObjectName(design.name);
  // The button's work closes the window with Left itself (the list loses
  // the focus to it, as the history window's rule says); taking the focus
  // here would close the window before the click arrives.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  LayOut(button, design.box, kHistoryButtonFont);
  connect(button, &QPushButton::clicked, this,
          [this, click = std::move(click)] { Forward([this, &click] { click(*history_); }); });
}

ListResult HistoryDialog::Show(HorseHistory& history) {
  history_ = &history;
  const ListResult result = Run(history);
  history_ = nullptr;
  return result;
}

}  // namespace quorrel::gui

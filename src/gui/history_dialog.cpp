#include "gui/history_dialog.h"

#include <QPushButton>

#include "gui/fonts.h"
#include "session/horse_history.h"

namespace quorrel::gui {

HistoryDialog::HistoryDialog(QWidget* main_window, Desk& desk)
    : ListDialog(kHistoryDesign, main_window), desk_(desk) {
  using Click = void (HorseHistory::*)(Desk&);
  for (std::size_t i = 0; i < kHistoryButtons.size(); ++i) {
    const ButtonDesign& design = kHistoryButtons[i];
    auto* button = new QPushButton(design.text, this);
    button->setObjectName(design.name);
    button->setAccessibleName(design.name);
    button->setFont(FontOf(kHistoryButtonFont));
    button->setFocusPolicy(Qt::ClickFocus);
    button->setAutoDefault(false);
    button->setGeometry(design.box.left, design.box.top, design.box.width, design.box.height);
    if (i == 2) {
      connect(button, &QPushButton::clicked, this,
              [this] { Forward([this] { history_->ClearButtonClick(); }); });
    } else {
      const Click click = i == 0 ? &HorseHistory::SaveButtonClick : &HorseHistory::LoadButtonClick;
      connect(button, &QPushButton::clicked, this,
              [this, click] { Forward([this, click] { (history_->*click)(desk_); }); });
    }
  }
}

ListResult HistoryDialog::Show(HorseHistory& history) {
  history_ = &history;
  const ListResult result = Run(history);
  history_ = nullptr;
  return result;
}

}  // namespace quorrel::gui

#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/layout.h"
#include "session/screen_change.h"

namespace quorrel {
class MainSession;
}

namespace quorrel::gui {

class ClickableLabel;
class NameEntry;
class QtDesk;
class ReportScreen;

// What the main window takes from the program's start.
struct WindowSettings {
  std::string program_path;    // the caption and the desktop entry's target
  std::string desktop_folder;  // where the desktop entries are placed
  // The settings file that keeps the scale chosen between runs (empty: not kept).
  std::string settings_file;
  // The session's scale already holds the choice kept there (StartLoading
  // read it beside the data); else the window reads it.
  bool kept_scale_read = false;
};

// The main window TMainForm: draws the session's state and forwards its
// events; the behaviour is the session's. Every call into the session is
// guarded, so an error shows in the error display and the program goes on.
class MainWindow : public QWidget {
 public:
  MainWindow(MainSession& session, QtDesk& desk, WindowSettings settings);
  ~MainWindow() override;

  NameEntry* Entry() const { return entry_; }
  ReportScreen* Glass() const { return glass_; }

  // Shown the first time, the window is mapped first and then makes the
  // name entry and the report screen, before the first paint.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildTextControls();
  void FormCreate();
  void FormShow();
  void ApplyLayout(const WindowLayout& layout);
  void MoveOnScreen(bool top_at_half_centred);
  // Calls into the session, shows an error it raises, and redraws (the
  // report screen too unless a further call of the same event follows).
  void Run(const std::function<void()>& call, bool redraw_screen = true);
  void Refresh(bool redraw_screen = true);
  bool NameEditKey(QKeyEvent& event);
  void RunPending();
  ClickableLabel* MakeLabel(const Label& label);
  void OnClick(ClickableLabel* label, void (MainSession::*handler)());
  void HardCopyLabelClick();
  // The scale: the screen's limit, the choice kept, and every window laid
  // out again when the session's scale changed.
  void LimitScaleToScreen();
  void FollowScale();
  void KeepScaleChoice();
  void LayOutAtScale();

  MainSession& session_;
  QtDesk& desk_;
  WindowSettings settings_;
  NameEntry* entry_ = nullptr;
  ReportScreen* glass_ = nullptr;
  ClickableLabel* orient_ = nullptr;
  ClickableLabel* alternate_view_ = nullptr;
  ClickableLabel* hard_copy_ = nullptr;
  std::array<ClickableLabel*, 4> command_labels_{};
  std::array<ClickableLabel*, 4> key_labels_{};
  std::vector<std::pair<ClickableLabel*, Label>> labels_;  // each with its design
  // What the entry and GLASS show: the session's revisions and the screen's mark.
  unsigned entry_drawn_ = ~0u;
  unsigned screen_drawn_ = ~0u;
  ScreenMark glass_drawn_;
  bool closed_ = false;
  unsigned scale_drawn_ = 0;  // the session's scale revision laid out
  int scale_kept_ = 0;        // the choice the settings file holds
  bool keep_failure_told_ = false;
};

}  // namespace quorrel::gui

#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <exception>
#include <iostream>

#include "gui/clickable_label.h"
#include "gui/fonts.h"
#include "gui/key_translation.h"
#include "gui/name_entry.h"
#include "gui/qt_desk.h"
#include "gui/qt_path.h"
#include "gui/report_screen.h"
#include "gui/scale.h"
#include "gui/scale_keys.h"
#include "gui/scale_settings.h"
#include "platform/desktop_entry.h"
#include "platform/product_names.h"
#include "session/keys.h"
#include "session/main_session.h"

namespace quorrel::gui {
namespace {

void Paint(QWidget& widget, uint32_t face, uint32_t text) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, ColourOf(face));
  palette.setColor(QPalette::WindowText, ColourOf(text));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

// The figure view digit as a listener hears it: the digit alone tells nothing.
QString FigureViewName(const QString& digit) {
  return QStringLiteral("%1 %2").arg(QLatin1String(kAlternateViewSpokenName), digit);
}

}  // namespace

MainWindow::MainWindow(MainSession& session, QtDesk& desk, WindowSettings settings)
    : session_(session), desk_(desk), settings_(std::move(settings)) {
  setObjectName("TMainForm");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  setWindowTitle(kAnalysisProgramName);
  // The scale kept, read before anything is laid out.
  if (!settings_.kept_scale_read) session_.Scale().Choose(ReadScaleChoice(settings_.settings_file));
  scale_kept_ = session_.Scale().ChosenPercent();
  LimitScaleToScreen();
  SetScalePercent(session_.Scale().Percent());
  scale_drawn_ = session_.Scale().Revision();
  qApp->installEventFilter(new ScaleKeys(this, [this](ScaleKey key) {
    if (!closed_) Run([this, key] { session_.ScaleKeyDown(key); });
  }));
  setFont(FontOf(Scaled(kFormFont)));
  BuildControls();
  desk_.Attach(this, {[this] { RunPending(); }, [this] { close(); }},
               {settings_.program_path, settings_.desktop_folder});
  FormCreate();
}

MainWindow::~MainWindow() = default;

ClickableLabel* MainWindow::MakeLabel(const Label& label) {
  auto* widget = new ClickableLabel(label.text, this);
  widget->setObjectName(label.name);
  widget->setFont(FontOf(Scaled(label.font)));
  widget->setGeometry(RectOf(Scaled(label.box)));
  labels_.emplace_back(widget, label);
  widget->setAlignment(label.centred ? Qt::AlignHCenter | Qt::AlignTop
                                     : Qt::AlignLeft | Qt::AlignTop);
  Paint(*widget, label.colour, kBlack);
  return widget;
}

void MainWindow::OnClick(ClickableLabel* label, void (MainSession::*handler)()) {
  MainSession* session = &session_;
  connect(label, &ClickableLabel::clicked, this,
          [this, session, handler] { Run([session, handler] { (session->*handler)(); }); });
}

// The labels; the name entry and the report screen follow once the window
// is mapped (BuildTextControls).
void MainWindow::BuildControls() {
  orient_ = MakeLabel(kOrient);
  alternate_view_ = MakeLabel(kAlternateView);
  alternate_view_->setAccessibleName(FigureViewName(kAlternateView.text));
  hard_copy_ = MakeLabel(kHardCopyLabel);

  using Handler = void (MainSession::*)();
  constexpr std::array<Handler, 4> kHandlers = {
      &MainSession::WebLinkLabelClick, &MainSession::ChartLabelClick,
      &MainSession::TrainerLabelClick, &MainSession::JockeyLabelClick};
  for (std::size_t i = 0; i < kCommandLabels.size(); ++i) {
    const CommandLabels& design = kCommandLabels[i];
    command_labels_[i] = MakeLabel({design.name,
                                    design.text,
                                    {0, 0, kCommandLabelWidth, kCommandLabelHeight},
                                    design.font,
                                    kMoneyGreen,
                                    false});
    key_labels_[i] = MakeLabel({design.key_name,
                                design.key_text,
                                {0, 0, kKeyLabelWidth, design.key_height},
                                kKeyLabelFont,
                                kMoneyGreen,
                                false});
    OnClick(command_labels_[i], kHandlers[i]);
    OnClick(key_labels_[i], kHandlers[i]);
  }
  OnClick(alternate_view_, &MainSession::AlternateViewClick);
  connect(orient_, &ClickableLabel::clicked, this, [this] {
    Run([this] { session_.ORIENTClick(); });
    MoveOnScreen(LayoutFor(session_.LargeLayout()).top_at_half_centred);
  });
  connect(hard_copy_, &ClickableLabel::clicked, this, [this] { HardCopyLabelClick(); });
  ApplyLayout(kLargeLayout);
}

// The controls that measure text: a line edit lays out its text as it is
// made, in the font it inherits, and so does a plain text edit. Made under
// the entry's own font, neither loads a font the first paint does not draw
// with; the report screen keeps that one until it starts drawing.
void MainWindow::BuildTextControls() {
  desk_.WaitForFonts();
  setFont(NameEntry::EntryFont());
  entry_ = new NameEntry(this, [this](QKeyEvent& event) { return NameEditKey(event); });
  glass_ = new ReportScreen(this);
  setFont(FontOf(Scaled(kFormFont)));
  // Among the controls in the design's order: the entry first, the screen
  // before the command labels.
  entry_->stackUnder(orient_);
  glass_->stackUnder(command_labels_[0]);
  entry_->setGeometry(RectOf(Scaled(kNameEditBox)));
  connect(entry_, &QLineEdit::textEdited, this,
          [this](const QString& text) { session_.SetNameText(text.toLatin1().toStdString()); });
  connect(glass_, &ReportScreen::pressed, this,
          [this] { Run([this] { session_.GlassMouseDown(); }); });
  connect(glass_, &ReportScreen::released, this,
          [this] { Run([this] { session_.GlassMouseUp(); }); });
  ApplyLayout(LayoutFor(session_.LargeLayout()));
  entry_->show();
  glass_->StartDrawing();
  Refresh();
  entry_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ApplyLayout(const WindowLayout& layout) {
  setFixedSize(Scaled(layout.client_width), Scaled(layout.client_height));
  if (glass_ != nullptr) {
    glass_->setGeometry(
        RectOf(Scaled(Box{kGlassLeft, kGlassTop, layout.glass_width, layout.glass_height})));
    glass_->SetCellHeight(Scaled(layout.glass_font_height));
  }
  for (std::size_t i = 0; i < command_labels_.size(); ++i) {
    const int left = Scaled(layout.command_labels_left[i]);
    command_labels_[i]->move(left, Scaled(layout.command_labels_top));
    key_labels_[i]->move(left, Scaled(layout.command_labels_top + kKeyLabelBelow));
  }
}

// The largest step at which the main window and every list window fit the
// screen, their frames included once the main window has one.
void MainWindow::LimitScaleToScreen() {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  const std::vector<PageScale::Size> windows = DesignedWindowSizes();
  session_.Scale().LimitTo(PageScale::LargestFitting(windows, {frame.width(), frame.height()},
                                                     {area.width(), area.height()}));
}

void MainWindow::FollowScale() {
  if (session_.Scale().Revision() != scale_drawn_) {
    scale_drawn_ = session_.Scale().Revision();
    SetScalePercent(session_.Scale().Percent());
    LayOutAtScale();
    desk_.FollowScale();
  }
  if (session_.Scale().ChosenPercent() != scale_kept_) KeepScaleChoice();
}

// A choice that cannot be kept changes nothing else: this run keeps it.
void MainWindow::KeepScaleChoice() {
  scale_kept_ = session_.Scale().ChosenPercent();
  if (gui::KeepScaleChoice(settings_.settings_file, scale_kept_) ||
      settings_.settings_file.empty() || keep_failure_told_)
    return;
  keep_failure_told_ = true;
  std::cerr << kAnalysisProgramName
            << ": the window size cannot be kept for the next start: " << settings_.settings_file
            << " cannot be written\n";
}

void MainWindow::LayOutAtScale() {
  setFont(FontOf(Scaled(kFormFont)));
  for (const auto& [widget, design] : labels_) {
    widget->setFont(FontOf(Scaled(design.font)));
    widget->setGeometry(RectOf(Scaled(design.box)));
  }
  if (entry_ != nullptr) {
    entry_->setFont(NameEntry::EntryFont());
    entry_->setGeometry(RectOf(Scaled(kNameEditBox)));
  }
  const WindowLayout& layout = LayoutFor(session_.LargeLayout());
  ApplyLayout(layout);
  if (isVisible()) MoveOnScreen(layout.top_at_half_centred);
}

// Centred on the screen, then the top edge at half the centred top or at 0.
void MainWindow::MoveOnScreen(bool top_at_half_centred) {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = frameGeometry().size();
  const int left = area.left() + (area.width() - frame.width()) / 2;
  const int centred_top = (area.height() - frame.height()) / 2;
  move(left, area.top() + (top_at_half_centred ? centred_top / 2 : 0));
}

void MainWindow::FormCreate() {
  Paint(*this, kWindowBackground, kGrey);
  setWindowTitle(QtPathText(settings_.program_path));
  // The session places the desktop entries and posts the Shift press through the desk.
  Run([this] { session_.FormCreate(); });
}

// The session's pending actions, each arriving as the key it stands for
// would. While a handler runs (a modal window of it is open) nothing runs
// and nothing is redrawn; the session asks again when the handler has ended.
void MainWindow::RunPending() {
  if (closed_) return;
  if (session_.Busy()) {
    session_.RunPending();
    return;
  }
  Run([this] { session_.RunPending(); });
}

// The first paint needs the fonts of the name entry and the report screen,
// but the map does not wait for them: loading and measuring them and laying
// out the screen's lines took about 6 ms.
void MainWindow::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (visible && entry_ == nullptr) BuildTextControls();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void MainWindow::FormShow() {
  // With its frame known, the screen may allow a smaller step only.
  LimitScaleToScreen();
  FollowScale();
  const WindowLayout& layout = LayoutFor(session_.LargeLayout());
  ApplyLayout(layout);
  MoveOnScreen(layout.top_at_half_centred);
  Run([this] { session_.FormShow(); });
  if (entry_ != nullptr) entry_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  bool closes = false;
  Run([&] { closes = session_.FormClose(); });
  closed_ = closes;
  if (closes) {
    event->accept();
  } else {
    event->ignore();  // the history was not saved: the window stays open
  }
}

void MainWindow::Run(const std::function<void()>& call, bool redraw_screen) {
  try {
    call();
  } catch (const std::exception& error) {
    desk_.ShowError(error.what());
  } catch (...) {
    desk_.ShowError("An unexpected error ended the command.");
  }
  if (!closed_) Refresh(redraw_screen);
}

void MainWindow::Refresh(bool redraw_screen) {
  FollowScale();
  // The entry and the screen draw all of it once they are made.
  if (entry_ != nullptr && session_.NameEntryRevision() != entry_drawn_) {
    entry_drawn_ = session_.NameEntryRevision();
    entry_->ShowText(QString::fromLatin1(session_.NameText()));
  }
  if (glass_ != nullptr && redraw_screen && session_.ScreenRevision() != screen_drawn_) {
    screen_drawn_ = session_.ScreenRevision();
    glass_->Show(session_.ScreenLines(), session_.ScreenChangeSince(glass_drawn_),
                 session_.Colours());
    glass_drawn_ = session_.CurrentScreenMark();
  }
  const QString view = QString::fromStdString(session_.AlternateViewCaption());
  if (alternate_view_->text() != view) {
    alternate_view_->setText(view);
    alternate_view_->setAccessibleName(FigureViewName(view));
  }
}

// A key in the name entry: the key-down handler, then the typed character
// through the key-press handler, whose answer decides what is inserted.
// True when the entry's own editing of the key follows.
bool MainWindow::NameEditKey(QKeyEvent& event) {
  if (closed_) return false;
  const std::optional<Key> key = SessionKey(event.key());
  const std::optional<char> typed = SessionCharacter(event);
  // The screen is redrawn once the character has been handled too.
  if (key) Run([&] { session_.NameEditKeyDown(*key); }, !typed.has_value());
  if (closed_) return false;
  if (!typed) return true;  // arrows, function keys: the entry moves its cursor
  char kept = 0;
  Run([&] { kept = session_.NameEditKeyPress(*typed); });
  if (kept == 0 || closed_) return false;
  if (static_cast<unsigned char>(kept) >= 32) {
    entry_->insert(QString(QChar::fromLatin1(kept)));
    session_.SetNameText(entry_->text().toLatin1().toStdString());
    Refresh(false);
    return false;
  }
  // Backspace and the entry's shortcuts edit; Tab, Enter and Escape do not.
  return kept != chars::kTab && kept != chars::kEnter && kept != chars::kEscape;
}

void MainWindow::HardCopyLabelClick() {
  Paint(*hard_copy_, kTeal, kBlack);
  hard_copy_->repaint();
  Run([this] { session_.HardCopyLabelClick(); });
  Paint(*hard_copy_, kMoneyGreen, kBlack);  // after an error too
}

}  // namespace quorrel::gui

/*
 * Builds the controls around a combination list and keeps them in step with a browser object that
 * holds the state. Show sets browser_ for the length of one run; clicks go through Forward to the
 * browser, and Redraw copies its texts, ticks, sort mark and angle lines back into the widgets.
 * The widgets therefore decide nothing themselves: a mark that a click has changed is set again
 * from the browser. The angle window is a child that follows this dialog's moves, size and scale,
 * and is hidden when the run ends.
 */
#include "gui/combination_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "gui/angle_window.h"
#include "gui/fonts.h"
#include "gui/list_view.h"
#include "gui/scale.h"
#include "reports/combination_filters.h"
#include "session/combination_browser.h"

namespace quorrel::gui {
namespace {

QLabel* MakeLabel(const Label& design, QWidget* parent) {
  auto* label = new QLabel(design.text, parent);
  label->setObjectName(design.name);
  return label;
}

}  // namespace

CombinationDialog::CombinationDialog(QWidget* main_window)
    : ListDialog(kCombinationDesign, main_window) {
  human_label_ = MakeLabel(kHumanLabel, this);
  LayOut(human_label_, kHumanLabel.box, kHumanLabel.font);
  human_name_ = MakeLabel(kHumanName, this);
  LayOut(human_name_, kHumanName.box, kHumanName.font);
  // The design's texts are placeholders here; Redraw fills both labels from the browser.
  human_label_->clear();
  human_name_->clear();

  heading_ = new QLabel(this);
  heading_->setObjectName(kComboHeadingName);
  LayOut(heading_, kComboHeadingBox);
  heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  heading_->setTextFormat(Qt::PlainText);
  heading_->setAutoFillBackground(true);
  QPalette heading_colours = heading_->palette();
  heading_colours.setColor(QPalette::Window, ColourOf(kCombinationDesign.list.face));
  heading_colours.setColor(QPalette::WindowText, ColourOf(kCombinationDesign.list.text));
  heading_->setPalette(heading_colours);

  radio_sort_ = new QGroupBox(kRadioSortCaption, this);
  radio_sort_->setObjectName(kRadioSortName);
  LayOut(radio_sort_, kRadioSortBox);
  auto* items = new QHBoxLayout(radio_sort_);
  sort_items_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < kRadioSortItems.size(); ++i) {
    auto* button = new QRadioButton(kRadioSortItems[i], radio_sort_);
    button->setObjectName(kRadioSortItems[i]);
    items->addWidget(button);
    // The button's id is its index, so the number that idClicked reports is the item passed to
    // RadioSortClick and compared with MarkedSortItem in Redraw.
    sort_items_->addButton(button, static_cast<int>(i));
    sort_buttons_[i] = button;
  }
  // idClicked comes from a person's click and not from setChecked, so the marks Redraw sets do not
  // call back into the browser.
  connect(sort_items_, &QButtonGroup::idClicked, this, [this](int item) {
    Forward([this, item] { browser_->RadioSortClick(item); });
    List()->setFocus(Qt::OtherFocusReason);  // the sort gives the list the focus
  });

  record_line_ = MakeLabel(kRecordLine, this);
  LayOut(record_line_, kRecordLine.box, kRecordLine.font);
  record_line_->clear();

  for (std::size_t i = 0; i < kComboCheckBoxNames.size(); ++i) {
    // The index is cast to ComboBox here and again in Redraw, so the order of kComboCheckBoxNames
    // must match the order of the enum.
    const auto which = static_cast<ComboBox>(i);
    auto* box = new QCheckBox(QString::fromUtf8(ComboBoxText(which)), this);
    box->setObjectName(kComboCheckBoxNames[i]);
    box->setFocusPolicy(Qt::NoFocus);  // the keys stay the list's
    // The boxes fill row by row: were there 3 to a row, box 4 would stand in column 4 % 3 = 1 of
    // row 4 / 3 = 1, both counted from 0.
    const int column = static_cast<int>(i) % kCheckBoxesPerRow;
    const int row = static_cast<int>(i) / kCheckBoxesPerRow;
    LayOut(box,
           {kCheckBoxesLeft + column * kCheckBoxWidth, kCheckBoxesTop + row * kCheckBoxHeight,
            kCheckBoxWidth, kCheckBoxHeight},
           kCombinationControlFont);
    // A click asks the browser; the mark shown is the browser's (Redraw).
    connect(box, &QCheckBox::clicked, this, [this, which](bool ticked) {
      Forward([this, which, ticked] { browser_->BoxClick(which, ticked); });
    });
    check_boxes_[i] = box;
  }
  AddButton(kSaveListButton, [this] { browser_->SaveListClick(); });
  AddButton(kResetButton, [this] { browser_->ResetClick(); });
  AddButton(kAnglesButton, [this] { browser_->AnglesClick(); });
  // Made last, so angle_window_ is still null if a move, resize or scale change arrives while the
  // constructor runs; those methods test for it.
  angle_window_ = new AngleWindow(this);
  angle_window_->SetHandlers([this] { Forward([this] { browser_->PrintAngles(); }); },
                             [this] { Forward([this] { browser_->CloseAngles(); }); });
}

void CombinationDialog::AddButton(const ButtonDesign& design, const std::function<void()>& click) {
  auto* button = new QPushButton(design.text, this);
  button->setObjectName(design.name);
  button->setFocusPolicy(Qt::NoFocus);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them instead of going to the list.
  button->setAutoDefault(false);
  LayOut(button, design.box, kCombinationControlFont);
  connect(button, &QPushButton::clicked, this, [this, click] { Forward(click); });
}

// A group box measures its caption as soon as its font is set, so the sort
// group takes its font at the first showing, not while the windows are made
// before the main window's first paint; so does the heading, which takes the
// rows' font and starts its text where the rows start theirs.
void CombinationDialog::showEvent(QShowEvent* event) {
  // Needed once: after the first showing, ApplyScale sets these fonts again at each new scale.
  if (!fonts_set_) SetMeasuredFonts();
  ListDialog::showEvent(event);
}

void CombinationDialog::SetMeasuredFonts() {
  radio_sort_->setFont(FontOf(Scaled(kCombinationControlFont)));
  const ListDesign& list = kCombinationDesign.list;
  heading_->setFont(RowFont(Scaled(list.font), Scaled(list.row_height)));
  // Item views indent their text by the focus frame margin plus 1 inside the list's frame. With a
  // frame of 1 and a margin of 2, the heading starts 1 + 2 + 1 = 4 pixels in, above the rows'
  // text.
  const int margin = List()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List());
  heading_->setContentsMargins(List()->frameWidth() + margin + 1, 0, 0, 0);
  fonts_set_ = true;
}

void CombinationDialog::ApplyScale() {
  ListDialog::ApplyScale();
  // Before the first showing there is nothing to rescale, and setting the fonts here would measure
  // the texts too early.
  if (fonts_set_) SetMeasuredFonts();
  if (angle_window_ != nullptr) angle_window_->ApplyScale();
}

void CombinationDialog::moveEvent(QMoveEvent* event) {
  ListDialog::moveEvent(event);
  if (angle_window_ != nullptr) angle_window_->FollowBrowser();
}

void CombinationDialog::resizeEvent(QResizeEvent* event) {
  ListDialog::resizeEvent(event);
  if (angle_window_ != nullptr) angle_window_->FollowBrowser();
}

ListResult CombinationDialog::Show(CombinationBrowser& browser) {
  // Set before Run, because Redraw and the click handlers read browser_; cleared afterwards, so a
  // later Redraw stops at its null test and does not touch a browser that may be gone.
  browser_ = &browser;
  const ListResult result = Run(browser);
  // The angle table is a window of its own and may still be open when the run ends.
  angle_window_->hide();
  browser_ = nullptr;
  return result;
}

void CombinationDialog::Redraw() {
  ListDialog::Redraw();
  if (browser_ == nullptr) return;
  human_label_->setText(QString::fromStdString(browser_->HumanLabel()));
  human_name_->setText(QString::fromStdString(browser_->HumanName()));
  const QString heading = QString::fromStdString(browser_->ColumnHeading());
  heading_->setText(heading);
  heading_->setAccessibleName(heading.simplified());  // the words, not the blanks between
  const QString other = QString::fromStdString(browser_->OtherKind());
  // The sort item and the check box share one caption, which depends on the browser, so it is set
  // at each redraw and not from the design.
  sort_buttons_[kHumanSortItem]->setText(other);
  check_boxes_[static_cast<std::size_t>(ComboBox::kHuman)]->setText(other);
  for (std::size_t i = 0; i < check_boxes_.size(); ++i)
    check_boxes_[i]->setChecked(browser_->BoxTicked(static_cast<ComboBox>(i)));
  record_line_->setText(QString::fromStdString(browser_->RecordLine()));
  // The marked item is the browser's: none before the first click.
  const int marked = browser_->MarkedSortItem();
  // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
  // while the marks are set. When marked matches no index, the loop can then clear every button;
  // when it is 2, button 2 alone ends up checked.
  sort_items_->setExclusive(false);
  for (std::size_t i = 0; i < sort_buttons_.size(); ++i)
    sort_buttons_[i]->setChecked(static_cast<int>(i) == marked);
  sort_items_->setExclusive(true);
  const std::vector<std::string>& angles = browser_->AngleLines();
  // Opening and closing both happen here: a handler changes the browser's state, and the next
  // redraw shows or hides the window to match.
  if (browser_->AnglesOpen())
    angle_window_->ShowLines(QString::fromStdString(browser_->AnglesCaption()), angles);
  else
    angle_window_->hide();
}

}  // namespace quorrel::gui

#pragma once

#include <array>
#include <cstdint>

#include "gui/layout.h"
#include "reports/combination_filters.h"
#include "session/book_list.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/horse_history.h"
#include "session/horse_pick_list.h"
#include "session/person_pick_list.h"
#include "session/web_links.h"

// The list windows' stored designs as one table: each window's title-bar
// buttons, client size and placement, and each list's and control's box,
// font, row height and colours. The captions and the rows a list shows are
// the session's windows', taken from them. Sizes are device-independent
// pixels; a list's box includes its 2-pixel border, so its rows fill the
// rest exactly (integral height).
namespace quorrel::gui {

// A colour of the design: a fixed one, or one of the system's colours, taken
// at its default value on the system the designs were made on.
enum class SystemColour {
  kNone,                 // the fixed colour
  kWindow,               // clWindow: a list's face, white
  kWindowText,           // clWindowText: black
  kInactiveCaptionText,  // clInactiveCaptionText: a dark slate, 434E54
  kGrayText,             // clGrayText: grey, 6D6D6D
};
struct Colour {
  SystemColour system;
  uint32_t rgb;  // when system is kNone
};
inline constexpr Colour Fixed(uint32_t rgb) { return {SystemColour::kNone, rgb}; }
inline constexpr Colour System(SystemColour colour) { return {colour, 0}; }

inline constexpr uint32_t kYellow = 0xFFFF00;
inline constexpr uint32_t kGreen = 0x008000;
inline constexpr uint32_t kCream = 0xFFFBF0;
inline constexpr uint32_t kHistoryGrey = 0x404040;

inline constexpr int kListBorder = 2;  // each side of a list box

// What a list's rows hold: text in code page 437, or file names, which are
// the bytes the file system gives and are shown as their own text.
enum class RowText { kCodePage437, kFileNames };

struct ListDesign {
  const char* name;         // the control's design name, its objectName
  const char* spoken_name;  // what a listener hears: a few plain words for what it holds
  Box box;
  FontDesign font;
  int row_height;
  int visible_rows;
  Colour text;
  Colour face;
  RowText rows = RowText::kCodePage437;
};

// Where a window goes on every showing, relative to the main window's frame.
enum class Placement {
  kBelowTopRightOfLeft,    // main top + 24, main left + 4
  kScreenCentredBelowTop,  // centred on the screen, top at main top + 24
  kOverMainBelowTop,       // centred over the main window, top at main top + 24
  kOverMainRightOfLeft,    // centred over the main window, left at main left + 4
  kOverMain,               // centred over the main window
  kScreenCentred,          // centred on the screen
};

// The title bar: the close box alone, or with the minimize box as a form
// has by default (the windows keep their size, so there is no maximize box).
enum class TitleButtons { kCloseOnly, kMinimizeAndClose };

struct WindowDesign {
  const char* name;     // the window class, the dialog's objectName
  const char* caption;  // the window's first caption, also what a listener hears; a window may
                        // set its own
  int client_width, client_height;
  TitleButtons buttons;
  Placement placement;
  ListDesign list;
  const Label* heading = nullptr;  // a label above the list
  // The list, and the window with it, are made wider where they must be to
  // show rows of this many characters of the list's font whole (0: never).
  int row_characters = 0;
  // The line shown in the list's place while it has no rows, when the
  // window gives one (ListWindow::EmptyListText): a smaller face of the
  // list's font, wrapped to the list's width.
  FontDesign empty_list_font = {kLucidaConsole, 22, true};
};

inline constexpr FontDesign kPickListFont{kLucidaConsole, 37, true};

inline constexpr WindowDesign kHorsePickDesign{
    .name = "TNoSuchHORSE",
    .caption = HorsePickList::kCaption,
    .client_width = 576,
    .client_height = 559,
    .buttons = TitleButtons::kCloseOnly,
    .placement = Placement::kBelowTopRightOfLeft,
    .list = {.name = "HorseList",
             .spoken_name = "Horses around the name",
             .box = {0, 0, 576, 559},
             .font = kPickListFont,
             .row_height = 37,
             .visible_rows = HorsePickList::kVisibleRows,
             .text = Fixed(kYellow),
             .face = System(SystemColour::kInactiveCaptionText)}};

inline constexpr WindowDesign kTrainerPickDesign{
    .name = "TNoSuchTRAINER",
    .caption = PersonPickList::kTrainerCaption,
    .client_width = 559,
    .client_height = 559,
    .buttons = TitleButtons::kCloseOnly,
    .placement = Placement::kScreenCentredBelowTop,
    .list = {.name = "TrainerList",
             .spoken_name = "Trainers around the name",
             .box = {0, 0, 559, 559},
             .font = kPickListFont,
             .row_height = 37,
             .visible_rows = PersonPickList::kVisibleRows,
             .text = Fixed(kYellow),
             .face = System(SystemColour::kGrayText)},
    .row_characters = static_cast<int>(PersonPickList::kRowLength)};

inline constexpr WindowDesign kJockeyPickDesign{
    .name = "TNoSuchJockey",
    .caption = PersonPickList::kJockeyCaption,
    .client_width = 559,
    .client_height = 559,
    .buttons = TitleButtons::kCloseOnly,
    .placement = Placement::kScreenCentredBelowTop,
    .list = {.name = "JockeyList",
             .spoken_name = "Jockeys around the name",
             .box = {0, 0, 559, 559},
             .font = kPickListFont,
             .row_height = 37,
             .visible_rows = PersonPickList::kVisibleRows,
             .text = Fixed(kYellow),
             .face = System(SystemColour::kInactiveCaptionText)},
    .row_characters = static_cast<int>(PersonPickList::kRowLength)};

inline constexpr WindowDesign kBookListDesign{.name = "TPDFbooks",
                                              .caption = BookList::kCaption,
                                              .client_width = 600,
                                              .client_height = 596,
                                              .buttons = TitleButtons::kMinimizeAndClose,
                                              .placement = Placement::kOverMainBelowTop,
                                              .list = {.name = "BookList",
                                                       .spoken_name = "Condition books",
                                                       .box = {0, 0, 600, 596},
                                                       .font = {kLucidaConsole, 37, true},
                                                       .row_height = 37,
                                                       .visible_rows = BookList::kVisibleRows,
                                                       .text = Fixed(kGreen),
                                                       .face = Fixed(kCream),
                                                       .rows = RowText::kFileNames}};

// The web link chooser: the label WebMenu above the list.
inline constexpr Label kWebMenu{
    "WebMenu", "Select Website", {8, 6, 424, 34}, {kLucidaConsole, 27, true}, 0, false};
inline constexpr WindowDesign kWebLinkDesign{.name = "TWebLinkForm",
                                             .caption = WebLinks::kCaption,
                                             .client_width = 440,
                                             .client_height = 136,
                                             .buttons = TitleButtons::kCloseOnly,
                                             .placement = Placement::kOverMain,
                                             .list = {.name = "WebList",
                                                      .spoken_name = "Web sites",
                                                      .box = {0, 45, 440, 91},
                                                      .font = {kLucidaConsole, 29, false},
                                                      .row_height = 29,
                                                      .visible_rows = WebLinks::kVisibleRows,
                                                      .text = System(SystemColour::kWindowText),
                                                      .face = System(SystemColour::kWindow)},
                                             .heading = &kWebMenu};

// The history list, with its three buttons below the list.
inline constexpr WindowDesign kHistoryDesign{.name = "THorseHistoryForm",
                                             .caption = HorseHistory::kCaption,
                                             .client_width = 270,
                                             .client_height = 664,
                                             .buttons = TitleButtons::kCloseOnly,
                                             .placement = Placement::kOverMainRightOfLeft,
                                             .list = {.name = "HorseHistoryMenu",
                                                      .spoken_name = "Horses looked up",
                                                      .box = {0, 0, 270, 634},
                                                      .font = {kLucidaConsole, 21, false},
                                                      .row_height = 21,
                                                      .visible_rows = HorseHistory::kRows,
                                                      .text = Fixed(kAqua),
                                                      .face = Fixed(kHistoryGrey)}};
struct ButtonDesign {
  const char* name;
  const char* text;
  Box box;
};
inline constexpr FontDesign kHistoryButtonFont{kLucidaConsole, 19, false};
inline constexpr ButtonDesign kSaveButton{"SaveButton", "SAVE", {2, 632, 88, 32}};
inline constexpr ButtonDesign kLoadButton{"LoadButton", "LOAD", {91, 632, 88, 32}};
inline constexpr ButtonDesign kClearButton{"ClearButton", "CLEAR", {180, 632, 88, 32}};

// The combination browser: 808 by 751 with the frame of a sizeable window,
// so 792 by 712 inside, one line taller for the heading over the list's
// columns and one more for the record of the rows shown under the list. The
// person's labels and the heading above the list; below it the record line,
// the sort group, the fifteen check boxes and the two buttons.
inline constexpr int kRecordLineHeight = 22;
inline constexpr int kComboHeadingHeight = 19;  // a row of the list
// How far the controls under the list stand below their designed places.
inline constexpr int kBelowComboList = kComboHeadingHeight + kRecordLineHeight;
inline constexpr WindowDesign kCombinationDesign{
    .name = "TNoSuchCOMBO",
    .caption = CombinationBrowser::kCaption,
    .client_width = 792,
    .client_height = 712 + kBelowComboList,
    .buttons = TitleButtons::kCloseOnly,
    .placement = Placement::kOverMainBelowTop,
    .list = {.name = "ComboList",
             .spoken_name = "Horses and their last races",
             .box = {0, 30 + kComboHeadingHeight, 792, 593},
             .font = {kLucidaConsole, 19, true},
             .row_height = 19,
             .visible_rows = CombinationBrowser::kVisibleRows,
             .text = Fixed(kYellow),
             .face = System(SystemColour::kInactiveCaptionText)}};
inline constexpr FontDesign kCombinationControlFont{kLucidaConsole, 11, false};
inline constexpr Label kHumanLabel{
    "HumanLabel", "HumanLabel", {8, 4, 220, 24}, {kLucidaConsole, 19, true}, 0, false};
inline constexpr Label kHumanName{
    "HumanName", "HumanName", {236, 4, 464, 24}, {kLucidaConsole, 19, true}, 0, false};
// Opens the person's angle table beside the browser.
inline constexpr ButtonDesign kAnglesButton{
    "AnglesButton", BrowserAngles::kButtonCaption, {706, 3, 82, 26}};
// The heading over the list's columns: a row above the list's border in the
// list's font and colours, its text where the list's rows put theirs.
inline constexpr const char* kComboHeadingName = "ComboHeading";
inline constexpr Box kComboHeadingBox{0, 30, 792, kComboHeadingHeight};
inline constexpr Label kRecordLine{"RecordLine",
                                   "",
                                   {8, 625 + kComboHeadingHeight, 776, kRecordLineHeight},
                                   {kLucidaConsole, 15, true},
                                   0,
                                   false};
inline constexpr Box kRadioSortBox{4, 628 + kBelowComboList, 290, 80};
inline constexpr const char* kRadioSortName = "RadioSort";
inline constexpr const char* kRadioSortCaption = "Sort";
inline constexpr std::array<const char*, 4> kRadioSortItems = {"Horse", "Human", "Track", "Date"};
// The item renamed to the other person's kind when the browser opens.
inline constexpr std::size_t kHumanSortItem = 1;
// The check boxes' names in the browser's order of its boxes (ComboBox),
// whose texts the browser gives; the last one is renamed to the other
// person's kind when the browser opens. They are laid out in rows of five.
inline constexpr std::array<const char*, kComboBoxCount> kComboCheckBoxNames = {
    "ColtsBox",  "FilliesBox", "TwoYearOldBox", "ThreeYearOldBox", "FourAndUpBox",
    "DirtBox",   "TurfBox",    "ShortBox",      "LongBox",         "MaidenBox",
    "OneWinBox", "TwoWinsBox", "OpenBox",       "TrackBox",        "HumanBox",
};
inline constexpr int kCheckBoxesLeft = 298, kCheckBoxesTop = 632 + kBelowComboList;
inline constexpr int kCheckBoxWidth = 83, kCheckBoxHeight = 24;
inline constexpr int kCheckBoxesPerRow = 5;
inline constexpr ButtonDesign kSaveListButton{
    "SaveListButton", "Save List", {714, 634 + kBelowComboList, 74, 30}};
inline constexpr ButtonDesign kResetButton{
    "ResetButton", "RESET", {714, 674 + kBelowComboList, 74, 30}};

// The chart browser: 1088 by 640 with the frame of a sizeable window, so
// 1072 by 601 inside, and a heading's height taller for the headings over
// its three lists, which stand side by side. The race list is wide enough
// for a whole row (39 characters with a winner's name of 24, 10 pixels a
// character in the font that stands for Consolas here) and the three are
// centred in the window.
inline constexpr int kChartHeadingHeight = 22;
inline constexpr int kChartListsTop = 13 + kChartHeadingHeight;
inline constexpr int kChartListHeight = 575;
inline constexpr int kDayListLeft = 72, kTrackListLeft = 328, kRaceListLeft = 592;
inline constexpr int kDayListWidth = 240, kTrackListWidth = 240, kRaceListWidth = 408;
inline constexpr FontDesign kChartListFont{kConsolas, 16, false};
inline constexpr FontDesign kChartHeadingFont{kConsolas, 16, true};
inline constexpr WindowDesign kChartBrowserDesign{
    .name = "TChartBrowser",
    .caption = ChartBrowser::kCaption,
    .client_width = 1072,
    .client_height = 601 + kChartHeadingHeight,
    .buttons = TitleButtons::kMinimizeAndClose,
    .placement = Placement::kScreenCentred,
    .list = {.name = "DateListBox",
             .spoken_name = "Race days",
             .box = {kDayListLeft, kChartListsTop, kDayListWidth, kChartListHeight},
             .font = {kConsolas, 16, true},
             .row_height = 19,
             .visible_rows = ChartBrowser::kVisibleRows,
             .text = Fixed(kBlack),
             .face = System(SystemColour::kWindow)}};
inline constexpr ListDesign kTrackListDesign{
    .name = "TrackListBox",
    .spoken_name = "Tracks of the day",
    .box = {kTrackListLeft, kChartListsTop, kTrackListWidth, kChartListHeight},
    .font = kChartListFont,
    .row_height = 19,
    .visible_rows = ChartBrowser::kTrackRows,
    .text = Fixed(kBlack),
    .face = System(SystemColour::kWindow)};
inline constexpr ListDesign kRaceListDesign{
    .name = "RaceListBox",
    .spoken_name = "Races of the card",
    .box = {kRaceListLeft, kChartListsTop, kRaceListWidth, kChartListHeight},
    .font = kChartListFont,
    .row_height = 19,
    .visible_rows = ChartBrowser::kRaceRows,
    .text = Fixed(kBlack),
    .face = System(SystemColour::kWindow)};
// The headings, each over its list and as wide; a heading is read out by its
// text and names the list it stands over.
inline constexpr int kChartHeadingTop = kChartListsTop - kChartHeadingHeight;
inline constexpr Label kDayHeading{
    "DayHeading",
    "Race days",
    {kDayListLeft, kChartHeadingTop, kDayListWidth, kChartHeadingHeight},
    kChartHeadingFont,
    0,
    false};
inline constexpr Label kTrackHeading{
    "TrackHeading",
    "Tracks of the day",
    {kTrackListLeft, kChartHeadingTop, kTrackListWidth, kChartHeadingHeight},
    kChartHeadingFont,
    0,
    false};
inline constexpr Label kRaceHeading{
    "RaceHeading",
    "Races of the card",
    {kRaceListLeft, kChartHeadingTop, kRaceListWidth, kChartHeadingHeight},
    kChartHeadingFont,
    0,
    false};

}  // namespace quorrel::gui

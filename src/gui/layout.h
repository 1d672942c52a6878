#pragma once

#include <array>
#include <cstdint>

// The main window's stored design as one table: both layouts of the window,
// the positions, sizes, texts, colours and fonts of its controls, and the
// small windows beside it. Sizes are device-independent pixels.
namespace quorrel::gui {

struct Box {
  int left, top, width, height;
};

// Font families as the design names them, each with the family that stands
// for it here (fontconfig's metric or look-alike); the first one installed
// is used.
struct FontFamilies {
  const char* design;
  const char* here;
};
inline constexpr FontFamilies kLucidaConsole{"Lucida Console", "DejaVu Sans Mono"};
inline constexpr FontFamilies kConsolas{"Consolas", "DejaVu Sans Mono"};
inline constexpr FontFamilies kCourierNew{"Courier New", "Liberation Mono"};
// The report screen's "Terminal" cells: Unifont's 8-pixel-wide half-width
// glyphs stretched to the cell width, DejaVu Sans Mono where it is missing.
inline constexpr FontFamilies kTerminal{"Unifont", "DejaVu Sans Mono"};

struct FontDesign {
  FontFamilies families;
  int pixel_size;
  bool bold;
};

inline constexpr uint32_t kWindowBackground = 0xFFFDF8;  // red 255, green 253, blue 248
inline constexpr uint32_t kMoneyGreen = 0xC0DCC0;
inline constexpr uint32_t kTeal = 0x008080;  // the PRINT label while printing
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kAqua = 0x00FFFF;
inline constexpr uint32_t kGrey = 0x808080;
inline constexpr uint32_t kMaroon = 0x800000;

inline constexpr FontDesign kFormFont{kLucidaConsole, 12, false};

// The controls that are the same in both layouts. A listener hears a label
// by the text it shows.
struct Label {
  const char* name;  // the control's design name, its objectName
  const char* text;
  Box box;
  FontDesign font;
  uint32_t colour;  // of the label's face; the text is black
  bool centred;
};
// What a listener hears for the controls that show no words of their own
// (every other control is heard by the text it shows).
inline constexpr const char* kNameEditSpokenName = "Horse name";
inline constexpr const char* kGlassSpokenName = "Report screen";
inline constexpr const char* kAlternateViewSpokenName = "Figure view";  // then the digit shown

inline constexpr Box kNameEditBox{4, 4, 440, 43};
inline constexpr FontDesign kNameEditFont{kConsolas, 32, false};
inline constexpr Label kOrient{
    "ORIENT", "[orient]", {444, 4, 180, 45}, {kLucidaConsole, 24, false}, kWindowBackground, true};
inline constexpr Label kAlternateView{
    "AlternateView", "0", {630, 10, 30, 30}, {kLucidaConsole, 16, true}, kMoneyGreen, false};
inline constexpr Label kHardCopyLabel{
    "HardCopyLabel", "PRINT", {675, 10, 90, 30}, {kLucidaConsole, 24, false}, kMoneyGreen, false};
inline constexpr int kGlassLeft = 0;
inline constexpr int kGlassTop = 51;
inline constexpr int kGlassColumns = 80;

// The four big labels and the F-key label under each, left to right.
struct CommandLabels {
  const char* name;
  const char* text;
  FontDesign font;
  const char* key_name;
  const char* key_text;
  int key_height;
};
inline constexpr int kCommandLabelWidth = 180;
inline constexpr int kCommandLabelHeight = 60;
inline constexpr int kKeyLabelWidth = 30;
inline constexpr int kKeyLabelBelow = 45;  // the F-key label's top below its big label's
inline constexpr FontDesign kKeyLabelFont{kLucidaConsole, 13, false};
inline constexpr std::array<CommandLabels, 4> kCommandLabels = {{
    {"WebLinkLabel", "Web Links", {kLucidaConsole, 19, true}, "f9label", "F9 ", 15},
    {"ChartLabel", "PDF Resources", {kLucidaConsole, 19, true}, "f10label", "F10", 15},
    {"TrainerLabel", "TRAINER", {kLucidaConsole, 21, true}, "f11label", "F11", 12},
    {"JockeyLabel", "JOCKEY", {kLucidaConsole, 21, true}, "f12label", "F12", 15},
}};

// What FormShow lays out from the layout flag.
struct WindowLayout {
  int client_width, client_height;
  int glass_width, glass_height;
  int glass_font_height;  // the Terminal font's cell height
  int command_labels_top;
  std::array<int, 4> command_labels_left;
  bool top_at_half_centred;  // else the window's top edge goes to 0
};
inline constexpr WindowLayout kLargeLayout{970, 557, 972, 411, 16, 477, {35, 275, 515, 755}, true};
inline constexpr WindowLayout kCompactLayout{804,  602, 806, 456, 19, 525, {12, 212, 412, 612},
                                             false};
inline constexpr const WindowLayout& LayoutFor(bool large) {
  return large ? kLargeLayout : kCompactLayout;
}

// The splash and help windows.
inline constexpr int kSmallWindowWidth = 384;
inline constexpr int kSmallWindowHeight = 262;
inline constexpr const char* kSplashCaption = "    initializing...";
// The help window's label holds the main window's keys (the session's
// kMainWindowKeys); the window is sized to it, this far around it.
inline constexpr Label kHelpLabel{
    "TESTLABEL", "", {16, 16, 0, 0}, {kLucidaConsole, 15, false}, kWindowBackground, false};

// The printer setup dialog, which has no caption of its own in the design.
inline constexpr const char* kPrinterSetupName = "PrinterSetupDialog1";
inline constexpr const char* kPrinterSetupCaption = "Printer Setup";

// The name entry's solid caret (BlockCaret).
inline constexpr int kCaretWidth = 6;
inline constexpr int kCaretHeight = 42;

// The list windows place themselves this far from the main window's edges.
inline constexpr int kListWindowLeft = 4;
inline constexpr int kListWindowTop = 24;

}  // namespace quorrel::gui

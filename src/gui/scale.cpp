/*
 * Turns designed lengths, boxes and fonts into drawn ones by one program-wide percentage; setting
 * it only stores the number, so geometry worked out earlier stays as it was.
 */
#include "gui/scale.h"

#include "gui/list_layout.h"

namespace quorrel::gui {
namespace {

int g_percent = PageScale::kDesignedPercent;

}  // namespace

int ScalePercent() { return g_percent; }
void SetScalePercent(int percent) { g_percent = percent; }

int Scaled(int length) { return PageScale::ScaledLength(length, g_percent); }

// The width is the distance between scaled edges: boxes 0 to 5 and 5 to 9 share the edge
// Scaled(5), however it rounds.
Box Scaled(const Box& box) {
  const int left = Scaled(box.left), top = Scaled(box.top);
  return {left, top, Scaled(box.left + box.width) - left, Scaled(box.top + box.height) - top};
}

FontDesign Scaled(const FontDesign& font) {
  return {font.families, Scaled(font.pixel_size), font.bold};
}

QRect RectOf(const Box& box) { return {box.left, box.top, box.width, box.height}; }

std::vector<PageScale::Size> DesignedWindowSizes() {
  std::vector<PageScale::Size> sizes;
  for (const WindowLayout* layout : {&kLargeLayout, &kCompactLayout})
    sizes.push_back({layout->client_width, layout->client_height});
  // A design not listed here is missing from the sizes.
  for (const WindowDesign* design :
       {&kHorsePickDesign, &kTrainerPickDesign, &kJockeyPickDesign, &kBookListDesign,
        &kWebLinkDesign, &kHistoryDesign, &kCombinationDesign, &kChartBrowserDesign})
    sizes.push_back({design->client_width, design->client_height});
  return sizes;
}

}  // namespace quorrel::gui

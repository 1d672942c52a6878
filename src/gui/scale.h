#pragma once

#include <QRect>
#include <vector>

#include "gui/layout.h"
#include "session/page_scale.h"

// The one factor by which every window draws its design: a window turns its
// design's boxes and font sizes into geometry through these when it lays
// itself out, so the page keeps its proportions at every step.
namespace quorrel::gui {

// The percentage the windows are drawn at (100: the design).
int ScalePercent();
void SetScalePercent(int percent);

// A designed length at the current scale.
int Scaled(int length);
// A box's edges scaled, so boxes that meet in the design still meet.
Box Scaled(const Box& box);
FontDesign Scaled(const FontDesign& font);
QRect RectOf(const Box& box);

// The client sizes of the designs of the main window (both layouts) and
// of every list window, at the designed size: the windows a screen must
// hold at a step.
std::vector<PageScale::Size> DesignedWindowSizes();

}  // namespace quorrel::gui

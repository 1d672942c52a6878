#pragma once

class QStyle;

namespace quorrel::gui {

// Whether `style` draws as Fusion: Fusion itself, or behind proxy styles
// (the program's block caret proxy changes only the text cursor's width),
// whose drawing the list boxes' faster drawing repeats.
bool DrawsAsFusion(const QStyle& style);

}  // namespace quorrel::gui

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/horse_file.h"
#include "session/centred_pick_list.h"

namespace quorrel {

// The list of horse names around the place where a name search ended: 15
// rows of a table of 255 index records around the centre, scrolled up to 120
// rows either way.
class HorsePickList : public CentredPickList {
 public:
  static constexpr int kOffsetLimit = 120;
  // The text of a table row for no record.
  static inline const std::string kNoHorse = std::string(31, '\x7F');

  static constexpr const char* kCaption = "NoSuchHORSE";

  explicit HorsePickList(Dialogs& dialogs);

  std::string Caption() const override { return kCaption; }
  WindowKind Kind() const override { return WindowKind::kHorsePickList; }

  // Fills the table around index record `centre`, shows its middle 15 rows
  // with the centre selected, and opens the window.
  void ShowHorsePickList(const HorseFile& horses, int32_t centre);

  // Table row `offset` (-127 .. 127).
  const std::string& TableRow(int offset) const;

 private:
  const std::string& TableText(int offset) const override { return TableRow(offset); }

  std::vector<std::string> table_;
};

}  // namespace quorrel

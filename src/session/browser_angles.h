#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database.h"
#include "reports/angle_page.h"
#include "reports/combination_rows.h"
#include "reports/person_starts.h"

namespace quorrel {

// The angle table of the combination browser's person, which follows the
// row selected in the browser: "this track" is its last race's track, "with
// the other person" the other person its row names. The person's starts are
// found once an opening; a new selection only tallies them again.
class BrowserAngles {
 public:
  static constexpr const char* kButtonCaption = "Angles";

  BrowserAngles(Database& db, DayNumber today) : db_(db), today_(today) {}

  // The person whose table Open makes: `number` of `kind`, named `name`.
  // Closes the table shown.
  void SetPerson(PersonKind kind, uint16_t number, const std::string& name);
  // Finds the person's starts, once an opening.
  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  // "Angles: trainer HOLLOWAY MARGARET".
  std::string Caption() const;
  // The table with the angles of `selected`, or without them when no row is
  // selected; the same lines until the selection names another track or
  // person.
  const std::vector<std::string>& Lines(const CombinationEntry* selected);

 private:
  struct RowAngles {
    AngleChoice choice;
    AnglePageNames names;
  };
  RowAngles AnglesOf(const CombinationEntry* row) const;

  Database& db_;
  DayNumber today_;
  bool open_ = false;
  PersonKind kind_ = PersonKind::kTrainer;
  uint16_t number_ = 0;
  std::string name_;
  std::vector<PersonStart> starts_;
  std::optional<AngleChoice> shown_choice_;  // what lines_ were tallied for
  std::vector<std::string> lines_;
};

}  // namespace quorrel

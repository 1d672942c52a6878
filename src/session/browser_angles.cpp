/*
 * Makes the text of one person's angle table and caches it under the choice it was tallied for.
 * SetPerson closes the table and names the person, Open finds the starts, and Lines turns the
 * selected browser row into a choice and tallies again when that choice differs from the cached
 * one. While the table is closed, Lines hands back the cleared, empty list.
 */
#include "session/browser_angles.h"

#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/combination_filters.h"

namespace quorrel {

void BrowserAngles::SetPerson(PersonKind kind, uint16_t number, const std::string& name) {
  Close();
  kind_ = kind;
  number_ = number;
  name_ = TrimTrailingBlanks(name);
}

void BrowserAngles::Open() {
  if (open_) return;
  starts_ = FindPersonStarts(db_.charts, {kind_, number_});
  shown_choice_.reset();
  open_ = true;
}

void BrowserAngles::Close() {
  open_ = false;
  starts_.clear();
  shown_choice_.reset();
  lines_.clear();
}

std::string BrowserAngles::Caption() const {
  return std::string("Angles: ") + (kind_ == PersonKind::kTrainer ? "trainer " : "jockey ") + name_;
}

BrowserAngles::RowAngles BrowserAngles::AnglesOf(const CombinationEntry* row) const {
  RowAngles angles;
  angles.names.kind = kind_;
  angles.names.person = name_;
  if (row == nullptr) return angles;
  if (const std::optional<int> track = ComboRowTrack(*row)) {
    angles.choice.track = *track;
    angles.names.track = TrimTrailingBlanks(TrackAbbrev(*track));
  }
  // From here on each early return keeps the track already found, so a row whose horse has no
  // record still gets its track angles.
  if (row->ComboHorseId >= db_.horses.NumberCount()) return angles;
  const int32_t record = db_.horses.ReadHorseMap(row->ComboHorseId);
  if (record <= 0) return angles;
  HorseRecord buffer;
  db_.horses.ReadHorseIndex(record, buffer);
  const HorseIndexRecord horse = HorseIndexRecord::Decode(buffer);
  const PersonKind other =
      kind_ == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer;
  const PersonFile& others = db_.Persons(other);
  const uint16_t field = other == PersonKind::kTrainer ? horse.TrainerNumber : horse.JockeyNumber;
  // The mask leaves the number bits of the stored field; a result of zero names nobody, so the
  // choice stays without another person.
  const uint16_t number = field & others.Parameters().number_mask;
  if (number == 0) return angles;
  angles.choice.other_person = number;
  angles.names.other = TrimTrailingBlanks(others.NameByNumber(field));
  return angles;
}

const std::vector<std::string>& BrowserAngles::Lines(const CombinationEntry* selected) {
  if (!open_) return lines_;
  const RowAngles angles = AnglesOf(selected);
  // An empty shown_choice_ is unequal to a default choice too, so the first call after Open
  // tallies even with no row selected.
  if (shown_choice_ != angles.choice) {
    lines_ =
        AnglePageLines(TallyAngles(starts_, kind_, angles.choice, today_), angles.names, today_);
    shown_choice_ = angles.choice;
  }
  return lines_;
}

}  // namespace quorrel

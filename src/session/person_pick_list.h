#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/person_file.h"
#include "session/centred_pick_list.h"

namespace quorrel {

// The list of trainer or jockey names around a centre record of the name
// index: 15 rows of a table of 127 records, scrolled up to 56 rows either
// way, and a typed name beginning that re-centres the table on the record it
// finds. One class serves both kinds of person.
class PersonPickList : public CentredPickList {
 public:
  static constexpr int kTableReach = 63;
  static constexpr int kOffsetLimit = 56;
  static constexpr std::size_t kSearchKeyLength = 16;
  // A row shows the whole name its record holds, without trailing blanks.
  static constexpr std::size_t kRowLength = kPersonNameLength;
  // The text of a table row for no record.
  static inline const std::string kNoPerson = std::string(16, '@');

  static constexpr const char* kTrainerCaption = "NoSuchTRAINER";
  static constexpr const char* kJockeyCaption = "NoSuchJockey";

  PersonPickList(PersonKind kind, Dialogs& dialogs);

  std::string Caption() const override {
    return kind_ == PersonKind::kTrainer ? kTrainerCaption : kJockeyCaption;
  }
  WindowKind Kind() const override {
    return kind_ == PersonKind::kTrainer ? WindowKind::kTrainerPickList
                                         : WindowKind::kJockeyPickList;
  }

  // Fills the table around index record `centre` of `persons` (which must
  // stay open while the window is), shows its middle 15 rows with the centre
  // selected, empties the search text and opens the window.
  void Show(const PersonFile& persons, int32_t centre);

  // The person number stored with the chosen row, as stored (the caller
  // masks it).
  [[nodiscard]] uint16_t ChosenNumber() const;
  const std::string& SearchKey() const { return search_key_; }

  struct TableEntry {
    std::string text;
    uint16_t number = 0;
  };
  // Table row `offset` (-63 .. 63).
  const TableEntry& TableRow(int offset) const;

 private:
  // The scrolling keys also empty the search text.
  void OnKeyDown(Key key) override;
  const std::string& TableText(int offset) const override { return TableRow(offset).text; }
  // Backspace empties the search text, and a character of code 32 .. 127
  // extends it and re-centres on the name it begins; the list's own
  // type-ahead follows every character.
  void CharacterTyped(char c) override;
  void FillNeighbourTable(int32_t centre);
  void Centre(int32_t centre);
  void TypeAhead(char c);

  PersonKind kind_;
  const PersonFile* persons_ = nullptr;
  std::vector<TableEntry> table_;
  std::string search_key_;
};

}  // namespace quorrel

/*
 * Writes the browser's list and its record line as comma-separated text. CombinationCsv takes the
 * names and age from a row's display text, the last race from its date key, and the finish and
 * tally from the chain at the same index. Both writers send their rows through AppendRow, which
 * quotes each field with CsvField. Unknown values become empty fields, so that the later columns
 * stay in place.
 */
#include "reports/combination_csv.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "data/day_number.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/combination_filters.h"

namespace quorrel {
namespace {

std::string IsoDateText(DayNumber day) {
  const CalendarDate date = DayToDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// The name as the row shows it, without trailing blanks; the name of nobody
// (characters of code 127) is empty.
std::string PersonField(const std::string& shown) {
  const std::string name = TrimTrailingBlanks(shown);
  // A name of blanks alone is empty after trimming and also gives an empty field; a single
  // character other than 127 keeps the whole name.
  return name.find_first_not_of('\x7F') == std::string::npos ? std::string() : name;
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

}  // namespace

// A text without any of the four characters is returned unchanged. Otherwise A "B", C becomes "A
// ""B"", C", with the inner quotes doubled as they are copied.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CombinationCsv(PersonKind kind, const CombinationList& rows,
                           const std::vector<ComboChain>& chains) {
  const bool trainer = kind == PersonKind::kTrainer;
  const std::string person = trainer ? "trainer" : "jockey";
  std::string out;
  AppendRow(out, {"age", "sex", "horse", trainer ? "jockey" : "trainer", "last_race", "race",
                  "track", "finish", person + "_starts", person + "_wins"});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CombinationEntry& row = rows[r];
    const ComboRowFields fields = ReadComboRowFields(row.Text);
    // A row text without a sex mark gives age 0, a blank mark and two empty names.
    std::vector<std::string> values = {std::to_string(fields.age), std::string(1, fields.mark),
                                       fields.horse, PersonField(fields.other_person)};
    // The four empty fields stand for date, race number, track and finish; with the four before
    // and the two after, the row still has the ten of the header.
    if (row.ComboDateKey.IsNone()) {
      values.insert(values.end(), 4, std::string());
    } else {
      const RaceWordParts race = DecodeRaceWord(row.ComboDateKey.Word());
      values.push_back(IsoDateText(row.ComboDateKey.Day()));
      values.push_back(std::to_string(race.race_number));
      values.push_back(TrimTrailingBlanks(TrackAbbrev(race.track)));
      // The chains must run parallel to the rows; at() throws when there are fewer of them, where
      // [] would read past the end.
      const ComboChain& chain = chains.at(r);
      values.push_back(chain.has_last_race && chain.finish != 0 ? std::to_string(chain.finish)
                                                                : std::string());
    }
    const RecordTally& with_person = chains.at(r).record.all;
    values.push_back(std::to_string(with_person.starts));
    values.push_back(std::to_string(with_person.wins));
    AppendRow(out, values);
  }
  return out;
}

std::string ComboRecordCsv(const ComboRecord& record) {
  std::string out;
  AppendRow(
      out, {"period", "starts", "wins", "win_percent", "top_three", "top_three_percent", "figure"});
  // The percentage of no starts is left empty, which also keeps a zero whole away from
  // RoundedPercent.
  const auto percent = [](int part, int whole) {
    return whole == 0 ? std::string() : std::to_string(RoundedPercent(part, whole));
  };
  // The pairs hold references to the record's two tallies, so nothing is copied and the record
  // must outlive the loop. The second label is built from kRecentDays and follows it if it
  // changes.
  for (const auto& [period, tally] : {std::pair<std::string, const RecordTally&>{"all", record.all},
                                      {std::to_string(kRecentDays) + " days", record.recent}}) {
    const std::optional<long> figure = AverageFigure(tally);
    AppendRow(out, {period, std::to_string(tally.starts), std::to_string(tally.wins),
                    percent(tally.wins, tally.starts), std::to_string(tally.top_three),
                    percent(tally.top_three, tally.starts),
                    figure ? std::to_string(*figure) : std::string()});
  }
  return out;
}

}  // namespace quorrel

#pragma once

// A small racing database for the page tests, and the tools to state whole
// expected rows by their columns.
#include <optional>
#include <string>
#include <vector>

#include "reports/horse_report.h"
#include "reports/loaded_data.h"
#include "support/fixture_database.h"

namespace quorrel::testing {

// An 80-column row of blanks with texts placed at 1-based columns.
class ExpectedRow {
 public:
  ExpectedRow() : text_(80, ' ') {}
  ExpectedRow& At(int column, const std::string& text) {
    text_.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return *this;
  }
  operator std::string() const { return text_; }  // NOLINT: rows compare as strings

 private:
  std::string text_;
};

// Answers the horse report's questions from a script: the pick list choices
// in order (nothing for Cancel) and an in-memory history.
class ScriptedHooks : public HorseReportHooks {
 public:
  std::vector<std::optional<std::string>> picks;
  std::vector<int32_t> pick_centres;
  std::vector<std::string> history;

  std::optional<std::string> ShowHorsePickList(int32_t centre) override {
    pick_centres.push_back(centre);
    if (picks.empty()) return std::nullopt;
    std::optional<std::string> pick = picks.front();
    picks.erase(picks.begin());
    return pick;
  }
  std::string HistoryRow0() const override { return history.empty() ? "@" : history.front(); }
  void RecordViewedHorse(const std::string& name) override {
    std::erase(history, name);
    history.insert(history.begin(), name);
  }
};

// An opened database written from `writer`, with the page and state the
// reports share, loaded for the day `today`.
class PageFixture {
 public:
  PageFixture(const DatabaseWriter& writer, DayNumber today) {
    writer.Write(folder_.Path());
    loaded_ = LoadAllData(db_, folder_.Path(), today, nav_);
  }
  ReportContext Context() { return {db_, loaded_, nav_, page_}; }
  std::string Row(int r) const { return page_.Row(r); }

  TempFolder folder_;
  Database db_;
  NavigationState nav_;
  LoadedData loaded_;
  ReportPage page_;
};

}  // namespace quorrel::testing

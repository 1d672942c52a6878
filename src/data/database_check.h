#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// One problem the consistency check found, at a record of a data file.
struct CheckProblem {
  static constexpr int64_t kNoRecord = -1;  // a problem of the whole file

  std::string file;    // the file's name in the data folder, such as "CHART.IDX"
  int64_t record = 0;  // or kNoRecord
  std::string text;
  bool operator==(const CheckProblem&) const = default;
};

// The outcome of one kind of check: how much it looked at and the first
// problems it found.
struct CheckKind {
  static constexpr std::size_t kListedProblems = 5;

  std::string name;     // such as "races"
  std::string checked;  // what it looked at, such as "63012 races, 580123 lines"
  int64_t problem_count = 0;
  std::vector<CheckProblem> first_problems;  // at most kListedProblems
  // The files it needed that could not be opened: what they hold was not checked.
  std::vector<std::string> missing;

  void Add(std::string file, int64_t record, std::string text);
};

// The consistency of the racing database in one data folder: the files open
// and their counts fit them; every sorted section is in order; each chart
// map entry points at a race whose lines carry the entry's key, in finish
// order with their finish bits; each previous-race key and each horse's
// last-race key resolves to a line of the same horse, a previous race with
// a smaller key (an earlier day, or an earlier race of the day), so every
// chain ends; the horse map and index agree; the person maps, indexes and
// horse lists resolve. Every read is bounds-checked, it holds no more than a
// table of the races and never follows a chain, so damaged data can neither
// crash nor hang it.
struct DatabaseCheck {
  std::vector<CheckKind> kinds;
  bool Clean() const;
};

DatabaseCheck CheckDatabase(const std::string& data_folder);

}  // namespace quorrel

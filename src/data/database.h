#pragma once

#include <string>

#include "data/chart_file.h"
#include "data/horse_file.h"
#include "data/person_file.h"

namespace quorrel {

// The opened racing database: the four file sets of one data folder.
struct Database {
  ChartFile charts;
  HorseFile horses;
  TrainerFile trainers;
  JockeyFile jockeys;

  // Opens charts, horses, trainers and jockeys in this order, all from the
  // folder `folder` named as the opening began; an IoError leaves every file
  // set closed.
  void OpenAll(const std::string& folder) { OpenAll(HeldFolder(folder)); }
  void OpenAll(const HeldFolder& folder);
  // Closes jockeys, trainers, horses and charts in this order.
  void CloseAll();

  // The file set of one kind of person.
  const PersonFile& Persons(PersonKind kind) const;
};

}  // namespace quorrel

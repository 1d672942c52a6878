/*
 * Opens and closes the four file sets as one unit.
 */
#include "data/database.h"

namespace quorrel {

void Database::OpenAll(const HeldFolder& folder) {
  try {
    charts.OpenChartFiles(folder);
    horses.OpenHorseFiles(folder);
    trainers.OpenTrainerFiles(folder);
    jockeys.OpenJockeyFiles(folder);
    // Taken after OpenHorseFiles, so the count is that of the horse files just opened.
    trainers.SetHorseNumberCount(horses.NumberCount());
    jockeys.SetHorseNumberCount(horses.NumberCount());
  } catch (...) {
    // Sets opened before the failure are closed too, then the caller gets the same exception.
    CloseAll();
    throw;
  }
}

const PersonFile& Database::Persons(PersonKind kind) const {
  if (kind == PersonKind::kTrainer) return trainers;
  return jockeys;
}

void Database::CloseAll() {
  jockeys.CloseJockeyFiles();
  trainers.CloseTrainerFiles();
  horses.CloseHorseFiles();
  charts.CloseChartFiles();
}

}  // namespace quorrel

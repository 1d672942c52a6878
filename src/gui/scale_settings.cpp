/*
 * Reads and writes one percentage in an INI file; failures come back as the designed percentage on
 * reading and as false on writing.
 */
#include "gui/scale_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "gui/qt_path.h"
#include "session/page_scale.h"

namespace quorrel::gui {
namespace {

constexpr const char* kScaleKey = "Windows/Scale";

}  // namespace

int ReadScaleChoice(const std::string& file) {
  if (file.empty()) return PageScale::kDesignedPercent;
  const QtOpenablePath path(file);
  if (path.Name().isEmpty()) return PageScale::kDesignedPercent;
  const QSettings settings(path.Name(), QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return PageScale::kDesignedPercent;
  bool number = false;
  const int percent = settings.value(kScaleKey).toInt(&number);
  // A missing or non-numeric value leaves number false, so the 0 that toInt then returns is not
  // taken for a choice.
  return number && PageScale::StepOf(percent) ? percent : PageScale::kDesignedPercent;
}

bool KeepScaleChoice(const std::string& file, int percent) {
  if (file.empty()) return false;
  const QtOpenablePath path(file);
  if (path.Name().isEmpty()) return false;
  QDir().mkpath(QFileInfo(path.Name()).absolutePath());
  QSettings settings(path.Name(), QSettings::IniFormat);
  settings.setValue(kScaleKey, percent);
  // setValue changes only memory; sync writes the file now, so the status below tells of the
  // write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace quorrel::gui

#include "writer/demo_database.h"

namespace quorrel {

bool ParseDemoSize(std::string_view text, DemoSize& size) {
  if (text == "small") size = DemoSize::kSmall;
  else if (text == "full") size = DemoSize::kFull;
  else if (text == "max") size = DemoSize::kMax;
  else return false;
  return true;
}

DatabaseWriter BuildDemoDatabase(const DemoOptions&, const DatabaseWriter::Progress&) {
  return {};
}

WrittenCounts WriteDemoDatabase(const std::string& folder, const DemoOptions& options,
                                const DatabaseWriter::Progress& progress) {
  return BuildDemoDatabase(options, progress).Write(folder, progress);
}

}  // namespace quorrel

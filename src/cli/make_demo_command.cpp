#include "cli/make_demo_command.h"

#include <iostream>
#include <memory>

#include "writer/demo_database.h"

namespace quorrel {

void AddMakeDemoCommand(CLI::App& app, const DataFolderOptions& folders, int& exit_code) {
  CLI::App* command = app.add_subcommand("make-demo", "write a demo racing database into the data folder");
  auto seed = std::make_shared<uint64_t>(1);
  auto size = std::make_shared<std::string>("small");
  command->add_option("--seed", *seed, "seed of the generator")->capture_default_str();
  command->add_option("--size", *size, "small, full or max")
      ->check(CLI::IsMember({"small", "full", "max"}))
      ->capture_default_str();
  command->callback([&folders, &exit_code, seed, size] {
    DemoOptions options;
    options.seed = *seed;
    ParseDemoSize(*size, options.size);
    const std::string folder = folders.DataFolderPath();
    WrittenCounts counts = WriteDemoDatabase(folder, options);
    std::cout << "demo database in " << folder << ": " << counts.races << " races\n";
    exit_code = 0;
  });
}

}  // namespace quorrel

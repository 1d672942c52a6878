#include <iostream>

#include "CLI/CLI.hpp"
#include "cli/data_folder_option.h"
#include "cli/make_demo_command.h"
#include "platform/io_error.h"

int main(int argc, char** argv) {
  CLI::App app{"quorrel: the racing database's pages as text, and the demo database"};
  app.require_subcommand(1);
  quorrel::DataFolderOptions folders;
  folders.AddTo(app);
  int exit_code = 0;
  quorrel::AddMakeDemoCommand(app, folders, exit_code);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  } catch (const quorrel::IoError& error) {
    std::cerr << "quorrel: " << error.what() << '\n';
    return 3;
  }
  return exit_code;
}

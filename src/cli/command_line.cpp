/*
 * Builds the command tree, parses argv against it and turns the outcome into an exit status.
 * Commands are handed one options object and one exit code by reference. CLI11 fills the options
 * and runs the chosen command's callback inside parse, so the exit code is settled when parse
 * returns.
 */
#include "cli/command_line.h"

#include <iostream>

#include "CLI/CLI.hpp"
#include "cli/check_command.h"
#include "cli/exchange_commands.h"
#include "cli/global_options.h"
#include "cli/make_demo_command.h"
#include "cli/name_list_commands.h"
#include "cli/report_commands.h"
#include "cli/usage.h"
#include "platform/io_error.h"

namespace quorrel {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"quorrel: the racing database's pages as text, and the demo database", "quorrel"};
  app.require_subcommand(1);
  quorrel::GlobalOptions options;
  options.AddTo(app);
  quorrel::AddVersionFlag(app);
  quorrel::SetUsageMessages(app);
  int exit_code = 0;
  quorrel::AddReportCommands(app, options, exit_code);
  quorrel::AddPersonCommands(app, options, exit_code);
  quorrel::AddNameListCommands(app, options, exit_code);
  quorrel::AddCheckCommand(app, options, exit_code);
  quorrel::AddMakeDemoCommand(app, options, exit_code);
  quorrel::AddImportCommand(app, options, exit_code);
  quorrel::AddExportCommand(app, options, exit_code);
  quorrel::AddHelpCommand(app);
  quorrel::AddGlobalOptionsToCommandHelp(app);
  // Lets a global option written after the command's name reach the app. The loop visits only
  // commands already added, so it follows the registrations.
  for (CLI::App* command : app.get_subcommands({})) command->fallthrough();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A help request gives 0; other parse errors, including a ValidationError thrown by a
    // command's callback, give 2.
    return app.exit(error) == 0 ? 0 : 2;
  } catch (const quorrel::IoError& error) {
    std::cerr << "quorrel: " << error.what() << '\n';
    return 3;
  } catch (const std::exception& error) {
    std::cerr << "quorrel: " << error.what() << '\n';
    return 1;
  }
  return exit_code;
}

}  // namespace quorrel

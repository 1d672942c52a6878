#include "cli/usage.h"

#include <iostream>
#include <memory>

namespace quorrel {
namespace {

std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The command that was named, if any.
const CLI::App* ChosenCommand(const CLI::App& app) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  return chosen.empty() ? nullptr : chosen.front();
}

// For words left after a command whose one argument is a name: the whole
// name as it should have been quoted.
std::string QuotedNameAdvice(const CLI::App& command, const std::vector<std::string>& extra) {
  for (const char* name : {"NAME", "KEY", "PREFIX"}) {
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr || option->count() == 0) continue;
    const std::string whole = option->as<std::string>() + " " + Joined(extra);
    return command.get_name() + " takes one " + name +
           "; quote a name of more than one word: " + command.get_name() + " \"" + whole + "\"";
  }
  return {};
}

std::string Message(const CLI::App& app, const CLI::Error& error) {
  const CLI::App* command = ChosenCommand(app);
  const std::vector<std::string> extra = app.remaining();
  if (command == nullptr && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const std::string commands = "; the commands are " + CommandNames(app);
    return extra.empty() ? "a command is required" + commands
                         : "no command \"" + extra.front() + "\"" + commands;
  }
  if (command != nullptr && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    if (std::string advice = QuotedNameAdvice(*command, extra); !advice.empty()) return advice;
  }
  return error.what();
}

}  // namespace

void SetUsageMessages(CLI::App& app) {
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    const CLI::App* command = ChosenCommand(*failed);
    const bool named = command != nullptr && command->get_name() != "help";
    const std::string see = named ? "quorrel help " + command->get_name() : "quorrel help";
    return "quorrel: " + Message(*failed, error) + "\nquorrel: see \"" + see + "\"\n";
  });
}

void AddHelpCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("help", "the help of the tool or of one command");
  auto name = std::make_shared<std::string>();
  command->add_option("COMMAND", *name, "the command");
  command->callback([&app, name] {
    if (name->empty()) {
      std::cout << app.help();
      return;
    }
    const CLI::App* named = nullptr;
    for (const CLI::App* each : app.get_subcommands([](const CLI::App*) { return true; }))
      if (each->get_name() == *name) named = each;
    if (named == nullptr)
      throw CLI::ValidationError(
          "COMMAND", "no command \"" + *name + "\"; the commands are " + CommandNames(app));
    std::cout << named->help(app.get_name());
  });
}

void AddVersionFlag(CLI::App& app) {
  app.set_version_flag("--version", "quorrel " QUORREL_VERSION);
}

}  // namespace quorrel

/*
 * Shapes how a CLI11 app answers bad usage and shows help. When parsing fails, the failure message
 * looks up the chosen command, rewords the error where it has better words than CLI11, and adds a
 * second line naming the help to read. The help command prints from the same app, and the options
 * of the app itself become the footer of the commands other than help.
 */
#include "cli/usage.h"

#include <iostream>
#include <memory>

namespace quorrel {
namespace {

std::string CommandNames(const CLI::App& app) {
  std::string names;
  // A filter that accepts everything lists all commands added to the app; without a filter CLI11
  // returns just those parsed from the command line.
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
  // Without an argument get_subcommands gives the commands found on the command line, so the
  // result is empty when parsing failed before one was named.
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  return chosen.empty() ? nullptr : chosen.front();
}

// For words left after a command whose one argument is a name: the whole
// name as it should have been quoted.
std::string QuotedNameAdvice(const CLI::App& command, const std::vector<std::string>& extra) {
  // An option after the name is an option, even one the command does not take.
  if (extra.front().size() > 1 && extra.front().front() == '-')
    return command.get_name() + " takes no option " + extra.front();
  for (const char* name : {"NAME", "KEY", "PREFIX"}) {
    const CLI::Option* option = command.get_option_no_throw(name);
    // An option with no value cannot be the start of a split name, so the next spelling is tried.
    if (option == nullptr || option->count() == 0) continue;
    // The value already taken is the first word and the leftovers follow it: NAME given as A with
    // B and C left over is advised as "A B C".
    const std::string whole = option->as<std::string>() + " " + Joined(extra);
    return command.get_name() + " takes one " + name +
           "; quote a name of more than one word: " + command.get_name() + " \"" + whole + "\"";
  }
  // Empty means no advice, and Message then falls back to the text of the error.
  return {};
}

std::string Message(const CLI::App& app, const CLI::Error& error) {
  const CLI::App* command = ChosenCommand(app);
  const std::vector<std::string> extra = app.remaining();
  // With no command chosen, leftover words tell an unknown command from a missing one: the first
  // of them is quoted as the unknown name.
  if (command == nullptr && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const std::string commands = "; the commands are " + CommandNames(app);
    return extra.empty() ? "a command is required" + commands
                         : "no command \"" + extra.front() + "\"" + commands;
  }
  if (command != nullptr && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr &&
      !extra.empty()) {
    if (std::string advice = QuotedNameAdvice(*command, extra); !advice.empty()) return advice;
  }
  const std::string text = error.what();
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    // "--profile excludes --data" reads as if only one of them knew.
    const std::size_t at = text.find(" excludes ");
    // " excludes " is 10 characters long, so the second name starts at at + 10: "--profile
    // excludes --data" becomes "--profile and --data exclude each other".
    if (at != std::string::npos)
      return text.substr(0, at) + " and " + text.substr(at + 10) + " exclude each other";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // "--profile: At Most 1 required but received 2": an option given twice.
    const std::size_t at = text.find(": At Most 1 required");
    if (at != std::string::npos) return text.substr(0, at) + " is given more than once";
  }
  return text;
}

}  // namespace

void SetUsageMessages(CLI::App& app) {
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    const CLI::App* command = ChosenCommand(*failed);
    // A failure in help itself points to plain "quorrel help", not to "quorrel help help".
    const bool named = command != nullptr && command->get_name() != "help";
    const std::string see = named ? "quorrel help " + command->get_name() : "quorrel help";
    return "quorrel: " + Message(*failed, error) + "\nquorrel: see \"" + see + "\"\n";
  });
}

void AddGlobalOptionsToCommandHelp(CLI::App& app) {
  std::vector<const CLI::Option*> global;
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (name != "--help" && name != "--version") global.push_back(option);
  }
  // make_group belongs to CLI::Formatter and not to its base class, so an app with another kind of
  // formatter gets no footers.
  const auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
  if (formatter == nullptr) return;
  std::string text =
      formatter->make_group("Options of every command, before or after its name", false, global);
  // The help puts a blank line before the footer already.
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  // An empty filter selects all commands, parsed or not.
  for (CLI::App* command : app.get_subcommands({}))
    if (command->get_name() != "help") command->footer(text);
}

void AddHelpCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("help", "the help of the tool or of one command");
  // The option writes into this string during parsing, after this function has returned, so the
  // callback shares its ownership. The app is captured by reference and must outlive the callback.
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
    // Passing the tool's name puts it before the command's name in the usage line.
    std::cout << named->help(app.get_name());
  });
}

void AddVersionFlag(CLI::App& app) {
  app.set_version_flag("--version", "quorrel " QUORREL_VERSION);
}

}  // namespace quorrel

/*
 * Turns the argument list into an Invocation, or into the message for the first usage error met.
 * One pass from left to right fills the options and collects the file names, and an option that
 * needs a value may move the loop on by one argument. Help, version and the number of files are
 * looked at after the pass, so an unknown option is an error even next to --help.
 */
#include "CommandArguments.h"

#include <optional>
#include <vector>

#include "NumberField.h"

namespace drawimport {
namespace {

// Two digits at most keep the sum from overflowing and refuse "007". The limit goes with
// kMostNumbers: a maximum above 99 would need more digits here.
std::optional<int> countArgument(std::string_view text) {
  if (!isWholeNumber(text) || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  if (value < 1 || value > kMostNumbers) return std::nullopt;
  return value;
}

}  // namespace

std::variant<Invocation, std::string> parseArguments(std::span<const std::string_view> arguments) {
  Invocation invocation;
  std::vector<std::string_view> files;
  bool optionsEnded = false;
  bool helpAsked = false;
  bool versionAsked = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" counts as a file name, and after "--" so does everything else, even "-out".
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      files.push_back(argument);
      continue;
    }
    // --name=value and --name value alike for the options that take one.
    std::optional<std::string_view> value;
    // The cut is at the first equals sign, so the value itself may contain more of them.
    const std::size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    // Moves i on when the value is the next argument, or the loop would read it again as a file or
    // option. The next argument is taken whatever it looks like: "--numbers --force" tries
    // "--force" as the count.
    const auto takeValue = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    if (argument == "--numbers") {
      const auto text = takeValue();
      const auto count = text ? countArgument(*text) : std::nullopt;
      if (!count) {
        return "--numbers needs a count from 1 to " + std::to_string(kMostNumbers);
      }
      invocation.options.numbers = count;
    } else if (argument == "--columns") {
      const auto text = takeValue();
      if (!text || text->empty())
        return std::string("--columns needs a list such as 5-10 or 'Ball 1,Ball 2'");
      invocation.options.columns = std::string(*text);
    } else if (value) {
      // An option that takes no value was given one, or the name is unknown. The original argument
      // is quoted, as argument has already been cut down to the name.
      return "unknown argument " + quoted(arguments[i]);
    } else if (argument == "--newest-first" || argument == "--oldest-first") {
      const FileOrder order =
          argument == "--newest-first" ? FileOrder::NewestFirst : FileOrder::OldestFirst;
      // The same order given twice is accepted; just the opposite one is an error.
      if (invocation.options.order != FileOrder::Unknown && invocation.options.order != order) {
        return std::string("--newest-first and --oldest-first exclude each other");
      }
      invocation.options.order = order;
    } else if (argument == "--force") {
      invocation.force = true;
    } else if (argument == "--help" || argument == "-h") {
      helpAsked = true;
    } else if (argument == "--version") {
      versionAsked = true;
    } else if (argument == "--") {
      optionsEnded = true;
    } else {
      return "unknown argument " + quoted(argument);
    }
  }
  // Comes before the count of files, so that neither action needs them. Help wins if both were
  // asked for.
  if (helpAsked || versionAsked) {
    invocation.action = helpAsked ? Invocation::Action::Help : Invocation::Action::Version;
    return invocation;
  }
  if (files.size() != 2) {
    return files.size() < 2 ? std::string("an INPUT and an OUTPUT file are needed")
                            : "unknown argument " + quoted(files[2]);
  }
  invocation.input = files[0];
  invocation.output = files[1];
  return invocation;
}

}  // namespace drawimport

#pragma once
// What the man pages and the completion say about a program, taken from the
// program's own definitions, and the renderers of roff and bash.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace velx::doc {

// One option or positional argument.
struct Arg {
  std::vector<std::string> names;  // "--port", "-p"; empty for a positional
  std::string value;               // what the value is ("DEV", "FILE.DBD", "crlf|cr"); empty for a switch
  std::string help;
  bool repeats = false;              // a positional that takes any number of words
  std::vector<std::string> choices;  // the words it takes, when they are not in value
};

// Where the completion looks for the value of an argument.
enum class ValueKind { None, Device, SystemDataFile, File, Directory, Choice };
ValueKind KindOf(const Arg& arg);
std::vector<std::string> Choices(const Arg& arg);

struct Section {
  std::string title;  // empty: no heading of its own
  std::vector<Arg> args;
};

struct Command {
  std::string name;  // empty: the program itself
  std::string help;
  std::vector<Section> sections;
};

struct Program {
  std::string name;
  std::vector<Command> commands;  // the first is the program itself
};

std::string PackageVersionText();
Program ToolProgram();
Program SimProgram();

// A CLI11 command's positionals (first, untitled), then its options by group.
std::vector<Section> SectionsFromApp(const CLI::App& app);

// Roff: text made safe, and the generated parts of the pages.
std::string RoffText(const std::string& text);
std::string ManCommands(const Program& program);
std::string ManOptions(const Program& program);
std::string ManEnvironment();
std::string ManExitCodes();

// The bash tables that the completion functions read.
std::string CompletionData(const std::vector<Program>& programs);

}  // namespace velx::doc

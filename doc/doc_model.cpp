/*
 * Builds a description of each program from its own option definitions and renders it as roff for
 * the man pages and as bash tables for the completion. ToolProgram and SimProgram fill a Program,
 * letting SectionsFromApp read the CLI11 parsers, which are set up but never run. The Man
 * functions and CompletionData then turn that Program into text. They rely on one rule: the first
 * command of a Program is the program itself, with an empty name, and the subcommands follow it.
 * KindOf and Choices interpret an argument's value text for both the model and the completion.
 */
#include "doc/doc_model.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/startup.h"
#include "cli/command.h"
#include "cli/exit_codes.h"
#include "package_version.h"
#include "screens/sheet_tables.h"
#include "program_options.h"

namespace velx::doc {

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Trim(const std::string& text) {
  size_t from = text.find_first_not_of(' ');
  // Text of nothing but spaces has no first character to start from, and substr would throw on
  // npos.
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// Single-quoted for bash.
std::string Quoted(const std::string& text) {
  // A quote cannot stand inside single quotes, so the string is closed, an escaped quote added and
  // the string opened again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The kind as the completion's tables name it; "=a|b" for a choice of words.
std::string KindWord(const Arg& arg) {
  switch (KindOf(arg)) {
    case ValueKind::Device: return "device";
    case ValueKind::SystemDataFile: return "dbd";
    case ValueKind::File: return "file";
    case ValueKind::Directory: return "dir";
    case ValueKind::Choice: {
      std::string words = "=";
      // Each word brings its own bar and the last bar is then dropped: crlf and cr give
      // "=crlf|cr|", then "=crlf|cr".
      for (const std::string& choice : Choices(arg)) words += choice + "|";
      words.pop_back();
      return words;
    }
    case ValueKind::None: break;
  }
  return "none";
}

// The head of an option in roff: bold names, the value in italics.
std::string RoffHead(const std::vector<const Arg*>& aliases) {
  // The value is repeated after each name, so --port and -p with the value DEV read as "--port
  // DEV, -p DEV".
  std::string head;
  for (const Arg* arg : aliases) {
    for (const std::string& name : arg->names) {
      if (!head.empty()) head += ", ";
      head += "\\fB" + RoffText(name) + "\\fR";
      if (!arg->value.empty()) head += " \\fI" + RoffText(arg->value) + "\\fR";
    }
  }
  return head;
}

// Options of a section, consecutive ones with the same help under one head.
std::string RoffArgs(const std::vector<Arg>& args) {
  std::string out;
  for (size_t i = 0; i < args.size();) {
    std::vector<const Arg*> aliases{&args[i]};
    // Looks ahead for options with the same help text. If the first two of three options share
    // theirs, next stops at 2, both names go under one head and the loop goes on with the third.
    // Positionals have no names and are not joined to what precedes them.
    size_t next = i + 1;
    while (next < args.size() && !args[next].names.empty() && args[next].help == args[i].help)
      aliases.push_back(&args[next++]);
    out += ".TP\n";
    if (args[i].names.empty())
      out += "\\fI" + RoffText(args[i].value) + "\\fR" + (args[i].repeats ? " ..." : "") + "\n";
    else
      out += RoffHead(aliases) + "\n";
    // An entry without help still needs a body line after its head; \& prints nothing but fills
    // that place.
    out += (args[i].help.empty() ? std::string("\\&") : RoffText(args[i].help)) + "\n";
    i = next;
  }
  return out;
}

// A subcommand as its file defines it for CLI11.
Command FromParser(const cli::Subcommand& subcommand) {
  CLI::App app("", "e4870");
  CLI::App* parsed = app.add_subcommand(subcommand.name, subcommand.summary);
  subcommand.define(*parsed);
  // SectionsFromApp copies the texts it needs, so the result stays valid when the parser above is
  // destroyed.
  Command command{subcommand.name, subcommand.summary, SectionsFromApp(*parsed)};
  // A TABLE (export, import) is one of the spreadsheet tables, named in their one list.
  for (Section& section : command.sections)
    for (Arg& arg : section.args)
      if (arg.names.empty() && arg.value == "TABLE")
        for (const SheetTable& table : SheetTables) arg.choices.push_back(table.name);
  return command;
}

}  // namespace

// The order of the tests decides. FILE.DBD contains both DBD and FILE and must come out as a
// system data file, so DBD is tested first; an argument with its own list of choices is settled
// before its value text is looked at.
ValueKind KindOf(const Arg& arg) {
  if (!arg.choices.empty()) return ValueKind::Choice;
  for (const std::string& name : arg.names)
    if (name == "--port" || name == "--com1" || name == "--com2") return ValueKind::Device;
  std::string value = Upper(arg.value);
  if (value.empty()) return ValueKind::None;
  if (Contains(value, "DBD")) return ValueKind::SystemDataFile;
  // "a|b|c" of plain words, or CLI11's "TEXT:{a,b}".
  bool words = arg.value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-|") == std::string::npos;
  if ((words && Contains(value, "|")) || Contains(value, "{")) return ValueKind::Choice;
  // Stands before the file test so that a value such as OUTDIR, which also contains OUT, counts as
  // a directory.
  if (Contains(value, "DIR")) return ValueKind::Directory;
  // A name with an extension (SITES.toml, FILE.csv) is a file too.
  if (Contains(value, "FILE") || Contains(value, "PATH") || Contains(value, "OUT") || Contains(value, "."))
    return ValueKind::File;
  return ValueKind::None;
}

// An explicit list wins over the value text. Otherwise "TEXT:{crlf,cr}" is cut down to "crlf,cr"
// and split into crlf and cr, while "crlf|cr" is split as it stands.
std::vector<std::string> Choices(const Arg& arg) {
  if (!arg.choices.empty()) return arg.choices;
  std::string list = arg.value;
  // CLI11 shows a set as "TEXT:{a,b}"; the help texts as "a|b".
  if (size_t open = list.find('{'); open != std::string::npos) list = list.substr(open + 1, list.find('}') - open - 1);
  std::vector<std::string> choices;
  std::string word;
  // The added bar ends the last word, which would otherwise be left over when the loop stops.
  for (char c : list + "|") {
    if (c == '|' || c == ',') {
      word = Trim(word);
      if (!word.empty()) choices.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return choices;
}

std::string PackageVersionText() { return ::PackageVersion; }

Program ToolProgram() {
  Program program{"e4870", {}};
  // Keeps its empty name and goes in first, as the tool itself; ManCommands and CompletionData
  // list subcommands from index 1.
  Command screen;
  Section options;
  options.args.push_back({{}, "/MDA", "monochrome display", false});
  for (const ToolOptionSpec& entry : ToolOptionSpecs())
    options.args.push_back({{std::string("--") + entry.name}, entry.value ? entry.value : "", entry.help, false});
  screen.sections.push_back(options);
  program.commands.push_back(screen);
  // Gathers the names of the subcommands while they are added below, so "help" offers the same
  // words as the program accepts.
  Arg asked{{}, "COMMAND", "the command to describe", false, {}};
  for (const cli::Subcommand& subcommand : cli::Subcommands()) {
    program.commands.push_back(FromParser(subcommand));
    asked.choices.push_back(subcommand.name);
  }
  // "help" is the dispatcher's own: the list, or one command's options.
  program.commands.push_back({"help", "list the commands, or describe one", {{"", {asked}}}});
  return program;
}

Program SimProgram() {
  Program program{"velx-sim", {}};
  CLI::App app;
  // The option definitions need an object to bind their values to; nothing is parsed, so its
  // contents do not matter.
  velx::sim::ProgramOptions ignored;
  velx::sim::DefineOptions(app, ignored);
  program.commands.push_back({"", "", SectionsFromApp(app)});
  return program;
}

// Positionals are collected apart from the options, whatever order they were defined in, and
// options are sorted by group, the groups in order of first appearance.
std::vector<Section> SectionsFromApp(const CLI::App& app) {
  Section positionals{"", {}};
  std::vector<Section> groups;
  for (const CLI::Option* option : app.get_options()) {
    Arg arg;
    arg.help = option->get_description();
    if (!option->nonpositional()) {
      arg.value = option->get_option_text().empty() ? option->get_name() : option->get_option_text();
      arg.repeats = option->get_items_expected_max() > 1;
      positionals.args.push_back(arg);
      continue;
    }
    for (const std::string& name : option->get_lnames()) arg.names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) arg.names.push_back("-" + name);
    // A type size of 0 marks a switch, whose value stays empty; the rest of the code tells
    // switches by that.
    if (option->get_type_size() > 0)
      arg.value = option->get_option_text().empty() ? option->get_type_name() : option->get_option_text();
    // CLI11's "TEXT:{crlf,cr}" reads as "crlf|cr" on the page.
    if (arg.value.find('{') != std::string::npos) {
      // Built in a separate string because Choices still has to read the braces in arg.value.
      std::string words;
      for (const std::string& choice : Choices(arg)) words += (words.empty() ? "" : "|") + choice;
      arg.value = words;
    }
    std::string group = option->get_group();
    auto found = std::find_if(groups.begin(), groups.end(), [&](const Section& s) { return s.title == group; });
    // Inserting may move the vector's storage, so found is taken from the result of insert rather
    // than kept from before.
    if (found == groups.end()) found = groups.insert(groups.end(), Section{group, {}});
    found->args.push_back(arg);
  }
  std::vector<Section> sections;
  if (!positionals.args.empty()) sections.push_back(positionals);
  sections.insert(sections.end(), groups.begin(), groups.end());
  return sections;
}

std::string RoffText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // A line may not start with a control character.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string ManCommands(const Program& program) {
  std::string out;
  // Index 0 is the program itself, whose options ManOptions prints.
  for (size_t i = 1; i < program.commands.size(); ++i) {
    const Command& command = program.commands[i];
    std::string usage = "\\fB" + RoffText(command.name) + "\\fR";
    for (const Section& section : command.sections)
      for (const Arg& arg : section.args)
        if (arg.names.empty()) usage += " \\fI" + RoffText(arg.value) + "\\fR" + (arg.repeats ? " ..." : "");
    out += ".SS \"" + usage + "\"\n" + RoffText(command.help) + "\n";
    for (const Section& section : command.sections) {
      if (!section.title.empty()) out += ".PP\n" + RoffText(section.title) + ":\n";
      out += RoffArgs(section.args);
    }
  }
  return out;
}

std::string ManOptions(const Program& program) {
  std::string out;
  // Needs a program with at least one command, as front() on an empty vector is undefined.
  for (const Section& section : program.commands.front().sections) {
    if (!section.title.empty()) out += ".SS \"" + RoffText(section.title) + "\"\n";
    out += RoffArgs(section.args);
  }
  return out;
}

// The commands' table of exit codes, "  CODE  meaning" a line, as --help shows it.
std::string ManExitCodes() {
  std::string out;
  std::istringstream lines(cli::ExitCodeTable());
  for (std::string line; std::getline(lines, line);) {
    std::string text = Trim(line);
    // Two spaces separate the code from its meaning: "  2  bad usage" is trimmed to "2  bad
    // usage", the gap is at 1, and the parts are "2" and "bad usage". Lines without the indent or
    // the gap, such as headings, are skipped.
    size_t gap = text.find("  ");
    if (line.rfind("  ", 0) != 0 || gap == std::string::npos) continue;
    out += ".TP\n.B " + RoffText(text.substr(0, gap)) + "\n" + RoffText(Trim(text.substr(gap))) + "\n";
  }
  return out;
}

std::string ManEnvironment() {
  std::string out;
  for (const EnvironmentVariable& variable : EnvironmentVariables())
    out += ".TP\n.B " + RoffText(variable.name) + "\n" + RoffText(variable.meaning) + "\n";
  return out;
}

// Keys are built from program, command and option, joined by bars: "e4870|export|--port" for a
// value, "e4870|export" for a command's lists, and "e4870|" for the tool itself.
std::string CompletionData(const std::vector<Program>& programs) {
  std::string out;
  for (const Program& program : programs) {
    std::string commands;
    for (size_t i = 1; i < program.commands.size(); ++i) commands += (i > 1 ? " " : "") + program.commands[i].name;
    out += "_e4870_commands[" + program.name + "]=" + Quoted(commands) + "\n";
    for (const Command& command : program.commands) {
      std::string key = program.name + "|" + command.name;
      std::string options;
      std::string positionals;
      for (const Section& section : command.sections) {
        for (const Arg& arg : section.args) {
          if (arg.names.empty()) {
            if (arg.value.rfind("/", 0) == 0) continue;  // a literal word such as /MDA
            // One kind for each position, in order; a trailing + marks a positional that takes
            // further words.
            positionals += (positionals.empty() ? "" : " ") + KindWord(arg) + (arg.repeats ? "+" : "");
            continue;
          }
          for (const std::string& name : arg.names) {
            // The full-screen tool takes its values after "="; the commands also as the next word.
            bool glued = command.name.empty() && program.name == "e4870" && !arg.value.empty();
            options += (options.empty() ? "" : " ") + name + (glued ? "=" : "");
            // A switch has no value to complete and gets no entry in the values table.
            if (arg.value.empty()) continue;
            out += "_e4870_values[" + key + "|" + name + "]=" + Quoted(KindWord(arg)) + "\n";
          }
        }
      }
      // Written even when the list is empty, so each command has an entry in both tables.
      out += "_e4870_options[" + key + "]=" + Quoted(options) + "\n";
      out += "_e4870_positionals[" + key + "]=" + Quoted(positionals) + "\n";
    }
  }
  return out;
}

}  // namespace velx::doc

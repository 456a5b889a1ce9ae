#include "vfgen/vfgen_run.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/dos/path_text.h"
#include "common/dos/paths.h"
#include "common/dos/system.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"
#include "common/setup_record.h"
#include "generator/definitions/macro_table.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/picked_objects.h"
#include "generator/make/project_files.h"
#include "generator/make/project_inputs.h"
#include "generator/make/template_script.h"
#include "generator/project/project_definitions.h"
#include "generator/project/reopen_project.h"
#include "generator/project/setup_hint.h"
#include "generator/project/shared_directory.h"
#include "generator/project/setup_load.h"
#include "generator/project/source_marking.h"
#include "generator/selection_data/file_lists.h"
#include "generator/selection_data/project_names.h"

namespace vfgen {

namespace {

using veldo::Outcome;

struct Options {
  bool help = false;
  bool version = false;
  bool all = false;
  std::optional<std::string> name;
  std::optional<std::string> reopen;
  std::vector<std::string> sources;
};

// One option: its letter and long name, the name of its value in the help (none for a
// switch), its help (lines after the first indented under it), and the member it sets.
struct OptionRow {
  char letter;
  std::string_view long_name;
  std::string_view value;
  std::string_view help;
  bool Options::*on = nullptr;                       // a switch
  std::optional<std::string> Options::*text = nullptr;  // an option with a value, given once
};

constexpr OptionRow kOptions[] = {
    {'n', "name", "NAME",
     "name the project NAME (as choosing that make-file name);\n"
     "without it the first code file names the project",
     nullptr, &Options::name},
    {'r', "reopen", "F",
     "pick the files of the old make file F, as \"Edit Old File\"\n"
     "does, and name the project after it",
     nullptr, &Options::reopen},
    {'a', "all", "",
     "pick every source of each DIR (without one, of the current\n"
     "directory; no subdirectories) as \"*\" in VFE's file view of\n"
     "it picks them: the same files in the same order; the SOURCEs\n"
     "given are picked after them",
     &Options::all, nullptr},
    {'h', "help", "", "show this help and end", &Options::help, nullptr},
    {'V', "version", "", "show the version and end", &Options::version, nullptr},
};

// Where the help of each option begins.
constexpr size_t kHelpColumn = 19;

// The rows of the options in the help: "  -n, --name NAME  text".
std::string OptionsHelp() {
  std::string out;
  for (const OptionRow& o : kOptions) {
    std::string left = std::string("  -") + o.letter + ", --" + std::string(o.long_name);
    if (!o.value.empty()) left += " " + std::string(o.value);
    left.resize(std::max(kHelpColumn, left.size() + 2), ' ');
    std::string_view help = o.help;
    for (size_t start = 0;;) {
      const size_t end = help.find('\n', start);
      out += (start == 0 ? left : std::string(kHelpColumn, ' ')) + std::string(help.substr(start, end - start)) + "\n";
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  return out;
}

// The row of "-x" or "--long" (without a value), if any.
const OptionRow* FindOption(std::string_view option) {
  for (const OptionRow& o : kOptions) {
    if ((option.size() == 2 && option[1] == o.letter) || (option.substr(0, 2) == "--" && option.substr(2) == o.long_name))
      return &o;
  }
  return nullptr;
}

// The command line; a usage error is the message to print. A value follows its option
// as the next argument, or after "=" in a long option; a switch takes none.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, Options* o) {
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_end || a.empty() || a[0] != '-' || a == "-") {
      o->sources.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    std::string option = a, value;
    bool has_value = false;
    if (const size_t eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
      option = a.substr(0, eq);
      value = a.substr(eq + 1);
      has_value = true;
    }
    const OptionRow* row = FindOption(option);
    if (row == nullptr || (row->on != nullptr && has_value)) return "unknown option " + a;
    if (row->on != nullptr) {
      o->*row->on = true;
      continue;
    }
    if (!has_value) {
      if (i + 1 >= args.size()) return option + " needs a value";
      value = args[++i];
    }
    std::optional<std::string>& target = o->*row->text;
    if (target) return option + " given twice";
    if (dos::Trim(value).empty()) return option + " needs a value";
    target = value;
  }
  if (o->help || o->version) return std::nullopt;
  if (o->all && o->reopen) return "--all and --reopen cannot be given together";
  // The name becomes the make file's and the output files' names in this directory.
  if (o->name && !dos::IsDosFileName(*o->name))
    return "--name " + *o->name + ": not a DOS file name (at most 8 characters, a point and 3 more; "
           "no wildcard, separator or device name)";
  if (o->sources.empty() && !o->reopen && !o->all) return "no SOURCE given (and no --reopen or --all)";
  return std::nullopt;
}

// Adds the newline itself, so it takes text without one. Texts that carry their own line ends,
// such as the help, go through fputs instead.
void Line(std::FILE* stream, std::string_view text) {
  std::fputs(dos::TextForStream(stream, text).c_str(), stream);
  std::fputc('\n', stream);
}

// The numbered setup errors (VF128, VF131) are printed with Line and so lack this prefix.
void Message(std::FILE* err, std::string_view text) { Line(err, "vfgen: " + std::string(text)); }

// The load asks nothing: a project directory without its local setup is not given
// one (the copy is declined), and the global setup serves this run.
class ScriptQuestions : public veldo::SetupQuestions {
 public:
  explicit ScriptQuestions(std::FILE* err) : err_(err) {}
  bool CopyFromGlobal() override { return false; }
  // Saying yes lets the load go on; the message is the user's only sign that the local setup was
  // absent.
  bool UseGlobal() override {
    Message(err_, "no local veldo.ini here: the global setup is used (nothing is copied)");
    return true;
  }
  bool CopyDefinition(std::string_view) override { return false; }

 private:
  std::FILE* err_;
};

// One line per result as the write-files window shows it; the writers' messages and
// the scan's notices as messages. A big tree can give the same notice once per source
// ("Too many headers to fit on a line."), so the notices are gathered while a writer
// runs and each is printed once when it has finished, in the order they first came,
// with the number of times when it came more than once.
class PrintedRun : public veldo::ProjectFilesObserver {
 public:
  PrintedRun(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  void Notice(std::string_view text) override {
    const auto [at, added] = notice_at_.try_emplace(std::string(text), notices_.size());
    if (added) {
      notices_.push_back({std::string(text), 1});
    } else {
      ++notices_[at->second].second;
    }
  }
  bool WantsEveryReport() const override { return false; }
  void Finished(const veldo::ProjectFileResult& result) override {
    PrintNotices();
    if (!result.outcome && !result.outcome.message().empty()) Message(err_, result.outcome.message());
    Line(out_, result.line);
    std::fflush(out_);
  }
  void MissingHeaders(size_t lines) override {
    Message(err_, veldo::kMissingHeadersMessage);
    Line(out_, "MISSING.VF: " + std::to_string(lines) + (lines == 1 ? " line" : " lines"));
  }

 private:
  void PrintNotices() {
    for (const auto& [text, times] : notices_)
      Message(err_, times == 1 ? text : text + " (" + std::to_string(times) + " times)");
    notices_.clear();
    notice_at_.clear();
  }

  std::FILE* out_;
  std::FILE* err_;
  std::vector<std::pair<std::string, size_t>> notices_;  // in the order they first came
  std::unordered_map<std::string, size_t> notice_at_;
};

}  // namespace

std::string VersionText(std::string_view called) { return veldo::VersionText(called); }

std::string HelpText(std::string_view called) {
  const std::string name(called);
  return
      "Usage: " + name + " [--name NAME] SOURCE...\n"
      "       " + name + " --all [--name NAME] [DIR...] [SOURCE...]\n"
      "       " + name + " --reopen NAME.VFF [--name NAME] [SOURCE...]\n"
      "Writes the project's build files in the current directory, as VFE's\n"
      "MAKE / \"VELDO-FORGE===>\" writes them, with the setup VFE finds.\n"
      "\n"
      "  SOURCE           a source file (a host path, or a DOS path such as\n"
      "                   'C:\\PROJ\\MAIN.C'); it is picked as marking it in the file\n"
      "                   view of its directory picks it, in the order given\n"
      + OptionsHelp() +
      "\n"
      "The setup: VELDOFILES, else the program's directory; the local veldo.ini of\n"
      "the current directory when the setup says so. vfgen asks nothing: without a\n"
      "local veldo.ini it copies nothing and uses the global setup for the run, and\n"
      "it never saves the setup.\n"
      "\n"
      "One line per file written (or not) on standard output, messages on standard\n"
      "error. Exit status: 0 every file the setup asks for was written, 1 one was not\n"
      "(or a SOURCE or the old make file was refused: then nothing is written; or the\n"
      "result lines could not be written), 2 usage error, 3 no setup found.\n";
}

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, std::string_view called) {
  Options o;
  if (std::optional<std::string> usage = ParseArgs(args, &o)) {
    Message(err, *usage);
    Line(err, "Try '" + std::string(called) + " --help' for more information.");
    return kUsage;
  }
  if (o.help) {
    std::fputs(HelpText(called).c_str(), out);
    return kAllWritten;
  }
  if (o.version) {
    std::fputs(VersionText(called).c_str(), out);
    return kAllWritten;
  }

  const std::optional<std::string> veldofiles = dos::GetEnv("VELDOFILES");
  const std::string program = dos::ProgramPath();
  const std::optional<veldo::SharedDirectoryFound> located =
      veldo::LocateSharedDirectory(veldofiles, program, dos::GetDosVersion().major, dos::GetEnv("HOME"));
  if (!located) {
    Line(err, "VF131: VELDOFILES Environment not set.");
    return kNoSetup;
  }
  const veldo::SetupDirectory found = located->dir;
  const std::optional<std::string> veldo_dir = found.path;
  if (located->from_home) Message(err, veldo::HomeSetupNotice(found.path));
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  veldo::SetSlot(setup.def_ext, "VF");
  bool local_setup_active = false;
  ScriptQuestions questions(err);
  const veldo::SetupLoad load =
      veldo::LoadSetupRecord(found, std::nullopt, questions, &setup, &local_setup_active);
  if (load.end != veldo::SetupLoadEnd::kLoaded) {
    Line(err, "VF128: Can't find required files: " + veldo::SetupFileShown(found));
    std::fputs(dos::TextForStream(err, veldo::SetupNotFoundHint(found)).c_str(), err);
    return kNoSetup;
  }
  const std::string start_dir = veldo::CurrentStartDirectory();

  // What the main menu reads before any command: the project macros (which set the
  // code-file extensions) and the template. The template's *MACRO lines change the
  // record in memory only: vfgen never saves the setup.
  veldo::MacroTable macros;
  veldo::TemplateState tmpl;
  const veldo::TemplateReadResult read =
      veldo::LoadProjectDefinitions(&macros, &tmpl, &setup, local_setup_active, *veldo_dir);
  if (!read.outcome) Message(err, read.outcome.message());

  veldo::PickedFileList picked;
  veldo::NamesState names;
  veldo::OmitFlags omit;
  if (o.reopen) {
    const veldo::Reopened reopened = veldo::ReopenPickedFiles(*o.reopen, names, picked, omit);
    if (!reopened.outcome) {
      Message(err, *o.reopen + ": " + reopened.outcome.message());
      return reopened.end == veldo::ReopenEnd::kNotAMakeFile ? kUsage : kNotWritten;
    }
    if (reopened.out_of_memory) Message(err, veldo::kMemoryLimitMessage);
  }
  // One listing of each directory for the whole run: the marking, then the writers.
  veldo::MarkingLookups lookups;
  bool refused = false;
  std::vector<std::string> sources = o.sources;
  if (o.all) {
    // The arguments that name directories are the DIRs; the others are sources.
    std::vector<std::string> dirs;
    std::erase_if(sources, [&](const std::string& a) {
      const bool dir = veldo::NamesDirectory(a, &lookups);
      if (dir) dirs.push_back(a);
      return dir;
    });
    if (dirs.empty()) dirs.emplace_back(".");
    for (const std::string& dir : dirs) {
      const veldo::MarkedDirectory marked = veldo::MarkDirectory(picked, dir, setup, start_dir, &lookups);
      if (!marked.outcome) {
        Message(err, marked.outcome.message());
        refused = true;
        continue;
      }
      if (marked.truncated) Message(err, marked.dir + ": only first 1000 files processed.");
      if (marked.listed == 0) Message(err, veldo::NoFilesMessage(veldo::FileViewShowsEveryFile(setup), marked.dir));
    }
  }
  for (const std::string& source : sources) {
    if (const Outcome marked = veldo::MarkSource(picked, source, setup, start_dir, &lookups); !marked) {
      Message(err, marked.message());
      refused = true;
    }
  }
  if (refused) {
    Message(err, "nothing written");
    return kNotWritten;
  }

  // Kept as picked, as VFE keeps them: the make file builds such an object once.
  for (const veldo::SameObject& same : veldo::SameObjectSources(macros.fields, picked))
    Message(err, "warning: " + same.first + " and " + same.second + " both give " + same.object +
                     "; the make file builds it once");

  if (o.name) {
    veldo::ChooseMakeFileNameFrom(names, *o.name, setup);
  } else if (o.reopen) {
    // The unique-names form accepted as it opens: every name from the make file's.
    veldo::PrepareUniqueNames(&names, setup);
    veldo::AcceptUniqueNames(&names, &setup);
  } else {
    veldo::ChooseMakeFileNameFrom(names, veldo::DefaultNameSource(picked, setup), setup);
  }

  PrintedRun run(out, err);
  veldo::ProjectInputs inputs =
      veldo::ProjectInputsOf(setup, local_setup_active, *veldo_dir, picked, tmpl, names.names, omit);
  inputs.listings = &lookups.listings;
  const veldo::ProjectFilesResult result = veldo::WriteProjectFiles(inputs, &run);
  std::fflush(out);
  return result.AllWritten() ? kAllWritten : kNotWritten;
}

}  // namespace vfgen

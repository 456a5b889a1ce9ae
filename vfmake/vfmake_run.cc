/*
 * Turns a command line into one build and an exit status. Run parses the options, finds the make
 * file and moves into its directory, then passes the text through manifest, template, macros,
 * graph, goals and plan, each stage using results of earlier ones. What the plan says is out of
 * date is then printed, run natively or run in DOSBox. The helpers signal failure with an empty
 * optional, and Run picks the status. The directory change must come before the file is read and
 * targets are resolved, since both use relative names.
 */
#include "vfmake/vfmake_run.h"

#include <optional>
#include <thread>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/read_caps.h"
#include "common/dos/system.h"
#include "common/program_info.h"
#include "common/setup_record.h"
#include "generator/make/template_script.h"
#include "generator/project/setup_hint.h"
#include "generator/project/setup_load.h"
#include "vfmake/dosbox_build.h"
#include "vfmake/native_build.h"

namespace vfmake {

namespace {

// Filled by ParseArgs and only read afterwards. A 0 in jobs can only mean that -j was not given,
// because ParseArgs rejects -j 0.
struct Options {
  bool help = false, version = false;
  bool dry_run = false, all = false, keep_going = false, dosbox = false;
  int jobs = 0;  // 0: the number of CPUs
  BuildChoice choice;
  std::optional<std::string> make_file;
  std::vector<std::string> targets;
};

bool EndsWithVff(const std::string& s) {
  // The size test keeps substr in range and also refuses a bare ".VFF": at least one character
  // must stand before the extension.
  return s.size() > 4 && dos::EqualsNoCase(std::string_view(s).substr(s.size() - 4), ".VFF");
}

std::optional<int> Number(const std::string& text) {
  // Four digits at most keep std::stoi from overflowing or throwing: "9999" is the largest value,
  // "10000" gives nullopt. A sign is not a digit, so "-5" is refused too.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

// The command line; a usage error is the message to print.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, Options* o) {
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is shorter than two characters and so counts as a name, not an option. After "--"
    // every argument lands here, even one that begins with a dash.
    if (options_end || a.size() < 2 || a[0] != '-') {
      // Only the first positional argument can become the make file. "MAIN.VFF PROG.EXE" names a
      // make file and a target, while "PROG.EXE MAIN.VFF" gives two targets and leaves the make
      // file to be searched for.
      if (!o->make_file && o->targets.empty() && EndsWithVff(a)) {
        o->make_file = a;
      } else {
        o->targets.push_back(a);
      }
      continue;
    }
    if (a == "--") {
      options_end = true;
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--version" || a == "-V") {
      o->version = true;
    } else if (a == "--dosbox") {
      o->dosbox = true;
    } else if (a == "-n") {
      o->dry_run = true;
    } else if (a == "-B") {
      o->all = true;
    } else if (a == "-k") {
      o->keep_going = true;
    } else if (a == "-g") {
      // Both -g and -m end up in choice, which Run hands to Macros.
      o->choice.debug = true;
    } else if (a.rfind("-j", 0) == 0 || a.rfind("-m", 0) == 0) {
      // The value may be attached or be the next argument: "-j8" leaves "8" here, "-j 8" leaves
      // nothing and takes args[i + 1]. Any word beginning with -j or -m comes this way, so "-jx"
      // is reported as a bad number, not as an unknown option.
      std::string value = a.substr(2);
      if (value.empty()) {
        if (i + 1 >= args.size()) return a + " needs a value";
        // Moving i on keeps the loop from reading the value as a target. The reference a still
        // names the option itself, so the test of a[1] below holds.
        value = args[++i];
      }
      const std::optional<int> n = Number(value);
      if (a[1] == 'j') {
        if (!n || *n < 1) return "-j needs a number of commands, 1 or more";
        o->jobs = *n;
      } else {
        if (!n || *n < 1 || *n > 3) return "-m needs the memory model 1, 2 or 3";
        o->choice.model = *n;
      }
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

// The load asks nothing and copies nothing: without a local setup the global one serves.
class QuietQuestions : public veldo::SetupQuestions {
 public:
  bool CopyFromGlobal() override { return false; }
  bool UseGlobal() override { return true; }
  bool CopyDefinition(std::string_view) override { return false; }
};

// The template as VFE reads it, with the extension the make file names; the built-in
// script when no setup or no template is found.
veldo::TemplateState LoadTemplate(const Manifest& manifest, StatusPrinter& printer) {
  veldo::TemplateState tmpl;
  veldo::ClearTemplate(&tmpl);
  const std::optional<std::string> veldofiles = dos::GetEnv("VELDOFILES");
  const std::string program = dos::ProgramPath();
  const std::optional<std::string> veldo_dir = veldo::FindVeldoDir(veldofiles, program, dos::GetDosVersion().major);
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  bool local = false;
  bool loaded = false;
  if (veldo_dir) {
    QuietQuestions questions;
    const veldo::SetupDirectory found = veldo::FoundSetupDirectory(veldofiles, program, *veldo_dir);
    // Fills setup and local as well as giving the outcome. Since loaded can become true only
    // inside this branch, veldo_dir may be dereferenced further down once loaded has been checked.
    loaded = veldo::LoadSetupRecord(found, std::nullopt, questions, &setup, &local).end == veldo::SetupLoadEnd::kLoaded;
  }
  if (!loaded) {
    printer.Message("no setup found (VELDOFILES): the built-in template is used");
    veldo::LoadDefaultTemplate(&tmpl);
    return tmpl;
  }
  // Must come before TemplatePath and ReadTemplate, which both take the changed setup. A make file
  // that names no extension gets "VF".
  veldo::SetSlot(setup.def_ext, manifest.template_ext.empty() ? std::string("VF") : manifest.template_ext);
  const veldo::TemplateReadResult read =
      veldo::ReadTemplate(veldo::TemplatePath(setup, local, *veldo_dir), &tmpl, &setup);
  if (!read.outcome) {
    printer.Message(veldo::kTemplateMissingMessage);
    veldo::LoadDefaultTemplate(&tmpl);
  }
  return tmpl;
}

// The make file: the one named, else the only .VFF of the current directory.
std::optional<std::string> FindMakeFile(const Options& o, StatusPrinter& printer) {
  // A named file is not checked here; Run reports it if it cannot be read.
  if (o.make_file) return *o.make_file;
  const std::vector<dos::DirEntry> found = dos::FindFiles("*.VFF", 0);
  if (found.size() == 1) return found.front().name;
  if (found.empty()) {
    printer.Message("no make file (*.VFF) in " + dos::CurrentDirectoryFull() + "; name one");
  } else {
    std::string names;
    // The separator goes before every name but the first, giving "A.VFF, B.VFF".
    for (const dos::DirEntry& e : found) names += (names.empty() ? "" : ", ") + e.name;
    printer.Message("several make files in " + dos::CurrentDirectoryFull() + ": " + names + "; name one");
  }
  return std::nullopt;
}

// The blocks the command line asks for: every block, or those making the TARGETs.
std::optional<std::vector<int>> Goals(const Graph& graph, const std::vector<std::string>& targets,
                                      StatusPrinter& printer) {
  // Holds indexes into graph.edges. Two targets made by the same block put its index in twice.
  std::vector<int> goals;
  if (targets.empty()) {
    for (size_t e = 0; e < graph.edges.size(); ++e) goals.push_back(static_cast<int>(e));
    return goals;
  }
  for (const std::string& t : targets) {
    // Resolved against the current directory, which Run has already changed to the make file's
    // own, so a relative TARGET is taken from there and not from where vfmake was started.
    const std::optional<std::string> absolute = dos::AbsolutePath(t);
    int found = -1;
    for (const Node& n : graph.nodes) {
      // A negative producer marks a node that no block makes, such as a plain source; it cannot be
      // a target.
      if (n.producer < 0) continue;
      // A target matches by the name in the graph or by its full path, ignoring case. Without an
      // absolute path only the name counts. The first matching node wins.
      if (dos::EqualsNoCase(n.name, t) || (absolute && dos::EqualsNoCase(n.paths.front(), *absolute))) {
        found = n.producer;
        break;
      }
    }
    if (found < 0) {
      printer.Message("no action block makes " + t);
      // One unknown target ends the whole run before anything is built, even if the others are
      // known.
      return std::nullopt;
    }
    goals.push_back(found);
  }
  return goals;
}

}  // namespace

std::string VersionText(std::string_view called) { return veldo::VersionText(called); }

std::string HelpText(std::string_view called) {
  // The leading std::string makes each + a string concatenation. The option list mirrors ParseArgs
  // and the exit statuses mirror the constants of the header, so change them together.
  return "Usage: " + std::string(called) + " [options] [NAME.VFF] [TARGET...]\n"
         "Builds the program from the make file that VFE or vfgen wrote, in the make\n"
         "file's directory: every block that is out of date, or those that make the\n"
         "TARGETs. Without NAME.VFF the only .VFF file of the current directory.\n"
         "\n"
         "  -n          print the commands that would run; run and write nothing\n"
         "  -j N        run up to N commands at once (default: the number of CPUs)\n"
         "  -m 1|2|3    the memory model whose switches and libraries are used (1)\n"
         "  -g          the debug switches instead of the no-debug switches\n"
         "  -B          take every block as out of date\n"
         "  -k          go on after a failure with what does not depend on it\n"
         "  --dosbox    run the commands inside DOSBox, all in one session\n"
         "  -h, --help  show this help and end\n"
         "  -V, --version  show the version and end\n"
         "\n"
         "The template (for the response files and the include directory) is found as\n"
         "VFE finds it:\n" +
         veldo::VeldoFilesHelp() + veldo::DriveMapHelp() +
         "  VFMAKE_DOSBOX  the DOSBox program (default: dosbox on PATH)\n"
         "\n"
         "Exit status: 0 everything is up to date or was built, 1 a command failed or a\n"
         "tool, a source or DOSBox is missing, 2 usage error, no make file, or a line of\n"
         "it that cannot be read. The manual page vfmake(1) and docs/make-dialect.md\n"
         "describe every line of the make file.\n";
}

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  StatusPrinter printer(out, err);
  Options o;
  // All arguments are parsed before help or version is acted on, so "--help --bogus" is still a
  // usage error. With both --help and --version, help wins.
  if (std::optional<std::string> usage = ParseArgs(args, &o)) {
    printer.Message(*usage);
    std::fputs("Try 'vfmake --help' for more information.\n", err);
    return kBadMakeFile;
  }
  if (o.help) {
    std::fputs(HelpText().c_str(), out);
    return kBuilt;
  }
  if (o.version) {
    std::fputs(VersionText().c_str(), out);
    return kBuilt;
  }
  const std::optional<std::string> named = FindMakeFile(o, printer);
  if (!named) return kBadMakeFile;
  // The commands run in the make file's directory.
  std::string file = *named;
  if (!file.empty() && file[0] == '/' && !dos::LooksLikeDosPath(file)) {
    // A host path: the same file through the drives, or none.
    const std::optional<std::string> dos_path = dos::ToDosPath(file);
    if (!dos_path) {
      printer.Message(file + ": not on a mapped drive");
      return kBadMakeFile;
    }
    file = *dos_path;
  }
  const dos::PathParts parts = dos::SplitPath(file);
  if (!parts.drive.empty() || !parts.dir.empty()) {
    std::string dir = parts.drive + parts.dir;
    // Drops the trailing backslash except where it denotes a root: "C:\SRC\" becomes "C:\SRC",
    // while "C:\" is kept because a colon precedes the backslash, and a single "\" because of its
    // length.
    if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
    if (!dos::ChangeDirectory(dir)) {
      printer.Message("cannot change to the directory of " + file);
      return kBadMakeFile;
    }
    // In DOS, changing the directory of a drive does not make that drive current, so it is
    // selected separately. After that the bare name and extension are enough to find the file.
    if (!parts.drive.empty()) dos::SelectDrive(parts.drive[0]);
    file = parts.name + parts.ext;
  }
  std::string text;
  // The regular file test runs first, so a directory or device is never opened for reading. The
  // read is limited by kMakeFile.
  if (!dos::IsRegularFile(file) || !dos::ReadWholeFile(file, dos::FileKind::Text, &text, dos::read_cap::kMakeFile)) {
    printer.Message("cannot read " + file);
    return kBadMakeFile;
  }
  veldo::Result<Manifest> manifest = ParseManifest(file, text);
  if (!manifest) {
    printer.Message(manifest.message());
    return kBadMakeFile;
  }
  const veldo::TemplateState tmpl = LoadTemplate(*manifest, printer);
  const Macros macros(*manifest, o.choice);
  // The template's include directory enters the graph here, which is why the template is loaded
  // before it, even for a dry run.
  veldo::Result<Graph> graph = BuildGraph(*manifest, macros, GraphSettings{tmpl.include_dir});
  if (!graph) {
    printer.Message(graph.message());
    return kBadMakeFile;
  }
  const std::optional<std::vector<int>> goals = Goals(*graph, o.targets, printer);
  if (!goals) return kBadMakeFile;

  HostDisk disk;
  veldo::Result<Plan> plan = MakePlan(*graph, disk, *goals, PlanOptions{o.all}, file);
  if (!plan) {
    printer.Message(plan.message());
    // From here on failures return kFailed; the earlier ones concern the command line or the make
    // file and return kBadMakeFile.
    return kFailed;
  }
  for (const std::string& header : plan->vanished)
    printer.Message(header + " is gone since " + file + " was written; it is left out");
  const std::vector<int> run = plan->ToRun();
  // Leaves before either builder is called, so an up-to-date program does not start DOSBox.
  if (run.empty()) {
    printer.NothingToDo();
    return kBuilt;
  }
  if (o.dry_run) {
    // Prints in the order of the plan and returns before a builder is called, so no command runs.
    for (int e : run) {
      for (const ExpandedCommand& c : graph->edges[e].commands) printer.Command(c.text);
    }
    return kBuilt;
  }
  const BuildJob job{*manifest, *graph, *plan, macros, tmpl, disk, printer};
  bool built;
  // Only the native builder receives the job count and keep_going; -j and -k do not reach the
  // DOSBox build.
  if (o.dosbox) {
    built = BuildInDosbox(job);
  } else {
    NativeOptions native;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is used.
    // With -j 3 the value is 3 whatever the machine has.
    native.jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    native.keep_going = o.keep_going;
    built = BuildNative(job, native);
  }
  return built ? kBuilt : kFailed;
}

}  // namespace vfmake

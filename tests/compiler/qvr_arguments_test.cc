// qvr's command line: the options in any order around one source file, the editor's link form,
// and the mistakes that end with a usage error.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler/qvr_arguments.h"

namespace qv::compiler {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The parse as one comparable line.
std::string Describe(const QvrArguments& a) {
  switch (a.action) {
    case QvrAction::kHelp: return "help";
    case QvrAction::kVersion: return "version";
    case QvrAction::kWrongVersion: return "wrong version";
    case QvrAction::kUsageError: return "usage: " + a.error;
    case QvrAction::kDialog: return "dialog " + a.source_path + (a.strict ? " strict" : "");
    case QvrAction::kCompile: break;
  }
  std::string d = "compile " + a.source_path;
  if (a.launch_mode == LaunchMode::kEditor) d += " link-E";
  if (a.launch_mode == LaunchMode::kEditorRun) d += " link-R";
  if (a.format == MessageFormat::kGnu) d += " gnu";
  if (a.strict) d += " strict";
  if (a.listing) d += " listing";
  if (a.run) d += " run";
  if (a.runtime == RunRuntime::kDos) d += " dos";
  if (a.runtime == RunRuntime::kWin) d += " win";
  for (const auto& p : a.program_arguments) d += " [" + p + "]";
  return d;
}

TEST(QvrArguments, Table) {
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"GAME.BAS", "compile GAME.BAS"},
      {"--help", "help"},
      {"-h", "help"},
      {"GAME.BAS --help", "help"},
      {"--version", "version"},
      {"--format=gnu GAME.BAS", "compile GAME.BAS gnu"},
      {"GAME.BAS --format=gnu --format=list", "compile GAME.BAS"},
      {"--strict --listing GAME.BAS", "compile GAME.BAS strict listing"},
      {"GAME.BAS --listing", "compile GAME.BAS listing"},
      {"--run GAME.BAS", "compile GAME.BAS run"},
      {"--run GAME.BAS -- a -b --c", "compile GAME.BAS run [a] [-b] [--c]"},
      {"--run GAME.BAS --", "compile GAME.BAS run"},
      {"--dos GAME.BAS", "compile GAME.BAS run dos"},
      {"--run --win GAME.BAS -- x", "compile GAME.BAS run win [x]"},
      {"--dos --dos GAME.BAS", "compile GAME.BAS run dos"},
      // The editor's form at the start of the command line; its version must be ours.
      {"/QVR152EGAME.BAS@", "compile GAME.BAS link-E"},
      {"/QVR152Rdir/My Game.BAS@", "compile dir/My Game.BAS link-R"},
      {"/QVR152EGAME.BAS", "compile GAME.BAS link-E"},
      {"/QVR151EGAME.BAS@", "wrong version"},
      // Only a command line that begins with the form: these are files.
      {"./QVRABCEX.bas", "compile ./QVRABCEX.bas"},
      {"./QVR152Ex.bas", "compile ./QVR152Ex.bas"},
      {"dir/QVR152EGAME.BAS@", "compile dir/QVR152EGAME.BAS@"},
      // A link form among options is taken as a path, not as the editor speaking.
      {"--strict /QVR152EGAME.BAS@", "compile /QVR152EGAME.BAS@ strict"},
      // The window: a file named fills its File Name field.
      {"--dialog", "dialog "},
      {"--dialog GAME.BAS", "dialog GAME.BAS"},
      {"GAME.BAS --strict --dialog", "dialog GAME.BAS strict"},
      {"--dialog --run GAME.BAS",
       "usage: --dialog compiles in its window: --run, --dos, --win and --format do not go with it"},
      // Mistakes ("qvr" alone opens the window only when main finds a display).
      {"", "usage: no source file given"},
      {"--strict", "usage: no source file given"},
      {"--frobnicate GAME.BAS", "usage: unknown option \"--frobnicate\" (qvr --help lists them)"},
      {"-x GAME.BAS", "usage: unknown option \"-x\" (qvr --help lists them)"},
      {"--format=xml GAME.BAS",
       "usage: unknown message format \"--format=xml\" (use --format=list or --format=gnu)"},
      {"A.BAS B.BAS", "usage: one source file at a time (\"A.BAS\" and \"B.BAS\")"},
      {"GAME.BAS -- x", "usage: arguments after \"--\" are for the program: they need --run"},
      {"--dos --win GAME.BAS", "usage: --dos and --win exclude each other"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(ParseQvrArguments(Split(c.line))), c.want) << "qvr " << c.line;
}

TEST(QvrArguments, PathWithBlanksStaysOneArgument) {
  EXPECT_EQ(Describe(ParseQvrArguments({"--run", "my game.bas", "--", "one two"})),
            "compile my game.bas run [one two]");
}

}  // namespace
}  // namespace qv::compiler

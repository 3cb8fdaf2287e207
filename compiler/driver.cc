#include "compiler/driver.h"
#include "compiler/messages.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "compiler/label_pass.h"
#include "compiler/lexer.h"
#include "compiler/source_lines.h"
#include "compiler/writer.h"
#include "image/program_image.h"
#include "image/byte_order.h"

namespace qv::compiler {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  return s;
}

// The include stack: the main file and up to ten include files, each read from memory.
class SourceReader {
 public:
  struct File {
    std::string text;
    std::size_t pos = 0;
    std::string name;    // the path it was opened under, for the line-numbered messages
    uint16_t lines = 0;  // physical lines read from it so far
  };

  void Push(std::string text, std::string name) {
    stack_.push_back({std::move(text), 0, std::move(name), 0});
  }
  int depth() const { return static_cast<int>(stack_.size()) - 1; }
  // The file and line of the line read last; past the end of the source, the main file's
  // last line, where the end-of-source messages belong.
  SourceLocation Location() const {
    if (stack_.empty()) return main_end_;
    return {stack_.back().name, stack_.back().lines};
  }

  // The next physical line as read in text mode (CR LF as LF), at most 511 characters or up
  // to and including its line end; a last line without a line end is read whole. An empty
  // optional at the end of the main file.
  std::optional<std::string> ReadLine() {
    while (!stack_.empty()) {
      File& f = stack_.back();
      if (f.pos >= f.text.size()) {
        if (stack_.size() == 1) main_end_ = {f.name, f.lines};
        stack_.pop_back();
        continue;
      }
      std::string line;
      while (f.pos < f.text.size() && line.size() < 511) {
        char ch = f.text[f.pos];
        if (ch == '\r' && f.pos + 1 < f.text.size() && f.text[f.pos + 1] == '\n') {
          ++f.pos;
          continue;
        }
        if (ch == 0x1A) {  // end of a DOS text file
          f.pos = f.text.size();
          break;
        }
        ++f.pos;
        line.push_back(ch);
        if (ch == '\n') break;
      }
      if (line.empty()) continue;
      // A NUL ends the line's text, as in any C string.
      std::size_t nul = line.find('\0');
      if (nul != std::string::npos) line = line.substr(0, nul) + "\n";
      if (line.back() != '\n') line.push_back('\n');
      ++f.lines;
      return line;
    }
    return std::nullopt;
  }

 private:
  std::vector<File> stack_;
  SourceLocation main_end_;
};

bool IsEndProcedure(const Compiler& c) {
  int i = c.SkipBlanks(0);
  std::string_view s(c.stmt);
  if (s.substr(static_cast<std::size_t>(i), 3) != "END") return false;
  int k = c.SkipBlanks(i + 3);
  std::string_view rest = s.substr(static_cast<std::size_t>(k));
  return (rest.starts_with("SUB") && CharClass(c.StmtAt(k + 3)) == 0) ||
         (rest.starts_with("FUNCTION") && CharClass(c.StmtAt(k + 8)) == 0);
}

// The messages stand at the last line, as the compile window shows them; their line-numbered
// form points at the line that opened the block (the innermost one left open).
void EndChecks(Compiler& c) {
  auto report_at = [&c](int number, const SourceLocation& opened) {
    c.ReportError(number);
    if (opened.line > 0) c.diagnostics.back().where = opened;
  };
  if (c.do_level > 0) report_at(kErrDoWithoutLoop, c.do_opened[c.do_level - 1]);
  if (c.sub_state != 0) report_at(kErrSubWithoutEndSub, c.body_opened);
  if (c.for_level > 0) report_at(kErrForWithoutNext, c.for_opened[c.for_level - 1]);
  for (const auto& f : c.functions)
    if (f.declared_only) report_at(kErrDeclareWithoutFunction, f.declared_at);
}

void CheckIfBlocks(Compiler& c) {
  // Past a full code area every offset reads as undefined; that is reported already.
  if (c.CodeOverflowed()) return;
  for (const auto& l : c.labels) {
    if (!l.name.empty() && (l.name[0] == '*' || l.name[0] == '|') && l.address == 0xFFFF) {
      c.ReportError(kErrIfWithoutEndIf);
      return;
    }
  }
}

// [refused]: --strict kept the executable from being made because of warnings.
std::vector<std::string> FinalList(const Compiler& c, const std::string& exe_path, bool refused) {
  std::vector<std::string> list{"Compile begins..."};
  char summary[64];
  std::snprintf(summary, sizeof summary, "%u Warnings,  %u Errors",
                static_cast<unsigned>(c.warning_count), static_cast<unsigned>(c.error_count));
  list.push_back(summary);
  list.push_back("    ");
  if (c.stop != 0) {
    list.push_back("COMPILE STOPPED WITHOUT COMPLETING");
  } else {
    if (c.error_count == 0 && !refused) list.push_back("File created: " + exe_path);
    list.push_back("COMPILE COMPLETED");
  }
  list.push_back("    ");
  list.insert(list.end(), c.message_list.begin(), c.message_list.end());
  return list;
}

}  // namespace

std::optional<std::string> DiskSourceFiles::Resolve(const std::string& name_in) {
  std::string name = name_in;
  for (char& ch : name)
    if (ch == '\\') ch = '/';
  if (name.empty()) return std::nullopt;
  if (IsFile(name)) return name;
  // Component by component, without regard to case.
  std::string path = name[0] == '/' ? "/" : "";
  std::size_t i = name[0] == '/' ? 1 : 0;
  while (i <= name.size()) {
    std::size_t slash = name.find('/', i);
    std::string part = name.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    i = slash == std::string::npos ? name.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string dir = path.empty() ? "." : path;
    std::string found;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        if (Upper(e->d_name) == Upper(part)) {
          found = e->d_name;
          if (found == part) break;
        }
      }
      closedir(d);
    }
    if (found.empty()) return std::nullopt;
    path += (path.empty() || path.back() == '/' ? "" : "/") + found;
  }
  if (IsFile(path)) return path;
  return std::nullopt;
}

std::optional<std::string> DiskSourceFiles::Find(const std::string& name) const {
  std::optional<std::string> path = Resolve(name);
  if (!path && !main_directory_.empty() && !name.empty() && name[0] != '/' && name[0] != '\\')
    path = Resolve(main_directory_ + "/" + name);
  return path;
}

std::string DiskSourceFiles::PathOf(const std::string& name) {
  return Find(name).value_or(name);
}

std::optional<std::string> DiskSourceFiles::Read(const std::string& name) {
  std::optional<std::string> path = Find(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ErrorFileBytes(const std::vector<ErrorRecord>& records) {
  std::vector<uint8_t> out;
  for (const auto& r : records) {
    out.push_back(static_cast<uint8_t>(r.kind));
    image::AppendLittleEndian16(out, r.line);
    out.insert(out.end(), r.text.begin(), r.text.end());
    out.push_back(0);
  }
  return out;
}

CompileOutcome RunCompile(const CompileOptions& options, SourceFiles& files) {
  CompileOutcome outcome;
  auto c = std::make_unique<Compiler>();
  c->launch_mode = options.launch_mode;
  std::string base =
      options.base_at_file_name ? FileBasePath(options.source_path) : BasePath(options.source_path);
  std::string exe_path = base + ".EXE";
  outcome.executable_path = exe_path;

  std::optional<std::string> source = files.Read(options.source_path);
  // The caption defaults to the base path, as much of it as the field holds.
  for (std::size_t i = 0; i < base.size() && i < c->title.size(); ++i)
    c->title[i] = static_cast<uint8_t>(base[i]);

  bool strict_refusal = false;
  auto finish = [&]() {
    outcome.code = c->code;
    outcome.records = c->error_records;
    outcome.errors = c->error_count;
    outcome.warnings = c->warning_count;
    outcome.stopped = c->stop != 0;
    outcome.exit_code = c->exit_code;
    outcome.fatal_message = c->fatal_message;
    outcome.diagnostics = c->diagnostics;
    outcome.file_note = c->file_note;
    if (c->exit_code >= 0) {
      outcome.list = {"Compile begins..."};
      outcome.list.insert(outcome.list.end(), c->message_list.begin(), c->message_list.end());
    } else {
      outcome.list = FinalList(*c, exe_path, strict_refusal);
    }
    outcome.messages_start = outcome.list.size() - c->message_list.size();
    return outcome;
  };

  if (!source) {
    // The source cannot be opened: an error of its own, and nothing compiled.
    c->display_line = options.source_path;
    c->ReportError(kErrSourceMissing);
    c->message_list.back() += "Cannot open source file " + options.source_path;
    c->diagnostics.back().text = "Cannot open source file";
    c->diagnostics.back().where = {options.source_path, 0};
    if (!c->error_records.empty()) c->error_records.back().text += "Cannot open source file " + options.source_path;
    c->stop = 1;
    return finish();
  }

  SourceReader reader;
  reader.Push(std::move(*source), options.source_path);
  bool listing = options.listing || options.launch_mode != LaunchMode::kInteractive;

  CompileProgress* progress = options.progress;
  std::size_t messages_told = 0;
  auto tell_messages = [&]() {
    if (progress == nullptr || !progress->message) return;
    for (; messages_told < c->message_list.size(); ++messages_told)
      progress->message(c->message_list[messages_told]);
  };
  unsigned line_counter = 1;  // the number of the line read next, include files counted
  while (c->stop == 0) {
    if (progress != nullptr && progress->statement && progress->statement()) {
      c->stop = 1;
      break;
    }
    if (c->pending == 0) {
      std::optional<std::string> raw = reader.ReadLine();
      if (raw && progress != nullptr && progress->line) progress->line(line_counter);
      if (raw) ++line_counter;
      if (!raw) break;
      if (listing) outcome.listing += std::to_string(c->Offset()) + "  " + *raw;
      c->location = reader.Location();
      c->line_starts.push_back({c->Offset(), c->location});
      IncludeRequest include;
      PrepareLine(*c, *raw, include);
      if (include.wanted) {
        std::string shown = c->display_line;
        c->display_line = raw->substr(0, raw->find('\n'));
        if (reader.depth() >= kMaxIncludeDepth) {
          c->ReportWarning(kWarnIncludeTooDeep);
        } else if (std::optional<std::string> text = files.Read(include.name)) {
          reader.Push(std::move(*text), files.PathOf(include.name));
        } else {
          c->ReportWarning(kWarnIncludeMissing);
        }
        c->display_line = shown;
      }
    }
    if (c->printer_mode) {
      c->Emit(image::Opcode::kLprintOff);
      c->printer_mode = false;
    }
    if (!NextStatement(*c)) break;
    if (c->skipping_procedure) {
      if (IsEndProcedure(*c)) {
        c->skipping_procedure = false;
        c->RemoveLocalVariables();
        c->sub_state = 0;
        c->current_function = -1;
      }
      continue;
    }
    CompileStatement(*c);
    tell_messages();
    if (c->exit_code >= 0) return finish();
  }
  if (c->exit_code >= 0) return finish();
  // An LPRINT as the last statement still switches printer mode off: otherwise the program's
  // last output would stay in the printer's buffer and never reach the console again.
  if (c->printer_mode) {
    c->Emit(image::Opcode::kLprintOff);
    c->printer_mode = false;
  }

  c->location = reader.Location();
  EndChecks(*c);
  if (c->stop == 0) {
    if (c->error_count == 0) ResolveLabels(*c);
    if (c->exit_code >= 0) return finish();
    c->location = reader.Location();
    CheckIfBlocks(*c);
    // Strict: a warning keeps the executable from being made, as an error would.
    strict_refusal = options.strict && c->warning_count > 0;
    if (c->error_count == 0 && !strict_refusal) {
      if (options.write_files) {
        WriteRequest request{exe_path, options.stub_paths, c->icon_file};
        if (WriteExecutable(*c, request) != 0) {
          if (c->exit_code >= 0) return finish();
          c->ReportError(kErrExecutableNotMade);
        } else {
          outcome.executable_written = c->error_count == 0;
        }
      } else {
        image::ProgramImage img = BuildProgramImage(*c);
        if (c->error_count == 0) outcome.image = image::WriteProgramImage(img);
      }
    }
  }
  tell_messages();
  return finish();
}

CompileOutcome CompileInMemory(const std::string& source) {
  MemorySourceFiles files;
  files.files["MEMORY.BAS"] = source;
  CompileOptions options;
  options.source_path = "MEMORY.BAS";
  options.write_files = false;
  return RunCompile(options, files);
}

}  // namespace qv::compiler

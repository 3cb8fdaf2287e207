// File and directory statements: OPEN, CLOSE, GET, PUT, FIELD, LOCK, UNLOCK, KILL, MKDIR,
// RMDIR, CHDIR, CHDRIVE and SHELL.
#include <array>
#include <string>

#include "compiler/statements_io.h"
#include "compiler/statements_io_items.h"
#include "image/opcodes.h"

namespace qv::compiler {

namespace {

using image::Opcode;

// OPEN's access and sharing bytes.
constexpr uint8_t kAccessRead = 0x00;
constexpr uint8_t kAccessWrite = 0x80;    // WRITE, and READ WRITE
constexpr uint8_t kShareDenyNone = 0x40;  // SHARED, or no lock clause
constexpr uint8_t kShareDenyRead = 0x30;
constexpr uint8_t kShareDenyWrite = 0x20;
constexpr uint8_t kShareExclusive = 0x10;

bool WordAt(const Compiler& c, int position, std::string_view word) {
  return StartsWithWord(std::string_view(c.stmt).substr(position), word);
}

// The word item that starts at [position] (blanks skipped); [position] moves to its end.
std::string TakeWord(const Compiler& c, int& position) {
  int start = c.SkipBlanks(position);
  position = ScanItem(c, start, StopMode::kBlank);
  return c.stmt.substr(start, position - start);
}

// A file number written [#]n as a word item.
std::string TakeFileNumber(const Compiler& c, int& position) {
  position = c.SkipBlanks(position);
  if (c.StmtAt(position) == '#') ++position;
  return TakeWord(c, position);
}

// Moves [position] over blanks and commas.
void SkipBlanksAndCommas(const Compiler& c, int& position) {
  while (c.StmtAt(position) == ' ' || c.StmtAt(position) == ',') ++position;
}

// Moves [position] over blanks and then at most one comma.
void SkipToNextItem(const Compiler& c, int& position) {
  position = c.SkipBlanks(position);
  if (c.StmtAt(position) == ',') ++position;
}

// Where OPEN's file name ends: at " FOR", " AS" or "," outside literals.
int FindFileNameEnd(const Compiler& c, int position) {
  bool in_literal = false;
  for (int i = position; !AtStatementEnd(c, i); ++i) {
    char ch = c.StmtAt(i);
    if (ch == '"') in_literal = !in_literal;
    if (in_literal) continue;
    if (ch == ',') return i;
    if (ch == ' ' && (WordAt(c, i + 1, "FOR") || WordAt(c, i + 1, "AS"))) return i;
  }
  return -1;
}

struct ModeWord {
  std::string_view word;
  uint8_t mode;
};
constexpr ModeWord kModes[] = {
    {"RANDOM", 1}, {"INPUT", 2}, {"OUTPUT", 3}, {"BINARY", 4}, {"APPEND", 5},
};

// GET and PUT of a file record: [#]n [, [record] [, var]]. The number of commas picks the
// instruction: the file alone, with a record number, or with the record and a variable.
void CompileRecordStatement(Compiler& c, std::array<Opcode, 3> opcodes, int error) {
  int commas = 0;
  for (int i = FindSeparator(c, c.keyword_end, ","); !AtStatementEnd(c, i);
       i = FindSeparator(c, i + 1, ","))
    ++commas;
  if (commas > 2) {
    c.ReportError(error);
    return;
  }
  int position = c.keyword_end;
  std::string file = TakeFileNumber(c, position);
  if (IsBlank(file)) {
    c.ReportError(error);
    return;
  }
  c.Emit(Op(opcodes[commas]));
  CompileText(c, file);
  if (commas == 0) return;
  SkipToNextItem(c, position);
  CompileOr(c, TakeWord(c, position), kZero);
  if (commas == 1) return;
  SkipToNextItem(c, position);
  std::string variable = TakeWord(c, position);
  if (IsBlank(variable)) {
    c.ReportError(error);
    return;
  }
  CompileText(c, variable);
}

// LOCK and UNLOCK: [#]n [, [from] [TO to]]. No range is 0, 0 (the whole file); TO without a
// start starts at record 1, and TO without an end ends at record 1.
void CompileLockStatement(Compiler& c, uint8_t unlock) {
  c.Emit(Op(Opcode::kLock));
  c.Emit(unlock);
  int position = c.keyword_end;
  std::string file = TakeFileNumber(c, position);
  if (IsBlank(file)) {
    c.ReportError(kErrSyntax);
    return;
  }
  CompileText(c, file);
  auto next = [&] {
    SkipBlanksAndCommas(c, position);
    return TakeWord(c, position);
  };
  std::string first = next();
  std::string from, to;
  if (first.starts_with("TO")) {
    from = "1";
    to = next();
    if (IsBlank(to)) to = "1";
  } else {
    from = IsBlank(first) ? "0" : first;
    std::string second = next();
    if (second.starts_with("TO")) {
      to = next();
      if (IsBlank(to)) to = "1";
    } else {
      to = IsBlank(second) ? "0" : second;
    }
  }
  CompileText(c, from);
  CompileText(c, to);
}

}  // namespace

// OPEN name$ [FOR mode] [ACCESS access] [SHARED | LOCK lock] AS [#]n [LEN = reclen]
void CompileOpen(Compiler& c) {
  int name_start = c.SkipBlanks(c.keyword_end);
  int name_end = FindFileNameEnd(c, name_start);
  std::string_view name;
  if (name_end >= 0) name = std::string_view(c.stmt).substr(name_start, name_end - name_start);
  if (name_end < 0 || IsBlank(name)) {
    c.ReportError(kErrOpen);
    return;
  }
  c.Emit(Op(Opcode::kOpen));
  CompileText(c, name);

  int p = c.SkipBlanks(name_end);
  uint8_t mode = 1;
  if (WordAt(c, p, "FOR")) {
    p += 3;
    std::string word = TakeWord(c, p);
    mode = 0;
    for (const auto& m : kModes)
      if (word == m.word) mode = m.mode;
    if (mode == 0) {
      c.ReportError(kErrOpenMode);
      return;
    }
    p = c.SkipBlanks(p);
  }

  uint8_t access = kAccessWrite;
  if (WordAt(c, p, "ACCESS")) {
    p = c.SkipBlanks(p + 6);
    if (WordAt(c, p, "READ")) {
      p += 4;
      int q = c.SkipBlanks(p);
      access = kAccessRead;
      if (WordAt(c, q, "WRITE")) {
        access = kAccessWrite;
        p = q + 5;
      }
    } else if (WordAt(c, p, "WRITE")) {
      p += 5;
    } else {
      // An access word this system does not know would otherwise vanish unseen.
      c.ReportError(kErrOpen);
      return;
    }
    p = c.SkipBlanks(p);
  }

  uint8_t share = kShareDenyNone;
  if (WordAt(c, p, "SHARED")) {
    p += 6;
  } else if (WordAt(c, p, "LOCK")) {
    p = c.SkipBlanks(p + 4);
    if (WordAt(c, p, "READ")) {
      p += 4;
      int q = c.SkipBlanks(p);
      share = kShareDenyRead;
      if (WordAt(c, q, "WRITE")) {
        share = kShareExclusive;
        p = q + 5;
      }
    } else if (WordAt(c, p, "WRITE")) {
      share = kShareDenyWrite;
      p += 5;
    } else {
      c.ReportError(kErrOpenLock);
      return;
    }
  }

  p = c.SkipBlanks(p);
  if (!WordAt(c, p, "AS")) {
    c.ReportError(kErrOpenAs);
    return;
  }
  p += 2;
  std::string number = TakeFileNumber(c, p);
  if (IsBlank(number)) {
    c.ReportError(kErrOpenAs);
    return;
  }
  CompileText(c, number);

  // The record length counts only for random files; the others read byte by byte.
  if (mode != 1) {
    CompileText(c, "1");
  } else {
    p = c.SkipBlanks(p);
    if (!WordAt(c, p, "LEN")) {
      CompileText(c, "128");
    } else {
      p = c.SkipBlanks(p + 3);
      std::string length;
      if (c.StmtAt(p) == '=') {
        ++p;
        length = TakeWord(c, p);
      }
      if (IsBlank(length)) {
        c.ReportError(kErrLen);
        return;
      }
      CompileText(c, length);
    }
  }
  c.Emit(mode);
  c.Emit(access);
  c.Emit(share);
}

// CLOSE [#n [, #n ...]]
// Without a number every file is closed (0). Each further "#n" of a list closes that file
// too, one instruction per file.
void CompileClose(Compiler& c) {
  int p = c.SkipBlanks(c.keyword_end);
  if (AtStatementEnd(c, p)) {
    c.Emit(Op(Opcode::kClose));
    CompileText(c, kZero);
    return;
  }
  for (;;) {
    if (c.StmtAt(p) != '#') {
      c.ReportError(kErrClose);
      return;
    }
    ++p;
    std::string number = TakeWord(c, p);
    if (IsBlank(number)) {
      c.ReportError(kErrClose);
      return;
    }
    c.Emit(Op(Opcode::kClose));
    CompileText(c, number);
    p = c.SkipBlanks(p);
    if (AtStatementEnd(c, p)) return;
    if (c.StmtAt(p) != ',') {
      c.ReportError(kErrClose);
      return;
    }
    p = c.SkipBlanks(p + 1);
  }
}

// GET [#]n [, [record] [, var]]
void CompileGet(Compiler& c) {
  CompileRecordStatement(c, {Opcode::kGetFile, Opcode::kGetRecord, Opcode::kGetRecordVar}, kErrGet);
}

// PUT [#]n [, [record] [, var]]
void CompilePut(Compiler& c) {
  CompileRecordStatement(c, {Opcode::kPutFile, Opcode::kPutRecord, Opcode::kPutRecordVar}, kErrPut);
}

// FIELD [#]n, width AS var$ [, width AS var$ ...]
void CompileField(Compiler& c) {
  int p = c.keyword_end;
  std::string file = TakeFileNumber(c, p);
  if (IsBlank(file)) {
    c.ReportError(kErrSyntax);
    return;
  }
  c.Emit(Op(Opcode::kFileNumber));
  CompileText(c, file);
  Opcode pair = Opcode::kFieldFirst;
  for (;;) {
    SkipBlanksAndCommas(c, p);
    if (AtStatementEnd(c, p)) return;
    std::string width = TakeWord(c, p);
    p = c.SkipBlanks(p);
    if (!WordAt(c, p, "AS")) {
      c.ReportError(kErrField);
      return;
    }
    p += 2;
    c.Emit(Op(pair));
    CompileText(c, width);
    std::string variable = TakeWord(c, p);
    if (IsBlank(variable)) {
      c.ReportError(kErrField);
      return;
    }
    CompileText(c, variable);
    pair = Opcode::kFieldNext;
  }
}

// LOCK [#]n [, [from] [TO to]]
void CompileLock(Compiler& c) {
  CompileLockStatement(c, 0);
}

// UNLOCK [#]n [, [from] [TO to]]
void CompileUnlock(Compiler& c) {
  CompileLockStatement(c, 1);
}

// KILL file$
void CompileKill(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kKill));
}

// MKDIR path$
void CompileMkDir(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kMkDir));
}

// RMDIR path$
void CompileRmDir(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kRmDir));
}

// CHDIR path$
void CompileChDir(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kChDir));
}

// CHDRIVE drive$
void CompileChDrive(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kChDrive));
}

// SHELL command$
void CompileShell(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kShell));
}

}  // namespace qv::compiler

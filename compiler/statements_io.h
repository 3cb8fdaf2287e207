// Statement compilers for console and printer text, data, chaining, files and directories.
//
// The dispatcher (compiler/compiler.h) calls each with [keyword] on the statement's keyword
// and [keyword_end] just after it. Each reads the rest of [stmt] item by item, emits its
// opcode and the ExprBlocks of its arguments, supplies the defaults of missing arguments and
// reports its errors through the context; none of them stops the run.
#pragma once

#include "compiler/compiler.h"

namespace qv::compiler {

// PRINT [#n,] [USING format;] [item {; | ,} ...]   (LPRINT: the dispatcher emits 241 first)
void CompilePrint(Compiler& c);
// WRITE [#n,] item [, item ...]
void CompileWrite(Compiler& c);
// INPUT [;] ["prompt" {; | ,}] var [, var ...]   or   INPUT #n, var [, var ...]
void CompileInput(Compiler& c);
// LINE INPUT ["prompt" {; | ,}] var   or   LINE INPUT #n, var
void CompileLineInput(Compiler& c);
// LOCATE row, col [, cursor]
void CompileLocate(Compiler& c);
// CLS
void CompileCls(Compiler& c);
// BEEP
void CompileBeep(Compiler& c);

// DIM name(d1 [, d2 ...]) [, name(...) ...]
void CompileDim(Compiler& c);
// COMMON var [, array() ...]
void CompileCommon(Compiler& c);
// DATA text
void CompileData(Compiler& c);
// READ var [, var ...]
void CompileRead(Compiler& c);
// RESTORE label
void CompileRestore(Compiler& c);

// CHAIN file$
void CompileChain(Compiler& c);
// OPEN name$ [FOR mode] [ACCESS access] [SHARED | LOCK lock] AS [#]n [LEN = reclen]
void CompileOpen(Compiler& c);
// CLOSE [#n]
void CompileClose(Compiler& c);
// GET [#]n [, [record] [, var]]
void CompileGet(Compiler& c);
// PUT [#]n [, [record] [, var]]
void CompilePut(Compiler& c);
// FIELD [#]n, width AS var$ [, width AS var$ ...]
void CompileField(Compiler& c);
// LOCK [#]n [, [from] [TO to]]
void CompileLock(Compiler& c);
// UNLOCK [#]n [, [from] [TO to]]
void CompileUnlock(Compiler& c);
// KILL file$
void CompileKill(Compiler& c);
// MKDIR path$
void CompileMkDir(Compiler& c);
// RMDIR path$
void CompileRmDir(Compiler& c);
// CHDIR path$
void CompileChDir(Compiler& c);
// CHDRIVE drive$
void CompileChDrive(Compiler& c);
// SHELL command$
void CompileShell(Compiler& c);

// SETERRLEVEL n
void CompileSetErrLevel(Compiler& c);
// RANDOMIZE [seed | TIMER]
void CompileRandomize(Compiler& c);

}  // namespace qv::compiler

// The disassembler behind qvdis: the header and tables of a ProgramImage and its code, one
// instruction per line, for people who keep old executables and want to see inside them.
//
// An instruction line holds the code offset (decimal, as runtime error messages give it), the
// opcode's name, its operands in layout order and the statement it implements:
//   00012  Let                t#1, v!4                       ; [LET] target = value
//            t#0 = v!3 * 2.5!
//            t#1 = t#0 + 1
// The operations each expression runs are listed under the line, in order; the operand list
// names each expression's result. Operand notation:
//   5  100000&  2.5!  "text"        integer, long, single constant, string literal (by value)
//   v%3 v&3 v!3 v$3                 integer, long, single, string variable 3 (l%3 ... local)
//   a%2(i, j)                       element of array 2 (la%2 local), with its subscripts
//   t%0 t#0 t$0                     integer, real, string temporary
//   LEFT$(t$0, 1)  FN81(x)          built-in function, user FUNCTION by code
//   -> 00040                        jump target;  b=1  a byte operand
// Decoding never reads out of bounds and stops at the first instruction it cannot decode.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace qv::image {

struct Disassembly {
  std::string text;
  bool ok = true;
  std::size_t error_offset = 0;  // code offset where decoding stopped
  std::string error;
};

// The header groups and the tables.
std::string DisassembleHeader(const ProgramImage& image);
// The code, instruction by instruction, up to its end or the first undecodable instruction.
Disassembly DisassembleCode(const ProgramImage& image);

// qvdis with its command-line arguments (without the program name): prints the disassembly
// to [out] and problems to [err]; returns the exit status (0, 1 for a bad file, 2 for usage).
int RunDisassembler(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv::image

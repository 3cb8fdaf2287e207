/*
 * Evaluates one function call for the interpreter and leaves the result in the caller's Value.
 * CallFunction hands user functions to CallUserFunction; for a built-in it looks up the argument
 * count, reads that many operands from the instruction stream and switches on the code. Numeric
 * results go out through Number or Real64 and strings through Text, while platform calls that take
 * arguments get them as Args built on demand. File, math and bitmap failures become runtime errors
 * raised on the Engine.
 */
#include "engine/functions.h"

#include <array>
#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/builtin_clock.h"
#include "engine/builtin_math.h"
#include "engine/builtin_random.h"
#include "engine/builtin_string.h"
#include "engine/file_system.h"
#include "engine/format_columns.h"
#include "engine/format_number.h"
#include "engine/math_errors.h"
#include "engine/statements.h"
#include "image/functions.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

// Sizes the argument arrays here; CallFunction also declares one pooled value per argument, so
// raising this means adding values there too.
constexpr int kMaxArguments = 3;

// Rounds to single precision before storing, so a whole result above 16777216 can change: 16777217
// is delivered as 16777216.
void Number(Value& out, double v) {
  out.type = ValueType::kReal;
  out.r = static_cast<float>(v);
  out.i = 0;
}
// Keeps the full double, for the two platform calls (codes 35 and 43) whose results must not be
// rounded to a single.
void Real64(Value& out, double v) {
  out.type = ValueType::kReal;
  out.r = v;
  out.i = 0;
}
void Text(Value& out, std::string s) {
  out.type = ValueType::kString;
  out.s = std::move(s);
}

// A string where a number belongs counts as 0 instead of raising an error.
int32_t Count(const Value& v) { return v.is_string() ? 0 : RealToInt32(v.r); }

// A function's own trappable error: after it the function delivers 0 or "".
bool Raised(Engine& e, int error) {
  if (error == 0) return false;
  e.RaiseRuntimeError(error);
  return true;
}

// The C library counts years from 1900 and months from 0, hence the two corrections.
LocalClock Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,      local.tm_sec};
}

// BITMAPH and BITMAPC: the bitmap file's headers or colour table into consecutive elements of
// a long array, starting at the element given.
void BitmapInfo(Engine& e, bool colours, Value* const* args, const VarRef& element, Value& out) {
  // The result is set first, so every early return below still delivers 0.
  Number(out, 0);
  if (element.kind != image::kLongElem) {
    e.RaiseRuntimeError(kErrBitmapFile);
    return;
  }
  std::string path = args[0]->s;
  // Without a platform file system the name is opened exactly as the program wrote it.
  if (FileSystem* fs = e.platform.Files()) path = fs->HostPath(args[0]->s);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    e.RaiseRuntimeError(kErrBitmapFile);
    return;
  }
  // Both headers start zeroed, so fields that a short file does not reach read as 0.
  std::array<uint8_t, 14> file_header{};
  std::array<uint8_t, 40> info{};
  in.read(reinterpret_cast<char*>(file_header.data()), 14);
  if (in.gcount() < 2 || file_header[0] != 'B' || file_header[1] != 'M') {
    e.RaiseRuntimeError(kErrNotBitmap);
    return;
  }
  in.read(reinterpret_cast<char*>(info.data()), 40);
  // Joins four bytes, lowest first. The top byte is widened to unsigned before the shift so that
  // it cannot overflow a signed int.
  auto u32 = [&](int at) {
    return static_cast<int32_t>(info[at] | info[at + 1] << 8 | info[at + 2] << 16 |
                                static_cast<uint32_t>(info[at + 3]) << 24);
  };
  // The cast through int16_t keeps the sign: bytes FF FF give -1, not 65535.
  auto s16 = [&](int at) { return static_cast<int32_t>(static_cast<int16_t>(info[at] | info[at + 1] << 8)); };
  std::vector<int32_t> values;
  if (!colours) {
    values = {u32(0),  u32(4),  u32(8),  s16(12), s16(14), u32(16),
              u32(20), u32(24), u32(28), u32(32), u32(36)};
  } else {
    int planes = s16(12), bits = s16(14);
    // Number of colours to deliver. The tests run in order: 1 plane with 4 bits gives 16, with 8
    // bits 256, with 24 bits 1, and with 1 bit 2.
    int n = (planes == 4 || bits == 4) ? 16 : (planes == 8 || bits == 8) ? 256 : (planes > 8 || bits > 8) ? 1 : 2;
    if (u32(0) < 40) {
      e.RaiseRuntimeError(kErrBitmapFile);
      return;
    }
    // Room for 256 entries of 4 bytes, the largest n; entries beyond the end of the file stay 0.
    std::array<uint8_t, 1024> table{};
    in.read(reinterpret_cast<char*>(table.data()), 1024);
    // Entries are stored blue, green, red, so the sum puts red in the low byte: bytes 255, 0, 0
    // become 255 * 65536 = 16711680.
    for (int k = 0; k < n; ++k)
      values.push_back(table[4 * k + 2] + 256 * table[4 * k + 1] + 65536 * table[4 * k]);
  }
  std::span<uint8_t> bytes = e.ArrayBytesFrom(element);
  // Stops at the last whole element that fits, so an array too short for all the values gets only
  // the first ones. Each value is stored low byte first.
  for (size_t k = 0; k < values.size() && 4 * k + 4 <= bytes.size(); ++k)
    for (int b = 0; b < 4; ++b)
      bytes[4 * k + b] = static_cast<uint8_t>(static_cast<uint32_t>(values[k]) >> (8 * b));
}

void PlatformArgs(Value* const* values, int n, std::array<Arg, kMaxArguments>& args) {
  for (int k = 0; k < n; ++k) {
    args[k].is_string = values[k]->is_string();
    args[k].number = values[k]->is_string() ? 0 : values[k]->r;
    args[k].text = values[k]->s;
    args[k].kind = values[k]->kind;
  }
}

}  // namespace

// An unknown code, or one with more arguments than fit, is refused before any operand is read.
void CallFunction(Engine& e, uint16_t code, Value& out) {
  Machine& m = e.m;
  // Number does not touch the string, so text left from an earlier use of this Value has to go
  // here.
  out.s.clear();
  if (auto user = image::UserFunctionIndex(code)) {
    CallUserFunction(e, *user, out);
    return;
  }
  auto info = image::FindBuiltinFunction(code);
  if (!info || info->arguments > kMaxArguments) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  PooledValue p0(e), p1(e), p2(e);
  Value* a[kMaxArguments] = {&*p0, &*p1, &*p2};
  VarRef second_ref;
  for (int k = 0; k < info->arguments; ++k) {
    // The bitmap functions need the second operand's place as well as its value. Resolving it
    // moves ip, so ip is put back and FetchOperand decodes the same operand again.
    if (k == 1 && (code == 41 || code == 42)) {
      uint32_t at = m.ip;
      second_ref = ResolveOperand(e);
      m.ip = at;
    }
    FetchOperand(e, *a[k]);
  }
  Platform& p = e.platform;
  std::array<Arg, kMaxArguments> args;
  // Only the machine's functions need their arguments as Args.
  auto pa = [&] {
    PlatformArgs(a, info->arguments, args);
    return Args(args.data(), info->arguments);
  };
  int16_t int_value = 0;
  int32_t long_value = 0;
  std::string text;
  switch (code) {
    case 1: {
      NumberResult r = Asc(a[0]->s);
      Number(out, Raised(e, r.error) ? 0 : r.value);
      return;
    }
    case 3: Number(out, IntFunction(a[0]->r)); return;
    case 5: Number(out, static_cast<double>(a[0]->s.size())); return;
    case 11: Number(out, Val(a[0]->s)); return;
    case 12: Number(out, p.Csrlin()); return;
    case 13: Number(out, p.Pos()); return;
    case 15: Number(out, Rnd(e.random)); return;
    case 18: Number(out, Raised(e, e.files.Eof(Count(*a[0]), &int_value)) ? 0 : int_value); return;
    case 19: Number(out, p.FreeMem()); return;
    case 20: Number(out, p.Timer()); return;
    case 21: Number(out, p.OsType()); return;
    // The form with a start position has it as the first argument; code 23 has none and searches
    // from 1.
    case 22: Number(out, Instr(Count(*a[0]), a[1]->s, a[2]->s)); return;
    case 23: Number(out, Instr(1, a[0]->s, a[1]->s)); return;
    case 24: Number(out, AbsFunction(a[0]->r)); return;
    case 25: Number(out, FixFunction(a[0]->r)); return;
    case 26: Number(out, Raised(e, e.files.Loc(Count(*a[0]), &long_value)) ? 0 : long_value); return;
    case 27: Number(out, Raised(e, e.files.ComStatI(Count(*a[0]), &long_value)) ? 0 : long_value); return;
    case 28: Number(out, p.MouseOn()); return;
    case 29: Number(out, p.MouseX()); return;
    case 30: Number(out, p.MouseY()); return;
    case 31: Number(out, p.MouseB()); return;
    case 32:
    case 33: Number(out, p.Point(pa())); return;
    case 34: Number(out, p.Font(pa())); return;
    case 35: Real64(out, p.System(pa())); return;
    case 36: Number(out, p.Dlen(pa())); return;
    case 37: Number(out, DeliverMath(e, Cos(a[0]->r))); return;
    case 38: Number(out, DeliverMath(e, Sin(a[0]->r))); return;
    case 39: Number(out, DeliverMath(e, Tan(a[0]->r))); return;
    case 40: Number(out, Atn(a[0]->r)); return;
    case 41: BitmapInfo(e, false, a, second_ref, out); return;
    case 42: BitmapInfo(e, true, a, second_ref, out); return;
    case 43: Real64(out, p.Device(pa())); return;
    case 44: Number(out, Irnd(e.random, Count(*a[0]), Count(*a[1]))); return;
    case 45: Number(out, p.SndDev(pa())); return;
    case 46: Number(out, p.PrtJob(pa())); return;
    case 47: Number(out, DeliverMath(e, Sqr(a[0]->r))); return;
    case 100: Text(out, p.Inkey()); return;
    case 101: Text(out, Chr(Count(*a[0]))); return;
    case 102: Text(out, Right(a[0]->s, Count(*a[1]))); return;
    case 103: Text(out, Left(a[0]->s, Count(*a[1]))); return;
    case 104: Text(out, Mid(a[0]->s, Count(*a[1]), Count(*a[2]))); return;
    case 105: Text(out, StrText(a[0]->kind, a[0]->r)); return;
    // The operand's kind goes along because it decides between the integer and the fraction
    // format.
    case 106:
      // The second argument may be a string or a character code, which is known only from the
      // fetched value.
      Text(out, a[1]->is_string() ? StringOfText(Count(*a[0]), a[1]->s)
                                 : StringOfCode(Count(*a[0]), Count(*a[1])));
      return;
    case 107: Text(out, Space(Count(*a[0]))); return;
    case 108: Text(out, TimeText(Now())); return;
    case 109: Text(out, DateText(Now())); return;
    case 110: Text(out, e.files.DirNext()); return;
    case 111: Text(out, e.files.DirFirst(a[0]->s, 0)); return;
    case 112: Text(out, e.files.DirFirst(a[0]->s, Count(*a[1]))); return;
    case 113: Text(out, Ucase(a[0]->s)); return;
    case 114: {
      // TAB does its output while it is evaluated and returns an empty string, so printing the
      // result adds nothing. At column 10, TAB(5) makes a new line and 4 blanks, and TAB(20)
      // writes 10 blanks.
      TabMove move = ComputeTab(Count(*a[0]), p.PrintColumn());
      if (move.new_line) p.NewLine();
      if (move.spaces > 0) p.PutString(std::string(static_cast<size_t>(move.spaces), ' '));
      Text(out, {});
      return;
    }
    case 115: Text(out, {}); return;
    case 116:
      Text(out, Raised(e, e.files.InputChars(Count(*a[0]), Count(*a[1]), &text)) ? std::string()
                                                                                : text);
      return;
    case 117: Text(out, p.FontName(pa())); return;
    case 118: Text(out, p.CommandTail()); return;
    case 119: Text(out, p.DialogResult(pa())); return;
    case 120: Text(out, e.files.CurDir()); return;
    case 121: Text(out, e.files.CurDir(a[0]->s)); return;
    // Reached when the function table knows a code that has no case above.
    default: e.RaiseRuntimeError(kErrBadInstruction); return;
  }
}

}  // namespace qv::engine

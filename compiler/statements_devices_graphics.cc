// Graphics statements. Points are written [STEP] (x, y) and compile to a step byte (1 with
// STEP, else 0) and the ExprBlocks of x and y. The point and colour items of LINE, PSET,
// PRESET, PAINT and the graphics GET and PUT also end at a "-" at depth 0, so a negative
// argument of theirs must stand in parentheses.
#include <algorithm>
#include <string>

#include "compiler/statements_devices.h"
#include "compiler/statements_io_items.h"
#include "image/opcodes.h"

namespace qv::compiler {

namespace {

using image::Opcode;

// Compiles the point written in [text]: its step byte, x and y. A point that is not of the
// form [STEP] (x, y) is error 263 "Invalid LINE statement", whatever the statement.
bool CompilePoint(Compiler& c, std::string_view text) {
  std::string_view rest = TrimLeft(text);
  uint8_t step = 0;
  if (rest.substr(0, 4) == "STEP") {
    step = 1;
    rest = TrimLeft(rest.substr(4));
  }
  if (rest.empty() || rest[0] != '(') {
    c.ReportError(kErrLine);
    return false;
  }
  // Split inside the parentheses: x up to the first "," at their depth, y up to the ")".
  std::size_t comma = std::string_view::npos;
  std::size_t close = std::string_view::npos;
  bool in_literal = false;
  int depth = 0;
  for (std::size_t i = 1; i < rest.size() && close == std::string_view::npos; ++i) {
    char ch = rest[i];
    if (ch == '"') in_literal = !in_literal;
    if (in_literal) continue;
    if (ch == '(') ++depth;
    if (ch == ')' && depth-- == 0) close = i;
    if (ch == ',' && depth == 0 && comma == std::string_view::npos) comma = i;
  }
  if (comma == std::string_view::npos || close == std::string_view::npos) {
    c.ReportError(kErrLine);
    return false;
  }
  std::string_view x = rest.substr(1, comma - 1);
  std::string_view y = rest.substr(comma + 1, close - comma - 1);
  if (IsBlank(x) || IsBlank(y)) {
    c.ReportError(kErrLine);
    return false;
  }
  c.Emit(step);
  CompileText(c, x);
  CompileText(c, y);
  return true;
}

// The array operand of the graphics GET and PUT: an element as written, or a bare array name,
// which must already exist and is completed to its first element, A(0, 0) for an array of two
// dimensions. An array used before without DIM has one dimension.
bool CompileArrayItem(Compiler& c, std::string_view text, int error) {
  std::string_view item = TrimLeft(text);
  if (item.empty()) {
    c.ReportError(error);
    return false;
  }
  if (item.find('(') != std::string_view::npos) {
    CompileText(c, item);
    return true;
  }
  std::string name(item.substr(0, item.find(' ')));
  uint8_t kind = c.ArrayKindOf(name);
  VariableLookup lookup = c.LookupVariable(name, kind);
  if (!lookup.found) {
    c.ReportError(error);
    return false;
  }
  int dimensions = std::max(1, c.ArrayDimensions(kind, lookup.index));
  std::string element = name + "(0";
  for (int i = 1; i < dimensions; ++i) element += ",0";
  element += ")";
  CompileText(c, element);
  return true;
}

// PSET and PRESET: [STEP] (x, y) [, color]
void CompilePointStatement(Compiler& c, Opcode opcode) {
  c.Emit(Op(opcode));
  ItemReader items(c, c.keyword_end);
  std::string point = items.Next(StopMode::kMinus);
  if (IsBlank(point)) {
    c.ReportError(kErrPset);
    return;
  }
  if (!CompilePoint(c, point)) return;
  CompileOr(c, items.Next(StopMode::kMinus), kNotGiven);
}

}  // namespace

// SCREEN a, b, c, d
void CompileScreen(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kScreen), {kNotGiven, kNotGiven, kNotGiven, kNotGiven});
}

// COLOR f [, b]
// Written with one argument it is its own instruction (22).
void CompileColor(Compiler& c) {
  std::size_t start = c.code.size();
  c.Emit(Op(Opcode::kColor2));
  ItemReader items(c, c.keyword_end);
  std::string foreground = items.Next();
  if (IsBlank(foreground)) {
    c.code.resize(start);
    c.ReportError(kErrColor);
    return;
  }
  CompileText(c, foreground);
  std::string background = items.Next();
  if (IsBlank(background)) {
    c.code[start] = Op(Opcode::kColor1);
  } else {
    CompileText(c, background);
  }
}

// PALETTE a, b
void CompilePalette(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kPalette), {kZero, kZero});
}

// LINE [[STEP] (x1, y1)] - [STEP] (x2, y2) [, color [, B | BF [, style]]]
// Without a first point the line starts at the current position, (32001, 32001).
void CompileLine(Compiler& c) {
  c.Emit(Op(Opcode::kLine));
  ItemReader items(c, c.keyword_end);
  std::string first = items.Next(StopMode::kMinus);
  if (items.stop() != '-') {
    c.ReportError(kErrLine);
    return;
  }
  if (!CompilePoint(c, IsBlank(first) ? std::string("(32001,32001)") : first)) return;
  std::string second = items.Next(StopMode::kMinus);
  if (IsBlank(second)) {
    c.ReportError(kErrLine);
    return;
  }
  if (!CompilePoint(c, second)) return;
  CompileOr(c, items.Next(StopMode::kMinus), kNotGiven);
  std::string box_item = items.Next(StopMode::kMinus);
  std::string_view box = TrimLeft(box_item);
  uint8_t box_byte = 0;
  if (!box.empty() && box[0] == 'B') box_byte = box.size() > 1 && box[1] == 'F' ? 2 : 1;
  c.Emit(box_byte);
  CompileOr(c, items.Next(StopMode::kMinus), kNotGiven);
}

// CIRCLE [STEP] (x, y), radius [, color [, start [, end [, aspect]]]]
void CompileCircle(Compiler& c) {
  c.Emit(Op(Opcode::kCircle));
  ItemReader items(c, c.keyword_end);
  std::string center = items.Next(StopMode::kMinus);
  if (IsBlank(center)) {
    c.ReportError(kErrCircle);
    return;
  }
  if (!CompilePoint(c, center)) return;
  std::string radius = items.Next();
  if (IsBlank(radius)) {
    c.ReportError(kErrCircle);
    return;
  }
  CompileText(c, radius);
  CompileArguments(c, items, {kNotGiven, kNotGiven, kNotGiven, kNotGiven}, kErrCircle);
}

// PSET [STEP] (x, y) [, color]
void CompilePset(Compiler& c) {
  CompilePointStatement(c, Opcode::kPset);
}

// PRESET [STEP] (x, y) [, color]
void CompilePreset(Compiler& c) {
  CompilePointStatement(c, Opcode::kPreset);
}

// PAINT [STEP] (x, y) [, a [, b [, c]]]
void CompilePaint(Compiler& c) {
  c.Emit(Op(Opcode::kPaint));
  ItemReader items(c, c.keyword_end);
  std::string point = items.Next(StopMode::kMinus);
  if (IsBlank(point)) {
    c.ReportError(kErrPaint);
    return;
  }
  if (!CompilePoint(c, point)) return;
  for (int i = 0; i < 3; ++i) CompileOr(c, items.Next(StopMode::kMinus), kNotGiven);
}

// GET [STEP] (x1, y1) - [STEP] (x2, y2), array[(subscripts)]
void CompileGraphicsGet(Compiler& c) {
  c.Emit(Op(Opcode::kGetGraphics));
  ItemReader items(c, c.keyword_end);
  std::string first = items.Next(StopMode::kMinus);
  if (IsBlank(first) || items.stop() != '-') {
    c.ReportError(kErrGraphicsGet);
    return;
  }
  if (!CompilePoint(c, first)) return;
  std::string second = items.Next(StopMode::kMinus);
  if (IsBlank(second)) {
    c.ReportError(kErrGraphicsGet);
    return;
  }
  if (!CompilePoint(c, second)) return;
  CompileArrayItem(c, items.Next(StopMode::kMinus), kErrGraphicsGet);
}

// PUT [STEP] (x, y), array[(subscripts)] [,PRESET | ,AND | ,OR | ,XOR]
// The action word must follow its comma directly; PSET, a blank-led word or none is 0.
void CompileGraphicsPut(Compiler& c) {
  c.Emit(Op(Opcode::kPutGraphics));
  ItemReader items(c, c.keyword_end);
  std::string point = items.Next(StopMode::kMinus);
  if (IsBlank(point)) {
    c.ReportError(kErrGraphicsPut);
    return;
  }
  if (!CompilePoint(c, point)) return;
  if (!CompileArrayItem(c, items.Next(StopMode::kMinus), kErrGraphicsPut)) return;
  std::string action = items.Next(StopMode::kMinus);
  uint8_t action_byte = 0;
  if (action.starts_with("PRESET")) {
    action_byte = 1;
  } else if (action.starts_with("AND")) {
    action_byte = 2;
  } else if (action.starts_with("OR")) {
    action_byte = 3;
  } else if (action.starts_with("XOR")) {
    action_byte = 4;
  }
  c.Emit(action_byte);
}

// POSITION a1, ..., a5
void CompilePosition(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kPosition),
                        {kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven});
}

}  // namespace qv::compiler

// The layout walker over hand-assembled code: every opcode of the table, every operand kind,
// the irregular instructions, and code that is cut or malformed.

#include "image/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "code_builder.h"
#include "image/functions.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::image {
namespace {

using testing::CodeBuilder;

// Feeds byte sequences to the layout walker and compares the length, field offsets and errors it
// reports with those noted while the bytes were built. Regular opcodes are generated from the
// layout strings of the opcode table, irregular ones are written out by hand, and both go through
// the same shape check and the same test of every shorter prefix. Operands and expressions are
// also measured on their own, where a length of 0 means failure. A context made here holds
// pointers to the caller's vectors, so these must outlive its use.
CodeContext Context(const std::vector<uint8_t>& code,
                    const std::vector<FunctionEntry>* functions = nullptr) {
  return CodeContext{code.data(), code.size(), functions};
}

// One instance of a regular opcode built from its layout string, with where each field went.
struct Built {
  std::vector<uint8_t> code;
  // Expected offsets, counted from the opcode at 0 because the instruction is built alone.
  InstructionShape shape;
};

// Turns each layout letter into a field and records where it began. For a layout "ET" the
// expression starts at 1, the jump at 1 + 5 = 6, and the length is 10. A letter not handled here
// would add no bytes, so a new kind of field needs a case of its own.
Built BuildFromLayout(uint8_t opcode, std::string_view layout) {
  CodeBuilder b;
  Built built;
  b.Byte(opcode);
  uint16_t n = 0;
  for (char c : layout) {
    switch (c) {
      // The constant index grows with each expression, so that the expressions of one instruction
      // differ in their bytes.
      case 'E': built.shape.expressions.push_back(b.SimpleExpr(n++)); break;
      case 'T': built.shape.jump_fields.push_back(b.Jump(0x1234)); break;
      case 'V': built.shape.variables.push_back(b.Ref(kIntVar, 3)); break;
      case 'b': b.Byte(1); break;
    }
  }
  built.shape.opcode = opcode;
  built.shape.length = b.size();
  built.code = b.bytes();
  return built;
}

void ExpectShape(const WalkResult& r, const InstructionShape& want, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on with its
  // next check.
  ASSERT_TRUE(r.ok) << name << ": " << r.error << " at " << r.error_offset;
  EXPECT_EQ(r.shape.opcode, want.opcode) << name;
  EXPECT_EQ(r.shape.length, want.length) << name;
  EXPECT_EQ(r.shape.jump_fields, want.jump_fields) << name;
  EXPECT_EQ(r.shape.expressions, want.expressions) << name;
  EXPECT_EQ(r.shape.variables, want.variables) << name;
  // Compared for regular opcodes too, whose expected value stays at the default: only DATA sets a
  // link.
  EXPECT_EQ(r.shape.data_link, want.data_link) << name;
}

// Every cut of a whole instruction must be reported, never read past.
void ExpectEveryCutFails(const std::vector<uint8_t>& code, const std::string& name) {
  for (std::size_t cut = 0; cut < code.size(); ++cut) {
    // The prefix is a copy with its own end, not a smaller size over the full bytes. Cut 0 gives
    // empty code, which must fail as well.
    std::vector<uint8_t> part(code.begin(), code.begin() + static_cast<long>(cut));
    WalkResult r = WalkInstruction(Context(part), 0);
    EXPECT_FALSE(r.ok) << name << " cut at " << cut;
    // The error may lie at the end of the prefix but not beyond it.
    EXPECT_LE(r.error_offset, cut) << name;
    EXPECT_FALSE(r.error.empty()) << name;
  }
}

TEST(LayoutTest, WalksEveryRegularOpcode) {
  int walked = 0;
  for (int code = 0; code < 256; ++code) {
    const OpcodeInfo& info = GetOpcodeInfo(static_cast<uint8_t>(code));
    // Skips values without an instruction and those marked "*", whose fields depend on bytes
    // inside the instruction; IrregularCases covers the latter.
    if (info.name.empty() || info.layout == "*") continue;
    Built built = BuildFromLayout(static_cast<uint8_t>(code), info.layout);
    std::string name = std::string(info.name) + " (" + std::to_string(code) + ")";
    ExpectShape(WalkInstruction(Context(built.code), 0), built.shape, name);
    ExpectEveryCutFails(built.code, name);
    // At a non-zero offset, with more code after it.
    std::vector<uint8_t> longer = {213, 213};
    // The length counts from the instruction's own start, so two bytes in front must not change
    // it. The byte added behind shows that the walker stops at the instruction's end and not at
    // the end of the code.
    longer.insert(longer.end(), built.code.begin(), built.code.end());
    longer.push_back(0);
    WalkResult r = WalkInstruction(Context(longer), 2);
    ASSERT_TRUE(r.ok) << name;
    EXPECT_EQ(r.shape.length, built.shape.length) << name;
    ++walked;
  }
  EXPECT_EQ(walked, 100);  // the table's rows less the six irregular ones
}

TEST(LayoutTest, KnowsWhichOpcodesExist) {
  // The byte values without an instruction.
  std::vector<int> none = {9, 203, 204, 205, 208, 216, 217, 218, 219, 220, 253, 254, 255};
  // These 137 values and the 13 above make 150 undefined ones. That leaves 106 defined: the 100
  // regular opcodes walked in the test before and the six irregular.
  for (int c = 63; c <= 199; ++c) none.push_back(c);
  for (int c = 0; c < 256; ++c) {
    bool expect_defined = std::find(none.begin(), none.end(), c) == none.end();
    EXPECT_EQ(GetOpcodeInfo(static_cast<uint8_t>(c)).defined, expect_defined) << c;
  }
  EXPECT_EQ(GetOpcodeInfo(233).layout, "E");
  EXPECT_EQ(GetOpcodeInfo(61).name, "Let");
  for (int c : {9, 63, 199, 203, 254, 255}) {
    // The zeros give the walker enough to read, so the failure must come from the opcode and not
    // from short code.
    std::vector<uint8_t> code = {static_cast<uint8_t>(c), 0, 0, 0, 0, 0};
    WalkResult r = WalkInstruction(Context(code), 0);
    EXPECT_FALSE(r.ok) << c;
    EXPECT_EQ(r.error, "opcode " + std::to_string(c) + " has no instruction");
  }
}

struct IrregularCase {
  const char* name;
  Built built;
};

// Each fill function emits one instruction and notes the offsets of its fields; add then derives
// the opcode and the length from the bytes. A fill must therefore emit the opcode first.
std::vector<IrregularCase> IrregularCases() {
  std::vector<IrregularCase> cases;
  auto add = [&](const char* name, auto fill) {
    CodeBuilder b;
    Built built;
    fill(b, built.shape);
    built.shape.opcode = b.bytes()[0];
    built.shape.length = b.size();
    built.code = b.bytes();
    cases.push_back({name, built});
  };
  add("DO", [](CodeBuilder& b, InstructionShape&) { b.Bytes({47, 0}); });
  // Kind 1 is WHILE and 2 is UNTIL. In both DO and LOOP the jump field comes before the condition.
  for (uint8_t kind : {1, 2}) {
    add(kind == 1 ? "DO WHILE" : "DO UNTIL", [kind](CodeBuilder& b, InstructionShape& s) {
      b.Bytes({47, kind});
      s.jump_fields.push_back(b.Jump(40));
      s.expressions.push_back(b.SimpleExpr());
    });
    add(kind == 1 ? "LOOP WHILE" : "LOOP UNTIL", [kind](CodeBuilder& b, InstructionShape& s) {
      b.Bytes({48, kind});
      s.jump_fields.push_back(b.Jump(0));
      s.expressions.push_back(b.SimpleExpr());
    });
  }
  // A plain LOOP still has its jump back, unlike the plain DO, which is just two bytes.
  add("LOOP", [](CodeBuilder& b, InstructionShape& s) {
    b.Bytes({48, 0});
    s.jump_fields.push_back(b.Jump(7));
  });
  // Kind bytes the runtime does not know make it read nothing more.
  add("DO kind 9", [](CodeBuilder& b, InstructionShape&) { b.Bytes({47, 9}); });
  add("LOOP kind 3", [](CodeBuilder& b, InstructionShape&) { b.Bytes({48, 3}); });
  add("SUB header, no parameters", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(50);
    s.jump_fields.push_back(b.Jump(99));
    // Differing values show that the twelve bytes are stepped over whatever they hold.
    for (int i = 0; i < 12; ++i) b.Byte(static_cast<uint8_t>(i));
    b.Byte(0);
  });
  add("FUNCTION header, three parameters", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(50);
    s.jump_fields.push_back(b.Jump(99));
    b.Bytes({0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1});
    b.Byte(3);
    s.variables.push_back(b.Ref(kLocalIntVar, 1));
    // Parameters are bare references of three bytes. The array parameter has no subscript count
    // either, so this header is 1 + 4 + 12 + 1 + 9 = 27 bytes long.
    s.variables.push_back(b.Ref(kLocalStringVar, 0));
    s.variables.push_back(b.Ref(kLocalIntElem, 0));
  });
  add("CALL, no arguments", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(51);
    s.jump_fields.push_back(b.Jump(12));
    b.Byte(0);
  });
  add("CALL, two arguments", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(51);
    s.jump_fields.push_back(b.Jump(12));
    b.Byte(2);
    s.expressions.push_back(b.SimpleExpr());
    s.expressions.push_back(b.SimpleExpr(1));
  });
  add("DIM, three bounds", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(207);
    // The array is named without the subscript tail that an element has inside an expression. The
    // count that follows says how many whole expressions give the bounds.
    s.variables.push_back(b.Ref(kIntElem, 2));
    b.Byte(3);
    for (int i = 0; i < 3; ++i) s.expressions.push_back(b.SimpleExpr());
  });
  add("DATA", [](CodeBuilder& b, InstructionShape& s) {
    b.Byte(223);
    // Commas and quotes do not end the text; only the zero byte does.
    for (char c : std::string("1,\"A,B\",XYZ")) b.Byte(static_cast<uint8_t>(c));
    b.Byte(0);
    // The link has the form of a jump field but is reported apart from the jump fields.
    s.data_link = b.Jump(30);
  });
  add("DATA, empty text", [](CodeBuilder& b, InstructionShape& s) {
    b.Bytes({223, 0});
    s.data_link = b.Jump(0);
  });
  return cases;
}

TEST(LayoutTest, DecodesIrregularOpcodes) {
  for (const IrregularCase& c : IrregularCases()) {
    ExpectShape(WalkInstruction(Context(c.built.code), 0), c.built.shape, c.name);
    ExpectEveryCutFails(c.built.code, c.name);
  }
}

// Operands of every kind inside an expression's result position.
TEST(LayoutTest, MeasuresEveryOperandKind) {
  // Plain operands take three bytes. An element adds a count and that many operands, so the string
  // element with two subscripts is 3 + 1 + 3 + 3 = 10. A call has its arguments directly after the
  // code, with no count.
  struct Case {
    const char* name;
    std::vector<uint8_t> operand;
  } cases[] = {
      {"single constant", {1, 0, 0}},
      {"string variable", {2, 0, 1}},
      {"single variable", {3, 0, 1}},
      {"integer variable", {6, 1, 0}},
      {"integer constant", {8, 0, 4}},
      {"long variable", {10, 0, 1}},
      {"long constant", {12, 0, 2}},
      {"string literal", {31, 0, 0}},
      {"real temporary", {32, 0, 98}},
      {"string temporary", {33, 0, 199}},
      {"integer temporary", {34, 0, 0}},
      {"local string", {66, 0, 0}},
      {"local single", {67, 0, 0}},
      {"local integer", {70, 0, 0}},
      {"local long", {74, 0, 0}},
      {"single element, 1 subscript", {4, 0, 0, 1, 34, 0, 0}},
      {"string element, 2 subscripts", {5, 0, 1, 2, 8, 0, 0, 6, 0, 1}},
      {"integer element, 0 subscripts", {7, 0, 0, 0}},
      {"long element", {11, 0, 3, 1, 8, 0, 0}},
      {"local single element", {68, 0, 0, 1, 70, 0, 0}},
      {"local string element", {69, 0, 0, 1, 70, 0, 0}},
      {"local integer element", {71, 0, 0, 1, 70, 0, 0}},
      {"local long element", {75, 0, 0, 1, 70, 0, 0}},
      {"RND, no arguments", {253, 0, 15}},
      {"LEFT$, two arguments", {253, 0, 103, 33, 0, 0, 8, 0, 1}},
      {"MID$, three arguments", {253, 0, 104, 2, 0, 0, 8, 0, 1, 8, 0, 2}},
      {"INSTR, three", {253, 0, 22, 8, 0, 0, 31, 0, 0, 31, 0, 1}},
      {"element subscripted by a call", {7, 0, 0, 1, 253, 0, 24, 3, 0, 0}},
      {"call with an element argument", {253, 0, 5, 5, 0, 0, 1, 34, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperandLength(Context(c.operand), 0), c.operand.size()) << c.name;
    // The shortest expression, with no operations: 255, 254 and the result operand.
    std::vector<uint8_t> expr = {255, 254};
    expr.insert(expr.end(), c.operand.begin(), c.operand.end());
    EXPECT_EQ(ExpressionLength(Context(expr), 0), expr.size()) << c.name;
    for (std::size_t cut = 0; cut < c.operand.size(); ++cut) {
      std::vector<uint8_t> part(c.operand.begin(), c.operand.begin() + static_cast<long>(cut));
      // Zero stands for failure and cannot be mistaken for a length, since an operand has at least
      // its kind and index.
      EXPECT_EQ(OperandLength(Context(part), 0), 0u) << c.name << " cut at " << cut;
    }
  }
}

TEST(LayoutTest, TakesBuiltinArgumentCountsFromTheTable) {
  for (int code = 0; code < 256; ++code) {
    auto f = FindBuiltinFunction(static_cast<uint16_t>(code));
    if (!f) continue;
    std::vector<uint8_t> operand = {253, 0, static_cast<uint8_t>(code)};
    // Integer constants serve for every argument, even where a string belongs: measuring looks at
    // lengths, not types.
    for (int i = 0; i < f->arguments; ++i) operand.insert(operand.end(), {8, 0, 0});
    EXPECT_EQ(OperandLength(Context(operand), 0), operand.size()) << f->name;
  }
  EXPECT_EQ(FindBuiltinFunction(22)->arguments, 3);
  EXPECT_EQ(FindBuiltinFunction(112)->arguments, 2);
  // 300 does not fit in a byte, so a lookup that dropped the high half of the code would show up
  // here.
  for (uint16_t missing : {0, 2, 4, 48, 99, 122, 300})
    EXPECT_FALSE(FindBuiltinFunction(missing)) << missing;
}

TEST(LayoutTest, UserFunctionsTakeTheirHeadersParameterCount) {
  // FUNCTION 0 at offset 0 with two parameters, FUNCTION 1 at offset 24 with none.
  CodeBuilder b;
  b.Byte(50);
  b.Jump(24);
  for (int i = 0; i < 12; ++i) b.Byte(0);
  b.Byte(2);
  b.Ref(kLocalIntVar, 1);
  b.Ref(kLocalSingleVar, 0);
  ASSERT_EQ(b.size(), 24u);
  b.Byte(50);
  b.Jump(42);
  for (int i = 0; i < 12; ++i) b.Byte(0);
  b.Byte(0);
  // Codes 80 and up and 180 and up both select a table entry by distance: 80 is entry 0, 181 is
  // entry 1, 82 is entry 2 and 183 is entry 3.
  std::size_t call0 = b.Ref(kFunctionCall, 80);
  b.Ref(8, 0);
  b.Ref(1, 1);
  std::size_t call1 = b.Ref(kFunctionCall, 181);
  std::size_t call2 = b.Ref(kFunctionCall, 82);
  std::size_t call_bad_header = b.Ref(kFunctionCall, 183);
  std::vector<uint8_t> code = b.bytes();
  // Each entry is a header offset and a kind. The first two point at the headers built above, the
  // last two at places where no header can be read.
  std::vector<FunctionEntry> functions = {{0, 70}, {24, 66}, {5, 67}, {9999, 67}};
  CodeContext ctx = Context(code, &functions);

  // Three bytes for the call and three for each of the two arguments that the header at 0
  // announces.
  EXPECT_EQ(OperandLength(ctx, call0), 9u);
  EXPECT_EQ(OperandLength(ctx, call1), 3u);
  // Offset 5 holds no header; 9999 lies outside the code.
  EXPECT_EQ(OperandLength(ctx, call2), 0u);
  EXPECT_EQ(OperandLength(ctx, call_bad_header), 0u);
  // Without a function table user calls cannot be measured.
  EXPECT_EQ(OperandLength(Context(code), call0), 0u);
  // A code beyond the table's length.
  std::vector<FunctionEntry> one = {{0, 70}};
  EXPECT_EQ(OperandLength(Context(code, &one), call1), 0u);

  std::vector<uint8_t> expr = {255, 254, 253, 0, 82};
  // The temporary vector lives until the end of this statement, long enough for the walk. With one
  // entry in the table code 82 is out of range, and the error points at byte 3, where the call
  // operand starts.
  WalkResult r = WalkInstruction(Context(std::vector<uint8_t>{200, 255, 254, 253, 0, 82}, &one), 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error_offset, 3u);
  EXPECT_EQ(r.error, "FUNCTION code 82 is not in the function table");
}

TEST(LayoutTest, WalksOperationsOfAnExpression) {
  // t%0 = v%1 + 1; t#0 = t%0 / 2.5; t$0 = "A" + LEFT$(s$, 1) => t#0
  CodeBuilder b;
  b.Byte(255);
  b.Op(kOpAdd, kIntegerMode, 0);
  b.Ref(kIntVar, 1);
  b.Ref(kIntConst, 0);
  b.Op(kOpDiv, 0, 0);
  // Reads the temporary that the first operation wrote; operations chain through temporaries in
  // this way.
  b.Ref(kIntTemp, 0);
  b.Ref(kSingleConst, 1);
  b.Op(kOpAdd, 0, 0);
  b.Ref(kStringLiteral, 0);
  b.Bytes({253, 0, 103, 2, 0, 0, 8, 0, 1});
  b.Byte(254);
  // The result operand is independent of the last operation: here it names the real temporary,
  // although a string was computed last. The whole expression is 1 + 9 + 9 + 15 + 1 + 3 = 38
  // bytes.
  b.Ref(kRealTemp, 0);
  std::vector<uint8_t> code = b.bytes();
  EXPECT_EQ(ExpressionLength(Context(code), 0), code.size());

  // Every one of the fifteen operators starts an operation.
  for (uint8_t op : {42, 43, 45, 47, 60, 61, 62, 92, 94, 199, 216, 217, 218, 219, 220}) {
    // Some of these bytes, such as 199 and 216, are no opcodes. They count as operators only
    // because they stand after 255.
    std::vector<uint8_t> e = {255, op, 1, 0, 8, 0, 0, 8, 0, 0, 254, 34, 0, 0};
    EXPECT_EQ(ExpressionLength(Context(e), 0), e.size()) << int(op);
  }
}

TEST(LayoutTest, ReportsMalformedCode) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    // For a field that is cut, this is where the field starts, not where the bytes run out: the
    // DATA link begins at 3 although two of its bytes are present.
    std::size_t offset;
    const char* error;
  } cases[] = {
      {"expression without 255", {200, 8, 0, 0}, 1, "expression does not start with 255 (found 8)"},
      {"unknown operator",
       {200, 255, 44, 1, 0, 8, 0, 0, 8, 0, 0, 254, 8, 0, 0},
       2,
       "unknown operator 44"},
      {"unknown operand kind", {200, 255, 254, 9, 0, 0}, 3, "unknown operand kind 9"},
      {"unknown function", {200, 255, 254, 253, 0, 50}, 3, "unknown function code 50"},
      {"DATA without its zero", {223, 'A', 'B'}, 1, "code ends inside DATA text"},
      {"DATA link cut", {223, 'A', 0, 0, 0}, 3, "code ends inside a DATA link"},
      {"GOTO cut", {201, 0, 0}, 1, "code ends inside a jump field"},
      {"missing result", {200, 255, 254}, 3, "code ends inside an operand"},
  };
  for (const Case& c : cases) {
    WalkResult r = WalkInstruction(Context(c.code), 0);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error_offset, c.offset) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
  // An offset at or past the end.
  std::vector<uint8_t> code = {213};
  // The end of the code counts as a failure, so a loop over a program has to compare its offset
  // with the size itself.
  EXPECT_FALSE(WalkInstruction(Context(code), 1).ok);
  EXPECT_FALSE(WalkInstruction(Context(code), 1000).ok);
  EXPECT_EQ(OperandLength(Context(code), 5000), 0u);
}

TEST(LayoutTest, BoundsTheNestingOfOperands) {
  // Array elements subscripted by array elements, nested [depth] deep.
  auto nested = [](int depth) {
    std::vector<uint8_t> op;
    // Each level is four bytes, an element with one subscript, and an integer constant closes the
    // chain: depth 20 gives 83 bytes. The 5000 levels are just as well formed, so only their depth
    // can be the reason for refusing them.
    for (int i = 0; i < depth; ++i) op.insert(op.end(), {7, 0, 0, 1});
    op.insert(op.end(), {8, 0, 0});
    return op;
  };
  std::vector<uint8_t> shallow = nested(20);
  EXPECT_EQ(OperandLength(Context(shallow), 0), shallow.size());
  std::vector<uint8_t> deep = nested(5000);
  EXPECT_EQ(OperandLength(Context(deep), 0), 0u);
  std::vector<uint8_t> instr = {200, 255, 254};
  instr.insert(instr.end(), deep.begin(), deep.end());
  WalkResult r = WalkInstruction(Context(instr), 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "operands nested too deeply");
}

TEST(LayoutTest, WalksAWholeProgramToItsEnd) {
  // FOR v%0 = 1 TO 10: PRINT v%0: NEXT, then END; each instruction starts where the last ended.
  CodeBuilder b;
  b.Byte(239);
  b.SimpleExpr(0);
  b.SimpleExpr(1);
  b.SimpleExpr(0);
  b.Ref(kIntVar, 0);
  // Target 30 is the END after NEXT. The field itself starts at 1 + 3 * 5 + 3 = 19.
  b.Jump(30);
  b.Byte(200);
  b.Bytes({255, 254});
  b.Ref(kIntVar, 0);
  b.Byte(240);
  b.Byte(0);
  std::vector<uint8_t> code = b.bytes();
  std::vector<std::pair<uint8_t, std::size_t>> seen;
  // Has no step of its own: it advances by the length of each instruction, so a successful walk
  // must report more than 0. A failed walk leaves the test through the ASSERT.
  for (std::size_t at = 0; at < code.size();) {
    WalkResult r = WalkInstruction(Context(code), at);
    ASSERT_TRUE(r.ok) << r.error;
    seen.push_back({r.shape.opcode, at});
    at += r.shape.length;
  }
  std::vector<std::pair<uint8_t, std::size_t>> want = {{239, 0}, {200, 23}, {240, 29}, {0, 30}};
  EXPECT_EQ(seen, want);
  // Takes the offset of the field, not of its target bytes.
  EXPECT_EQ(JumpTarget(code.data(), 19), 30);
}

}  // namespace
}  // namespace qv::image

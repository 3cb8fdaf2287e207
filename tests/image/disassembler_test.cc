// qvdis: the text for a small hand-assembled program against its golden file, and the messages
// and exit statuses for files it cannot read.

#include "image/disassembler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "code_builder.h"
#include "image/operands.h"
#include "image/program_image.h"

namespace qv::image {
namespace {

using testing::CodeBuilder;

// Builds one small program by hand, writes it as an image, puts it behind a blank stub and runs
// the disassembler on the resulting file. GoldenImage supplies the tables and the code, whose
// forward jumps are first emitted with target 0 and filled in by Patch16, high byte first, once
// the destination is known. The fixture gives each test its own directory and keeps the output,
// messages and status of the latest run. The failure tests damage or cut the same image, or use a
// tiny program with an opcode that does not exist.
void Patch16(CodeBuilder& b, std::size_t at, std::size_t value) {
  b.bytes()[at] = static_cast<uint8_t>(value >> 8);
  b.bytes()[at + 1] = static_cast<uint8_t>(value);
}

// A program touching every kind of field: operations of each result table, functions, arrays,
// jumps, bytes, the irregular instructions and a user FUNCTION.
ProgramImage GoldenImage() {
  ProgramImage im;
  std::memcpy(im.title.data(), "Golden", 6);
  im.int_count = 2, im.single_count = 3, im.string_count = 1, im.array_count = 1;
  // Operands name constants by position, not value: index 1 is 1, 2 is 10, 3 is 5 and 4 is 2.
  // Reordering this list changes the meaning of the code below and of the golden text.
  im.int_constants = {0, 1, 10, 5, 2};
  im.long_constants = {100000};
  im.single_constants = {0.0f, 2.5f};
  const char pool[] = "HELLO\"Q\"\x01";
  // Takes 9 bytes and so drops the C string's closing zero. The second literal starts at 5 and is
  // 4 long: a quoted Q and a control byte.
  im.literal_pool.assign(pool, pool + 9);
  im.literals = {{0, 5}, {5, 4}};

  CodeBuilder b;
  // LET v!2 = v!1 * 2.5 + 1
  b.Byte(61);
  b.Byte(255);
  // The last argument of Op is the temporary that receives the result. The product goes to real
  // temporary 0, the addition reads it and writes temporary 1, and the operand after 254 names
  // temporary 1 as the value.
  b.Op(kOpMul, 0, 0), b.Ref(kSingleVar, 1), b.Ref(kSingleConst, 1);
  b.Op(kOpAdd, 0, 1), b.Ref(kRealTemp, 0), b.Ref(kIntConst, 1);
  b.Byte(254), b.Ref(kRealTemp, 1);
  b.Bytes({255, 254}), b.Ref(kSingleVar, 2);
  // FOR v%0 = 1 TO 10 STEP 1
  std::size_t for_at = b.Byte(239);
  b.SimpleExpr(1), b.SimpleExpr(2), b.SimpleExpr(1);
  b.Ref(kIntVar, 0);
  // A jump field is four bytes with the target in the last two, which is why the patches write at
  // the field's offset plus 2.
  std::size_t for_exit = b.Jump(0);
  // PRINT "HELLO" + LEFT$(v$0, 1)
  b.Byte(200);
  b.Byte(255);
  b.Op(kOpAdd, 0, 0), b.Ref(kStringLiteral, 0), b.Bytes({253, 0, 103, 2, 0, 0, 8, 0, 1});
  b.Byte(254), b.Ref(kStringTemp, 0);
  // IF v%0 >= 5 THEN
  b.Byte(202);
  b.Byte(255);
  b.Op(kOpGreaterEqual, 1, 0), b.Ref(kIntVar, 0), b.Ref(kIntConst, 3);
  b.Byte(254), b.Ref(kIntTemp, 0);
  std::size_t if_next = b.Jump(0);
  // PRINT FN80(v%0);
  b.Byte(206);
  // Code 80 calls entry 0 of the function table. The call holds no argument count, so its length
  // depends on the parameter count in the header at fn_at.
  b.Bytes({255, 254, 253, 0, 80}), b.Ref(kIntVar, 0);
  Patch16(b, if_next + 2, b.size());
  b.Byte(240);  // NEXT
  Patch16(b, for_exit + 2, b.size());
  (void)for_at;
  // DO WHILE v%1 < 100000 ... LOOP
  std::size_t do_at = b.Bytes({47, 1});
  std::size_t do_exit = b.Jump(0);
  b.Byte(255);
  // A comparison leaves its result in an integer temporary even with mode 0 and a long operand.
  b.Op(kOpLess, 0, 0), b.Ref(kIntVar, 1), b.Ref(kLongConst, 0);
  b.Byte(254), b.Ref(kIntTemp, 0);
  b.Bytes({48, 0});
  b.Jump(static_cast<uint16_t>(do_at));
  Patch16(b, do_exit + 2, b.size());
  // LINE (1, 2)-STEP(10, 5), 1, BF, 0
  b.Bytes({21, 0}), b.SimpleExpr(1), b.SimpleExpr(4), b.Byte(1), b.SimpleExpr(2);
  b.SimpleExpr(3), b.SimpleExpr(1), b.Byte(2), b.SimpleExpr(0);
  // DIM a%0(10, 5)
  b.Byte(207), b.Ref(kIntElem, 0), b.Byte(2), b.SimpleExpr(2), b.SimpleExpr(3);
  // DATA 1,"A,B"
  b.Byte(223);
  // Taken after the opcode byte, so it points at the text itself and not at the DATA instruction.
  im.first_data = static_cast<uint16_t>(b.size());
  for (char c : std::string("1,\"A,B\"")) b.Byte(static_cast<uint8_t>(c));
  b.Byte(0), b.Jump(0);
  // CALL the SUB with a%0(1, 2) and the second literal
  b.Byte(51);
  std::size_t call_target = b.Jump(0);
  b.Byte(2);
  // An element operand has its subscript count after the index: array 0, two subscripts, then
  // constants 1 and 4, whose values are 1 and 2.
  b.Bytes({255, 254, 7, 0, 0, 2, 8, 0, 1, 8, 0, 4});
  b.Bytes({255, 254}), b.Ref(kStringLiteral, 1);
  b.Byte(201), b.Jump(0);  // GOTO the start
  b.Byte(0);
  // SUB: no locals, no parameters
  std::size_t sub_at = b.Byte(50);
  Patch16(b, call_target + 2, sub_at);
  std::size_t sub_end = b.Jump(0);
  // Twelve header bytes stand between the jump over the body and the parameter count. The FUNCTION
  // below starts them with the word 2 for its two integer locals.
  for (int i = 0; i < 12; ++i) b.Byte(0);
  b.Byte(0);
  b.Byte(52);
  Patch16(b, sub_end + 2, b.size());
  // FUNCTION with integer locals 0 (result) and 1 (parameter): result = parameter * 2
  std::size_t fn_at = b.Byte(50);
  std::size_t fn_end = b.Jump(0);
  b.Bytes({0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  b.Byte(1), b.Ref(kLocalIntVar, 1);
  b.Byte(61);
  b.Byte(255);
  b.Op(kOpMul, 1, 0), b.Ref(kLocalIntVar, 1), b.Ref(kIntConst, 4);
  b.Byte(254), b.Ref(kIntTemp, 0);
  b.Bytes({255, 254}), b.Ref(kLocalIntVar, 0);
  b.Byte(53);
  Patch16(b, fn_end + 2, b.size());
  // PRINT #1, USING "Q"
  b.Byte(236), b.SimpleExpr(1);
  b.Byte(233), b.Bytes({255, 254}), b.Ref(kStringLiteral, 1);
  im.functions = {{static_cast<uint16_t>(fn_at), kLocalIntVar}};
  // Copies the bytes, so every patch has to be done before this line.
  im.code = b.bytes();
  return im;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DisassemblerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qv-dis-test-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the argument must be a writable
    // array.
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
  }
  static std::vector<uint8_t> Executable(const std::vector<uint8_t>& image) {
    // Only the length of the stub matters here: image offset n becomes file offset kStubSize + n.
    std::vector<uint8_t> file(kStubSize, 0);
    file.insert(file.end(), image.begin(), image.end());
    return file;
  }
  int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunDisassembler(args, out, err);
    // Overwritten by each run, so a test must check one run's text before starting the next.
    out_ = out.str(), err_ = err.str();
    return status;
  }

  std::string dir_, out_, err_;
};

TEST_F(DisassemblerTest, MatchesTheGoldenText) {
  std::vector<uint8_t> image = WriteProgramImage(GoldenImage());
  // ReadText gives an empty string for a file it cannot open, hence the check that follows.
  std::string golden = ReadText(QV_SOURCE_DIR "/tests/image/golden/small.dis");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Run({Write("GOLDEN.EXE", Executable(image))}), 0) << err_;
  EXPECT_EQ(err_, "");
  if (out_ != golden) {
    // Written beside the test directory, not inside it, so that it outlives TearDown.
    std::ofstream(dir_ + "/../qv-small.dis.actual") << out_;
    ADD_FAILURE()
        << "qvdis output differs from golden/small.dis; it is in /tmp/qv-small.dis.actual";
  }
  // The bare image gives the same text.
  EXPECT_EQ(Run({"--image", Write("golden.img", image)}), 0);
  EXPECT_EQ(out_, golden);
}

TEST_F(DisassemblerTest, ReportsFilesItCannotRead) {
  std::vector<uint8_t> image = WriteProgramImage(GoldenImage());
  std::vector<uint8_t> bad_mark = image;
  // The mark's offset: after the fixed groups, the function table and the constant tables.
  std::size_t mark = 20 + 30 + 24 + 8 + 24 + 4 + 5 * 10 + 4 + 15;
  // Guards the sum above: if the image layout changes, the test stops here instead of damaging
  // some other byte. The sum is 179 for these tables, while an all-zero image has empty tables and
  // its mark at 19803 - 19697 = 106.
  ASSERT_EQ(bad_mark[mark + 3], 'S');
  bad_mark[mark + 3] = 'X';
  // The integer constants start at 110, so 120 bytes end inside them. The message gives the start
  // of that group, not the point where the bytes ran out.
  std::vector<uint8_t> cut(image.begin(), image.begin() + 120);

  struct Case {
    // An empty err in a row means that only the status and the "usage: " prefix are checked.
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{}, 2, "usage: qvdis FILE.EXE\n       qvdis --image FILE   (an image without the stub)\n"},
      {{"--image"}, 2, ""},
      {{"a", "b"}, 2, ""},
      {{dir_ + "/NONE.EXE"}, 1,
       "qvdis: cannot read " + dir_ + "/NONE.EXE: No such file or directory\n"},
      {{dir_}, 1, "qvdis: cannot read " + dir_ + ": is a directory\n"},
      // An endless file is read only as far as the largest image reaches.
      {{"/dev/zero"}, 1, "qvdis: /dev/zero: format mark is not S in H20 at offset 19803\n"},
      {{Write("SHORT.EXE", std::vector<uint8_t>(1000, 'M'))},
       1,
       "qvdis: " + dir_ +
           "/SHORT.EXE: the file is shorter than the 19697-byte stub (1000 bytes)\n"},
      {{Write("MARK.EXE", Executable(bad_mark))},
       1,
       "qvdis: " + dir_ + "/MARK.EXE: format mark is not S in H20 at offset " +
           std::to_string(kStubSize + mark) + "\n"},
      {{Write("CUT.EXE", Executable(cut))},
       1,
       "qvdis: " + dir_ + "/CUT.EXE: the file ends inside integer constants at offset " +
           std::to_string(kStubSize + 110) + "\n"},
  };
  for (const Case& c : cases) {
    std::string what = c.args.empty() ? "(no arguments)" : c.args.back();
    EXPECT_EQ(Run(c.args), c.status) << what;
    if (!c.err.empty()) {
      EXPECT_EQ(err_, c.err) << what;
    }
    if (c.status == 2) {
      EXPECT_EQ(err_.substr(0, 7), "usage: ") << what;
    } else {
      EXPECT_EQ(out_, "") << what;
    }
  }
}

TEST_F(DisassemblerTest, StopsAtCodeItCannotDecode) {
  ProgramImage im;
  im.int_constants = {7};
  // PRINT 7, then opcode 9, which has no instruction.
  im.code = {200, 255, 254, 8, 0, 0, 9, 200};
  std::vector<uint8_t> image = WriteProgramImage(im);
  std::string path = Write("BAD.EXE", Executable(image));
  EXPECT_EQ(Run({path}), 1);
  // The code is the last part of the image, so its start is found by counting back from the end.
  std::size_t code_at = kStubSize + image.size() - im.code.size();
  EXPECT_EQ(err_, "qvdis: " + path + ": code offset 6 (file offset " + std::to_string(code_at + 6) +
                      "): opcode 9 has no instruction\n");
  EXPECT_NE(out_.find("00000  PrintLast          7"), std::string::npos) << out_;
  EXPECT_NE(out_.find("00006  ?? cannot decode: opcode 9 has no instruction at 00006\n"),
            std::string::npos)
      << out_;

  // An expression cut by the end of the code, and references past the tables.
  im.code = {200, 255, 254, 8, 0, 9, 206, 255, 254, 31, 0, 3, 200, 255, 254};
  // The instructions start at 0, 6 and 12. Index 9 and literal 3 are past their tables, which only
  // marks them in the text; decoding fails at 15, where the third instruction's result operand
  // should begin.
  Disassembly d = DisassembleCode(im);
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(d.error_offset, 15u);
  EXPECT_EQ(d.error, "code ends inside an operand");
  EXPECT_NE(d.text.find("integer#9?"), std::string::npos) << d.text;
  EXPECT_NE(d.text.find("literal#3?"), std::string::npos) << d.text;
}

}  // namespace
}  // namespace qv::image

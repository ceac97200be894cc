/*
 * Checks YCompiler through compile(), which resets the shared YHeap store and the recorded message
 * boxes first, so heap counts and lastBox() reflect only that text. codes() renders program.code
 * as opcode numbers with jump targets after >. paramsOf() reads one command's parameter list from
 * program.params up to its -1 terminator and names each entry through the heap. The tests cover
 * jumps for control constructs, line endings, lists and shared expressions, error codes and
 * messages, size and nesting limits, includes, file checks, and saving and reloading the compiled
 * form.
 */
#include "script/compiler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "script/heap.h"
#include "script/script_fixture.h"

namespace {

class Compile : public ScriptTest {
 protected:
  bool compile(const std::string& text) {
    YHeap::store().kill();
    YHeap::store().init();
    plat::headless::ClearMessageBoxes();
    YCompiler compiler;
    // Compiles under the name t.mps into the fixture's program; error() is kept so failing cases
    // can check the code.
    const bool ok = compiler.compileText(text, "t.mps", program);
    error = compiler.error();
    return ok;
  }
  // The commands in order; jumps show their target after ">".
  std::string codes() const {
    std::string out;
    for (const YCommand& c : program.code) {
      if (!out.empty()) out += ' ';
      out += std::to_string(c.op);
      if (c.op == kYJump || c.op == kYJumpIfFalse) out += ">" + std::to_string(c.arg);
    }
    return out;
  }
  // The parameter names of command k.
  std::string paramsOf(int k) const {
    std::string out;
    // A command's arg indexes its first entry in program.params; each entry is a heap index and -1
    // ends the list.
    for (int at = program.code[static_cast<std::size_t>(k)].arg;
         program.params[static_cast<std::size_t>(at)] != -1; ++at) {
      if (!out.empty()) out += ' ';
      out += *YHeap::store()[program.params[static_cast<std::size_t>(at)]]->name;
    }
    return out;
  }
  // Text of the newest message box, or empty when none was shown.
  static std::string lastBox() {
    const auto& boxes = plat::headless::MessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }

  YProgram program;
  int error = 0;
};

TEST_F(Compile, ConstructsBecomeJumpsThatLandRight) {
  const struct {
    const char* text;
    const char* codes;
  } cases[] = {
      // for: set-up, iteration, exit test; break goes to the exit, continue to the iteration.
      {"for i 1 3\r[\rif i=2\rbreak\rcontinue\r]\r", "8 9 10>9 12 10>7 11>9 13 11>1 11>1 0"},
      {"if a\rsay 1\relse\rsay 2\r", "12 10>4 14 11>6 13 14 0"},
      {"procedure p x\r[\rsay x\r]\rcall p 1\r", "7 14 15 6 0"},
      {"x=1\ry=x+1\r", "18 18 0"},
      {"x = 5\r", "21 0"},      // blanks around = make a host command
      {"debug.say\r", "21 0"},  // not the word debug
      {"record\rmenu\r", "38 34 0"},
  };
  for (const auto& c : cases) {
    // lastBox() is appended so a failed compile prints the compiler's message.
    ASSERT_TRUE(compile(c.text)) << c.text << lastBox();
    EXPECT_EQ(codes(), c.codes) << c.text;
  }
  ASSERT_TRUE(compile("x = 5\r"));
  // paramsOf joins the parameters with blanks, so a host command reads back as its source line.
  EXPECT_EQ(paramsOf(0), "x = 5");
  ASSERT_TRUE(compile("procedure p x\r[\r]\r"));
  EXPECT_EQ(YHeap::store()["p"], "+0");
}

TEST_F(Compile, BracketOnAStatementLineIsAParameter) {
  // The [ stays among if's parameters, so no block opens and only the next line becomes the body.
  ASSERT_TRUE(compile("if a [\rsay 1\r"));
  EXPECT_EQ(paramsOf(0), "a [");
  EXPECT_EQ(codes(), "12 10>4 14 13 0");  // the body is the say
}

TEST_F(Compile, EveryLineEndEndsALine) {
  for (const char* text :
       {"say a\nsay b\n", "say a\rsay b\r", "say a\r\nsay b\r\n", "say a\nsay b"}) {
    ASSERT_TRUE(compile(text)) << text;
    EXPECT_EQ(codes(), "14 14 0") << text;
    // The second parameter being plain b shows that no stray CR is left inside it.
    EXPECT_EQ(paramsOf(1), "b");
  }
}

TEST_F(Compile, CommentsListsAndSharedExpressions) {
  // Neither the comment nor the list assignment yields a command; the list items are stored in the
  // heap at compile time.
  ASSERT_TRUE(compile("; a comment\rlist=[red green 5]\rsay a+1 a+1\r"));
  EXPECT_EQ(codes(), "14 0");
  EXPECT_EQ(YHeap::store()["list.2"], "green");
  EXPECT_EQ(YHeap::store()["list.3"], "5");
  // Both a+1 parameters refer to the same heap entry, so identical expressions share one slot.
  const int at = program.code[0].arg;
  EXPECT_EQ(program.params[static_cast<std::size_t>(at)],
            program.params[static_cast<std::size_t>(at) + 1]);
  ASSERT_TRUE(compile("r=&thing\r"));
  EXPECT_EQ(YHeap::store()[program.params[3]]->binding, kYReference);
}

TEST_F(Compile, FaultsFailWithTheirCodeAndAMessage) {
  const struct {
    const char* text;
    int error;
  } cases[] = {
      {"say \"open\r", 6},      {"say (1+2\r", 1}, {"say 5+-3\r", 3},
      {"else\rsay 1\r", 7},     {"break\r", 7},    {"[\rsay 1\r", 7},
      {"say 1\r]\rsay 2\r", 7}, {"if a\r", 7},     {"x=\"a\"+\"b\r", 6},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(compile(c.text)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_FALSE(lastBox().empty()) << c.text;
  }
  // One failing compile is expected to show two boxes; rfind with position 0 tests that the first
  // starts with the cut-off source.
  compile("say \"open\r");
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("Unquote \"open...", 0), 0u);
}

TEST_F(Compile, LimitsGiveAMessageInsteadOfWritingPastThem) {
  std::string many;
  // Exactly kMaxCommands lines are expected to fail; every compiled program also ends with a 0
  // command.
  for (int i = 0; i < YProgram::kMaxCommands; ++i) many += "menu\r";
  EXPECT_FALSE(compile(many));
  EXPECT_NE(lastBox().find("too many commands"), std::string::npos);

  std::string params;
  // 90 lines of 100 parameters, 9000 in all, are expected to pass the parameter limit.
  for (int line = 0; line < 90; ++line) {
    params += "say";
    for (int i = 0; i < 100; ++i) params += " p" + std::to_string(i);
    params += "\r";
  }
  EXPECT_FALSE(compile(params));
  EXPECT_NE(lastBox().find("too many parameters"), std::string::npos);

  // Nesting is limited before it can run the compiler out of stack.
  const std::string brackets = std::string(40000, '[') + "\r";
  std::string blocks;
  for (int i = 0; i < 30000; ++i) blocks += "[\r";
  std::string bodies;
  for (int i = 0; i < 12000; ++i) bodies += "if 1\r";
  std::string procedures;
  for (int i = 0; i < 2100; ++i) procedures += "procedure p\r";  // one command each
  // Unclosed brackets on one line, bracket lines, chained if bodies and procedure headers each
  // open a level, and each must fail with the nesting message.
  for (const std::string& deep : {brackets, blocks, bodies, procedures + "say 1\r"}) {
    EXPECT_FALSE(compile(deep)) << deep.substr(0, 12);
    EXPECT_NE(lastBox().find("nested too deeply"), std::string::npos) << lastBox();
  }
  std::string fits;
  // kMaxNesting blocks opened and closed still compile, so the limit itself is allowed.
  for (int i = 0; i < YCompiler::kMaxNesting; ++i) fits += "[\r";
  fits += "say deep\r";
  for (int i = 0; i < YCompiler::kMaxNesting; ++i) fits += "]\r";
  EXPECT_TRUE(compile(fits)) << lastBox();
}

TEST_F(Compile, AWordOfManyBarsCostsLittle) {
  // Each bar would keep a slice of the rest of the word, the whole word over again.
  std::string word = "a";
  for (int i = 0; i < 10000; ++i) word += "|a";
  const int before = YHeap::store().used();
  ASSERT_TRUE(compile("x=[ " + word + " ]\r")) << lastBox();
  // A 10001-part word may grow the heap by fewer than 100.
  EXPECT_LT(YHeap::store().used() - before, 100);
}

TEST_F(Compile, IncludeCompilesInPlaceAndRefusesCircles) {
  writeFile("part.mps", "say inside\r");
  // The included file's command lands between the two says.
  ASSERT_TRUE(compile("say before\rinclude part.mps\rsay after\r"));
  EXPECT_EQ(codes(), "14 14 14 0");
  EXPECT_EQ(paramsOf(1), "inside");
  EXPECT_EQ(paramsOf(2), "after");

  writeFile("a.mps", "include b.mps\r");
  writeFile("b.mps", "include a.mps\r");
  // A cycle through two files is refused with a message, as are a file including itself, a missing
  // file and a 5000-character name.
  EXPECT_FALSE(compile("include a.mps\r"));
  EXPECT_NE(lastBox().find("include itself"), std::string::npos);
  writeFile("self.mps", "include self.mps\r");
  YCompiler compiler;
  EXPECT_FALSE(compiler.compileFile("self.mps", program));
  EXPECT_FALSE(compile("include missing.mps\r"));
  EXPECT_FALSE(compile("include " + std::string(5000, 'n') + "\r"));  // too long for a file name
}

TEST_F(Compile, MissingAndOverlongFilesAreRefused) {
  YCompiler compiler;
  plat::headless::ClearMessageBoxes();
  EXPECT_FALSE(compiler.compileFile("nowhere.mps", program));
  EXPECT_EQ(lastBox(), "can't find nowhere.mps");
  // kMaxFileSize bytes are already too long, while one byte fewer compiles.
  writeFile("long.mps", std::string(YCompiler::kMaxFileSize, ' '));
  EXPECT_FALSE(compiler.compileFile("long.mps", program));
  EXPECT_EQ(lastBox(), "Script too long");
  writeFile("fits.mps", std::string(YCompiler::kMaxFileSize - 1, ' '));
  EXPECT_TRUE(compiler.compileFile("fits.mps", program));
  // Read as files, a FIFO would wait for a writer for ever and a device never end.
  ASSERT_EQ(::mkfifo("pipe.mps", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "zero.mps");
  for (const char* name : {"pipe.mps", "zero.mps"}) {
    EXPECT_FALSE(compiler.compileFile(name, program)) << name;
    EXPECT_EQ(lastBox(), std::string(name) + " is not a plain file");
  }
}

TEST_F(Compile, PrecompiledFormRoundTripsAndRefusesDamage) {
  ASSERT_TRUE(compile("x=[a b]\rfor i 1 2\r[\rsay x.i i*2\r]\r"));
  const std::string data = YSaveProgram(program);
  const YProgram original = program;
  const int variables = YHeap::store().used();
  YProgram loaded;
  std::string reason;
  ASSERT_TRUE(YLoadProgram(data, loaded, reason)) << reason;
  // Loading is expected to leave the heap's used count as it was, with codes and params equal to
  // the saved program's.
  EXPECT_EQ(YHeap::store().used(), variables);
  ASSERT_EQ(loaded.code.size(), original.code.size());
  for (std::size_t i = 0; i < loaded.code.size(); ++i) {
    EXPECT_EQ(loaded.code[i].op, original.code[i].op);
    EXPECT_EQ(loaded.code[i].arg, original.code[i].arg);
  }
  EXPECT_EQ(loaded.params, original.params);
  // Every seventh prefix, starting from empty, must be refused.
  for (std::size_t cut = 0; cut < data.size(); cut += 7)
    EXPECT_FALSE(YLoadProgram(data.substr(0, cut), loaded, reason)) << cut;
  std::string badJump = data;
  // Changing one byte inside the command data must be caught when loading rather than followed.
  badJump[5 + 3 * 2 + 1] = 0x7F;  // the loop's exit test jumps far away
  EXPECT_FALSE(YLoadProgram(badJump, loaded, reason));
  std::string badCode = data;
  badCode[5] = 99;
  EXPECT_FALSE(YLoadProgram(badCode, loaded, reason));
}

}  // namespace

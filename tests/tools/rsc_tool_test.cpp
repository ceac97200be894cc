/*
 * Runs the resource tool as a separate process through a shell and checks its standard output and
 * exit code. Each fixture test gets a fresh temporary folder. Input files and a manifest are
 * written there, the tool's build command turns the manifest into a library, and list, extract,
 * info, ids and show read that library back. Manifest lines give a type, an id, an optional
 * generator name and a file, with optional "shift" and "nametable" lines before them. The last
 * test calls the text generator in-process through content::Generate instead.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/generators.h"

namespace {

// A scratch folder for the tool's inputs and outputs.
class RscToolTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string passed
  // through data(). The folder it creates is kept in dir_ for path() and for removal.
  RscToolTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbrscXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  // remove_all deletes the folder and everything the tool wrote into it when each test ends.
  ~RscToolTest() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs the tool; returns its standard output and sets status to its exit code.
  std::string rsc(const std::string& args, int* status = nullptr) const {
    // Standard error goes to /dev/null, so only standard output is captured. Failures are seen
    // through the exit status alone.
    const std::string command = std::string(QB_RSC_TOOL) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char chunk[4096];
    // fread returns 0 at the end of the output, which ends the loop. Each pass appends only the n
    // bytes actually read.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    const int code = pclose(pipe);
    // pclose returns a wait status, and WEXITSTATUS takes the process's exit code out of it.
    if (status) *status = WEXITSTATUS(code);
    return out;
  }

  std::string dir_;
};

// Byte i is (i * 13 + 1) modulo 256, giving 1, 14, 27, and so on. Extracted data is therefore not
// all zeros, and the zero padding after it can be told apart from it.
std::string binary(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
  return bytes;
}

TEST_F(RscToolTest, BuildRoundTripsThroughListExtractInfoAndIds) {
  write("a.bin", binary(100));
  write("b.bin", binary(7));
  write("c.bin", binary(32));
  // The same manifest is built twice. With shift 0 sizes are kept as given; with shift 4 each
  // resource is rounded up to a 16-byte unit.
  for (int shift : {0, 4}) {
    SCOPED_TRACE(shift);
    write("manifest", "# library\nshift " + std::to_string(shift) +
                          "\nASEQ 9 a.bin\nASEQ 3 raw b.bin\n#12 2 c.bin\nASEQ LOGO b.bin\n");
    int status = -1;
    rsc("build " + path("lib.rsc") + " " + path("manifest"), &status);
    ASSERT_EQ(status, 0);
    const long unit = 1L << shift;
    // padded rounds n up to a multiple of the unit. With shift 4, padded(100) = (100 + 15) / 16 *
    // 16 = 112 and padded(7) = 16; with shift 0 both stay as they are.
    auto padded = [&](long n) { return (n + unit - 1) / unit * unit; };

    const std::string list = rsc("list " + path("lib.rsc"));
    EXPECT_NE(list.find("ASEQ 9 size=" + std::to_string(padded(100))), std::string::npos) << list;
    EXPECT_NE(list.find("ASEQ 3 size=" + std::to_string(padded(7))), std::string::npos);
    // The #12 entry expects size=32 under both shifts, because 32 is already a multiple of 16.
    EXPECT_NE(list.find("#12 2 size=32"), std::string::npos);
    // LOGO is a named rather than numbered entry, so only its presence is checked.
    EXPECT_NE(list.find("ASEQ LOGO size="), std::string::npos);

    const struct {
      const char* type;
      int id;
      std::string bytes;
    } cases[] = {{"ASEQ", 9, binary(100)}, {"ASEQ", 3, binary(7)}, {"#12", 2, binary(32)}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      const std::string where = path("lib.rsc") + " '" + c.type + "' " + std::to_string(c.id);
      rsc("extract " + where + " " + path("out.bin"), &status);
      EXPECT_EQ(status, 0);
      const long size = padded(static_cast<long>(c.bytes.size()));
      // Extracted bytes include the zero padding. With shift 4 the 100-byte file comes back as 112
      // bytes, its last 12 being zeros.
      EXPECT_EQ(read("out.bin"), c.bytes + std::string(size - c.bytes.size(), '\0'));
      // Without an output path, extract writes the resource to standard output, which must match
      // the file written just before.
      EXPECT_EQ(rsc("extract " + where), read("out.bin"));
      const std::string info = rsc("info " + where);
      // Only the text before " offset=" is compared, because where a resource lands depends on the
      // library's layout.
      EXPECT_EQ(info.substr(0, info.find(" offset=")), "found=1 size=" + std::to_string(size));
    }
    EXPECT_EQ(rsc("info " + path("lib.rsc") + " ASEQ 4"), "found=0 size=0 offset=0\n");
    // Only numeric ids are listed, 9 before 3 as the manifest gave them. The named LOGO entry does
    // not appear.
    EXPECT_EQ(rsc("ids " + path("lib.rsc") + " ASEQ"), "9 3\n");
    EXPECT_EQ(rsc("ids " + path("lib.rsc") + " '#12'"), "2\n");
    // A type with no resources prints an empty line rather than failing.
    EXPECT_EQ(rsc("ids " + path("lib.rsc") + " WAVE"), "\n");
  }
}

TEST_F(RscToolTest, ShowPrintsTextOrHex) {
  write("t.txt", "line one\nline two\n");
  write("b.bin", "AB\x01");
  // TEXT passes through the text generator, and QBGB is stored as the bytes given.
  write("manifest", "nametable\nTEXT 1 text t.txt\nQBGB 1 b.bin\n");
  int status = -1;
  rsc("build " + path("lib.rsc") + " " + path("manifest"), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(rsc("show " + path("lib.rsc") + " TEXT 1"), "line one\r\nline two\r\n");
  const std::string list = rsc("list " + path("lib.rsc"));
  // The converted text is 20 bytes and the QBGB data 3 bytes, yet they list as 32 and 16, so this
  // library stores sizes in 16-byte units.
  EXPECT_NE(list.find("TEXT 1 size=32"), std::string::npos) << list;
  EXPECT_NE(list.find("QBGB 1 size=16"), std::string::npos) << list;
  // Non-text resources print as a hex dump: the offset, sixteen bytes in hex, then the printable
  // characters with dots for the others. Here that row includes the 13 padding zeros.
  EXPECT_EQ(rsc("show " + path("lib.rsc") + " QBGB 1"),
            "00000000  41 42 01 00 00 00 00 00 00 00 00 00 00 00 00 00  AB..............\n");
  rsc("show " + path("lib.rsc") + " QBGB 2", &status);
  EXPECT_EQ(status, 1);
}

// Every one of these manifests must make build exit with code 1.
TEST_F(RscToolTest, BadInputIsRefused) {
  write("b.bin", "x");
  const struct {
    const char* label;
    std::string manifest;
  } cases[] = {
      {"missing file", "TEXT 1 none.bin\n"},
      {"unknown generator", "TEXT 1 paint b.bin\n"},
      {"id out of range", "TEXT 40000 b.bin\n"},
      {"id zero", "TEXT 0 b.bin\n"},
      {"type number out of range", "#0 1 b.bin\n"},
      {"shift too large", "shift 16\nTEXT 1 b.bin\n"},
      {"too many words", "TEXT 1 raw b.bin extra\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    write("manifest", c.manifest);
    int status = -1;
    rsc("build " + path("lib.rsc") + " " + path("manifest"), &status);
    EXPECT_EQ(status, 1);
  }
  int status = -1;
  // An id that is not a number is a usage error, exit code 2, kept apart from the code 1 of a
  // failed lookup.
  rsc("info " + path("b.bin") + " TEXT x", &status);
  EXPECT_EQ(status, 2);
  // info on a file that is not a library still reports "not found" in the normal format, while
  // list refuses the same file with code 1.
  EXPECT_EQ(rsc("info " + path("b.bin") + " TEXT 1"), "found=0 size=0 offset=0\n");
  rsc("list " + path("b.bin"), &status);
  EXPECT_EQ(status, 1);
}

// The normal build turns content/demo into RSC/demo.rsc.
TEST_F(RscToolTest, ContentBuildMakesTheDemoLibrary) {
  std::ifstream in(std::string(QB_CONTENT) + "/demo/hello.txt", std::ios::binary);
  std::string expected;
  // getline drops each \n, and appending \r\n rebuilds what the text generator makes. A last line
  // without a newline also gets \r\n here.
  for (std::string line; std::getline(in, line);) expected += line + "\r\n";
  EXPECT_EQ(rsc(std::string("show ") + QB_BUILT_RSC + "/demo.rsc TEXT 1"), expected);
}

TEST(TextGenerator, EndsLinesWithCrLfAndDropsTheMark) {
  const struct {
    std::string source;
    std::string resource;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"}, {"\xEF\xBB\xBFhi\n", "hi\r\n"}, {"", ""}};
  const std::string file =
      (std::filesystem::temp_directory_path() / "qb_text_generator.txt").string();
  for (const auto& c : cases) {
    // The temporary ofstream is closed at the end of the statement, so the file is complete before
    // Generate reads it.
    std::ofstream(file, std::ios::binary) << c.source;
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(content::Generate("text", file, &out, &error)) << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.resource);
  }
  std::filesystem::remove(file);
}

}  // namespace

// Names come from the player file, which another program or a damaged disk may have written. On
// their way to the sign-in board and back they cross the sign-in script as text: each must reach
// the board as the name shown for its record, come back from the board through the script's
// copies as that same name and find that record, and no name may change what the script does.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/link.h"
#include "engine/player_file.h"
#include "platform/headless.h"
#include "script/heap.h"
#include "script/scriptable.h"
#include "script/thread.h"
#include "signin/roster.h"
#include "signin/script_values.h"
#include "signin/sel_list_model.h"
#include "signin/sign_in.h"
#include "signin/sign_in_screen.h"
#include "support/headless_start.h"

namespace {

// The board without its drawing: the sign-in list's own model, offered to the script as the
// list offers it.
class NameBoard : public OMScriptableObject {
 public:
  // The entries when the script had filled the board.
  static inline std::vector<std::string> filled;
  SelListModel model;

  static OMScriptableObject* make() { return new NameBoard; }
  OMScriptableObject* copy() const override { return nullptr; }
  void sobAssignProperties() override {
    const OMLinkToObj<NameBoard> add(this, &NameBoard::add), down(this, &NameBoard::down),
        current(this, &NameBoard::current), count(this, &NameBoard::count);
    sobAddMethodProperty("addListEntry", &add);
    sobAddMethodProperty("moveHighlightDown", &down);
    sobAddDataProperty("currentEntry", nullptr, &current);
    sobAddDataProperty("count", nullptr, &count);
  }

 private:
  void add() { model.addListEntry(nextParameter()); }
  void down() { model.moveHighlight(1); }
  void current(const void* buffer) { WriteScriptText(buffer, model.currentEntry().c_str()); }
  void count(const void* buffer) {
    filled = model.entries();
    WriteScriptInt(buffer, model.count());
  }
};

// Fills the board as the sign-in script does, then takes every name back from it through a copy,
// as the red cross does, and ends with a flag that only a whole run reaches.
constexpr const char* kScript =
    "yield run\r"
    "data=QSignInData\r"
    "board=NameBoard\r"
    "get data nextEntry name\r"
    "for name#\"\"\r"
    "[\r"
    "play board addListEntry name\r"
    "get data nextEntry name\r"
    "]\r"
    "get board count n\r"
    "i=0\r"
    "for i<n\r"
    "[\r"
    "get board currentEntry who\r"
    "doomed=who\r"
    "play data notifyEntryDeleted doomed\r"
    "play board moveHighlightDown\r"
    "i=i+1\r"
    "]\r"
    "set data exitFlag 7\r"
    "exit\r";

std::vector<std::string> deleted;
int exitFlag = -1;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "signin_names: %s\n", what);
  for (const auto& box : plat::headless::MessageBoxes())
    std::fprintf(stderr, "signin_names: the script said: %s\n", box.text.c_str());
  __builtin_trap();
}

const std::string& scriptFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() /
                      ("signin-names-" + std::to_string(::getpid()) + ".mps");
    std::ofstream(file, std::ios::binary) << kScript;
    return file.string();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  RegisterSignIn();
  static OMSR board("NameBoard", &NameBoard::make);
  PlayerFile file = DecodePlayerFile(data, size);
  const int players = std::min(file.header.count, SelListModel::kMaxEntries);
  std::vector<std::string> shown;
  for (int i = 0; i < players; ++i)
    shown.push_back(roster::ShownName(file.records[static_cast<std::size_t>(i)].name));

  YHeap::store().kill();
  YHeap::store().init();
  plat::headless::ClearMessageBoxes();
  deleted.clear();
  exitFlag = -1;
  NameBoard::filled.clear();
  {
    QSignIn signIn;
    for (const std::string& name : shown) signIn.addListEntry(name.c_str());
    const OMLinkToFct gone(
        [](const void* name) { deleted.emplace_back(static_cast<const char*>(name)); });
    const OMLinkToFct done([](const void* flag) { exitFlag = *static_cast<const int*>(flag); });
    signIn.onDeletedSetLink(&gone);
    signIn.onDoneSetLink(&done);
    if (!signIn.activate(scriptFile().c_str())) fail("the script did not load");
    // A tick of program time for each pass, as the game's loop gives the scheduler.
    for (int pass = 0; pass < 1000 && signIn.thread(); ++pass) {
      plat::headless::Advance(17);
      YThread::schedulerPass();
    }
    if (signIn.thread()) fail("a name kept the script from its end");
  }
  if (exitFlag != 7) fail("the script did not run to its end");

  // Every record is on the board as its shown name: none is lost, none changed.
  std::vector<std::string> expected = shown;
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::strcmp(a.c_str(), b.c_str()) < 0;
  });
  const std::vector<std::string>& onBoard = NameBoard::filled;
  std::vector<std::string> sortedBoard = onBoard;
  std::sort(sortedBoard.begin(), sortedBoard.end(), [](const std::string& a, const std::string& b) {
    return std::strcmp(a.c_str(), b.c_str()) < 0;
  });
  if (sortedBoard != expected) fail("the board does not show the names of the records");
  // Each name came back from the board whole, and reaches a record shown with that name.
  if (deleted != onBoard) fail("a name came back from the board changed");
  roster::Records records{
      [&file](int i) -> PlayerRecord& { return file.records[static_cast<std::size_t>(i)]; },
      players, players + 1};
  for (const std::string& name : deleted) {
    const int at = roster::Find(records, name);
    if (at < 0 || shown[static_cast<std::size_t>(at)] != name)
      fail("a name reaches no record shown so");
  }
  return 0;
}

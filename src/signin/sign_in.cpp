/*
 * Keeps the sign-in state shared by the QSignIn screen side and any number of QSignInData script
 * objects in one Exchange. join and leave count those objects, and the state is reset only when
 * the last one leaves. QSignIn::activate starts the script thread and adds four script functions
 * and the yield and end links. The script reads the roster one name per nextEntry access, writes
 * the selected entry and exit flag, and reports deletions through notifyEntryDeleted. scriptDone
 * passes the deletions and exit flag back through the onDeleted_ and onDone_ links and hands the
 * thread over for destruction.
 */
#include "signin/sign_in.h"

#include <cstdlib>
#include <memory>

#include "app/link.h"
#include "app/sys.h"
#include "engine/game_window.h"
#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/mem_canvas.h"
#include "platform/constants.h"
#include "res/get_source.h"
#include "res/res_path.h"
#include "script/thread.h"
#include "signin/script_values.h"
#include "signin/sign_in_host.h"
#include "sound/wave_sound.h"
#include "trinket/animation.h"
#include "trinket/ao_background.h"
#include "trinket/trinket_window.h"

namespace {

// Ends each name in roster and deletedNames: two names are stored as "Ann", separator, "Bob",
// separator.
constexpr char kSeparator = '\x01';

// What the sign-in screen and its script share.
struct Exchange {
  // Counts the live QSignIn and QSignInData objects; leave resets the rest when it reaches 0.
  int users = 0;
  std::string roster;
  std::string deletedNames;
  std::string selectedEntry;
  int exitFlag = 0;
  int selectedEntryIsNew = 0;
  int signInEnabled = 1;
  std::unique_ptr<OMIStream> soundSource;
  std::unique_ptr<OMWaveSound> sound;
  std::unique_ptr<SignInHost> host;
  OMColor palette[256];
  // The screen that the script functions act on; the constructor sets it to the most recently made
  // QSignIn.
  QSignIn* current = nullptr;
  YThread* thread = nullptr;
};

Exchange& exchange() {
  static Exchange shared;
  return shared;
}

void join() {
  ++exchange().users;
}

// Only the last user's leave resets the state, and palette, current and thread are left as they
// are.
void leave() {
  Exchange& e = exchange();
  if (--e.users > 0) return;
  e.host.reset();
  e.sound.reset();
  e.soundSource.reset();
  e.roster.clear();
  e.deletedNames.clear();
  e.selectedEntry.clear();
  e.exitFlag = e.selectedEntryIsNew = 0;
  e.signInEnabled = 1;
}

// A null name is stored as an empty name, still followed by a separator.
void append(std::string& list, const char* name) {
  list += name ? name : "";
  list += kSeparator;
}

int nextInt() {
  return std::atoi(OMScriptableObject::nextParameter());
}

// "SignInSound id wait [animation]": one sign-in sound at a time; with an animation, Quillby says
// it with that animation.
void signInSound(const void*) {
  Exchange& e = exchange();
  const int id = nextInt();
  const int wait = nextInt();
  const int animation = nextInt();
  // Quillby speaks only when a host exists and the animation is above 0; the sound plays either
  // way.
  if (e.host && animation > 0) e.host->say(animation);
  // The sound is released before its source, because the sound was made over that source.
  e.sound.reset();
  e.soundSource.reset(gGetSource(static_cast<short>(id), "WAVE"));
  if (!e.soundSource) return;
  e.sound = std::make_unique<OMWaveSound>(e.soundSource.get(), 0);
  e.sound->play(wait ? 0 : 1);
}

// "SignInBackground id palette": the scene's picture, and its palette when asked.
void signInBackground(const void*) {
  Exchange& e = exchange();
  const int id = nextInt();
  const int withPalette = nextInt();
  OMTrinketWindow* window = theWindow;
  if (!window) return;
  // The default palette is set first, so that a missing palette resource still leaves a defined
  // palette.
  if (withPalette) {
    OMCanvasSetDefaultPalette(e.palette);
    if (OMIStream* source = gGetSource(static_cast<short>(id), "QBGB"))
      OMAnimation::loadPalette(source, e.palette);
  }
  OMIStream* picture = gGetSource(static_cast<short>(id), "ASEQ");
  // The first call creates a background the size of the canvas. Later calls reuse that background
  // and change the palette only when one was asked for.
  if (!window->twGetBackground()) {
    auto* background =
        new AOBackground(window->twCanvas()->getWidth(), window->twCanvas()->getHeight());
    if (picture) background->bkSetRes(picture);
    window->twSetBackground(background);
    window->twSetPalette(e.palette);
  } else {
    if (picture) window->twGetBackground()->bkSetRes(picture);
    window->twRefreshBackground();
    if (withPalette) window->twSetPalette(e.palette);
  }
}

// "SignInHost id": Quillby by the board, resting with the animation id between his lines.
void signInHost(const void*) {
  Exchange& e = exchange();
  const int id = nextInt();
  e.host = std::make_unique<SignInHost>(theWindow, id);
  // A host that is not present is dropped, so signInSound plays without an animation.
  if (!e.host->present()) e.host.reset();
}

void signInCheckExit(const void*) {
  if (QSignIn* s = exchange().current; s && s->onCheckExit()) s->onCheckExit()->execute();
}

// The script yielded with a two-character value: show what it changed now.
void redraw(const void*) {
  Exchange& e = exchange();
  // Services the window straight away so the script's changes show before it runs on.
  if (!e.thread || e.thread->result() != 0 || !theWindow) return;
  theWindow->twNeedsService();
  theWindow->service();
}

void scriptEnded(const void*) {
  if (QSignIn* s = exchange().current) s->scriptDone();
}

}  // namespace

// Returns the name from at up to the next separator and moves at past it. On "Ann", separator,
// "Bob", separator, at 0 gives Ann and then Bob, with at ending at 8. A missing final separator
// takes the rest, and at the end an empty name is returned.
std::string NextRosterName(const std::string& roster, std::size_t& at) {
  if (at >= roster.size()) return {};
  const std::size_t end = roster.find(kSeparator, at);
  const std::size_t stop = end == std::string::npos ? roster.size() : end;
  std::string name = roster.substr(at, stop - at);
  at = stop + 1;
  return name;
}

QSignIn::QSignIn() {
  join();
  exchange().current = this;
}

QSignIn::~QSignIn() {
  Exchange& e = exchange();
  if (onDeleted_ && !reported_) reportDeleted();
  // The exchange's pointer is cleared before destruction is requested, so nothing else reaches the
  // thread through it.
  if (YThread* t = e.thread) {
    e.thread = nullptr;
    t->onKillSetLink(nullptr);  // leaving the screen is not the script's end
    t->requestDestruction();
  }
  YUnextend("SignInSound");
  YUnextend("SignInHost");
  YUnextend("SignInBackground");
  YUnextend("SignInCheckExit");
  // Another screen may have become current since; only this one's own entry is cleared.
  if (e.current == this) e.current = nullptr;
  // Quillby's animations leave the window before the screen deletes it.
  e.host.reset();
  leave();
}

void QSignIn::addListEntry(const char* name) {
  append(exchange().roster, name);
}

YThread* QSignIn::thread() const {
  return exchange().thread;
}

bool QSignIn::activate(const char* script) {
  Exchange& e = exchange();
  e.thread = new YThread(script ? script : "signin.mps", -1);
  const OMLinkToFct sound(&signInSound), background(&signInBackground), checkExit(&signInCheckExit),
      host(&signInHost);
  YExtend("SignInSound", &sound);
  YExtend("SignInHost", &host);
  YExtend("SignInBackground", &background);
  YExtend("SignInCheckExit", &checkExit);
  const OMLinkToFct yielded(&redraw), ended(&scriptEnded);
  e.thread->onYieldSetLink(&yielded);
  e.thread->onKillSetLink(&ended);
  // A script that fails to load leaves its thread in the exchange, and the destructor then
  // requests that thread's destruction.
  if (!e.thread->isLoaded()) return false;
  e.thread->setActive(1);
  e.thread->started();
  return true;
}

// Calls onDeleted_ once per deleted name. reported_ stops the destructor from reporting the same
// names again.
void QSignIn::reportDeleted() {
  const std::string names = exchange().deletedNames;
  std::size_t at = 0;
  for (std::string name; at < names.size();) {
    name = NextRosterName(names, at);
    onDeleted_->execute(name.c_str());
  }
  reported_ = true;
}

void QSignIn::scriptDone() {
  Exchange& e = exchange();
  // The deletions are reported before onDone_ receives the exit flag.
  if (onDeleted_) reportDeleted();
  if (onDone_) onDone_->execute(&e.exitFlag);
  if (YThread* t = e.thread) {
    e.thread = nullptr;
    t->requestDestruction();
  }
}

int QSignIn::getExitFlag() const {
  return exchange().exitFlag;
}

std::string QSignIn::getSelectedEntry() const {
  return exchange().selectedEntry;
}

void QSignIn::setSelectedEntry(const char* name) {
  exchange().selectedEntry = name ? name : "";
}

int QSignIn::getSelectedEntryIsNew() const {
  return exchange().selectedEntryIsNew;
}

void QSignIn::enableSignIn() {
  exchange().signInEnabled = 1;
}

void QSignIn::disableSignIn() {
  exchange().signInEnabled = 0;
}

QSignInData::QSignInData() {
  join();
}

QSignInData::~QSignInData() {
  leave();
}

OMScriptableObject* QSignInData::make() {
  return new QSignInData;
}

OMScriptableObject* QSignInData::copy() const {
  auto* data = new QSignInData;
  // The read positions are copied, so the copy goes on from where the original stopped.
  data->rosterAt_ = rosterAt_;
  data->deletedAt_ = deletedAt_;
  data->sobAssignProperties();
  return data;
}

void QSignInData::sobAssignProperties() {
  using L = OMLinkToObj<QSignInData>;
  // A null setter makes a read-only property.
  auto data = [this](const char* name, L::MemberWithArg set, L::MemberWithArg get) {
    const L setter(this, set), getter(this, get);
    sobAddDataProperty(name, set ? &setter : nullptr, &getter);
  };
  data("exitFlag", &QSignInData::setExitFlag, &QSignInData::getExitFlag);
  data("nextEntry", nullptr, &QSignInData::getNextEntry);
  data("nextDeletedEntry", nullptr, &QSignInData::getNextDeletedEntry);
  data("selectedEntry", &QSignInData::setSelectedEntry, &QSignInData::getSelectedEntry);
  data("selectedEntryIsNew", &QSignInData::setSelectedEntryIsNew,
       &QSignInData::getSelectedEntryIsNew);
  data("signInEnabled", &QSignInData::setSignInEnabled, &QSignInData::getSignInEnabled);
  const L add(this, &QSignInData::addListEntry), deleted(this, &QSignInData::notifyEntryDeleted);
  sobAddMethodProperty("addListEntry", &add);
  sobAddMethodProperty("notifyEntryDeleted", &deleted);
}

// Each access moves rosterAt_ on, so successive reads give successive names and then empty.
std::string QSignInData::nextEntry() {
  return NextRosterName(exchange().roster, rosterAt_);
}

std::string QSignInData::nextDeletedEntry() {
  return NextRosterName(exchange().deletedNames, deletedAt_);
}

void QSignInData::getExitFlag(const void* buffer) {
  WriteScriptInt(buffer, exchange().exitFlag);
}

void QSignInData::setExitFlag(const void* text) {
  exchange().exitFlag = ReadScriptInt(text);
}

void QSignInData::getNextEntry(const void* buffer) {
  WriteScriptText(buffer, nextEntry().c_str());
}

void QSignInData::getNextDeletedEntry(const void* buffer) {
  WriteScriptText(buffer, nextDeletedEntry().c_str());
}

void QSignInData::getSelectedEntry(const void* buffer) {
  WriteScriptText(buffer, exchange().selectedEntry.c_str());
}

void QSignInData::setSelectedEntry(const void* text) {
  exchange().selectedEntry = text ? static_cast<const char*>(text) : "";
}

void QSignInData::getSelectedEntryIsNew(const void* buffer) {
  WriteScriptInt(buffer, exchange().selectedEntryIsNew);
}

void QSignInData::setSelectedEntryIsNew(const void* text) {
  exchange().selectedEntryIsNew = ReadScriptInt(text);
}

void QSignInData::getSignInEnabled(const void* buffer) {
  WriteScriptInt(buffer, exchange().signInEnabled);
}

void QSignInData::setSignInEnabled(const void* text) {
  exchange().signInEnabled = ReadScriptInt(text);
}

void QSignInData::addListEntry() {
  append(exchange().roster, nextParameter());
}

void QSignInData::notifyEntryDeleted() {
  append(exchange().deletedNames, nextParameter());
}

OMScriptableObject* QSignInMessageBox::make() {
  const std::string text = nextParameter();
  const int type = std::atoi(nextParameter());
  const std::string caption = nextParameter();
  // Types 0, 1 and 2 choose OK, Yes/No and OK/Cancel buttons; any other value is used as given as
  // the flags. Every box is task-modal.
  int flags = type;
  if (type == 0) flags = static_cast<int>(plat::MB_OK);
  if (type == 1) flags = static_cast<int>(plat::MB_YESNO);
  if (type == 2) flags = static_cast<int>(plat::MB_OKCANCEL);
  flags |= static_cast<int>(plat::MB_TASKMODAL);
  const int answer = OMSysUserMessage(text.c_str(), flags, caption.c_str());
  // OK or Yes gives 1; any other answer gives 2.
  return new QSignInMessageBox(answer == plat::IDOK || answer == plat::IDYES ? 1 : 2);
}

OMScriptableObject* QSignInMessageBox::copy() const {
  auto* box = new QSignInMessageBox(returnValue_);
  box->sobAssignProperties();
  return box;
}

void QSignInMessageBox::sobAssignProperties() {
  const OMLinkToObj<QSignInMessageBox> get(this, &QSignInMessageBox::getReturnValue);
  sobAddDataProperty("returnValue", nullptr, &get);
}

void QSignInMessageBox::getReturnValue(const void* buffer) {
  WriteScriptInt(buffer, returnValue_);
}

#pragma once

#include <memory>
#include <string>

#include "app/owned_link.h"
#include "script/scriptable.h"

class YThread;

// The C++ side of the sign-in script: it hands the script the roster, offers it the host commands
// "SignInSound", "SignInHost" (Quillby by the board, signin/sign_in_host.h), "SignInBackground"
// and "SignInCheckExit", and takes back the chosen name and the names deleted. The exchange data is
// shared by this object and every "QSignInData" object and lives while one of them does.
class QSignIn {
 public:
  QSignIn();
  // Reports the deleted names that were not reported yet.
  ~QSignIn();
  QSignIn(const QSignIn&) = delete;
  QSignIn& operator=(const QSignIn&) = delete;

  void addListEntry(const char* name);
  // Runs the script ("signin.mps" when null). False when it did not load.
  bool activate(const char* script);
  // The end of the script: the deleted names, then the exit flag, go to the links.
  void scriptDone();

  int getExitFlag() const;
  // The chosen name, empty when none.
  std::string getSelectedEntry() const;
  void setSelectedEntry(const char* name);
  int getSelectedEntryIsNew() const;
  void enableSignIn();
  void disableSignIn();

  void onCheckExitSetLink(const OMLink* link) { onCheckExit_.set(link); }
  void onDeletedSetLink(const OMLink* link) { onDeleted_.set(link); }
  void onDoneSetLink(const OMLink* link) { onDone_.set(link); }
  const OMLink* onCheckExit() const { return onCheckExit_; }
  YThread* thread() const;

 private:
  void reportDeleted();

  bool reported_ = false;
  OMOwnedLink onCheckExit_;
  OMOwnedLink onDeleted_;
  OMOwnedLink onDone_;
};

// "QSignInData": the script's view of the exchange; each object reads the roster and the deleted
// names from their start.
class QSignInData : public OMScriptableObject {
 public:
  QSignInData();
  ~QSignInData() override;
  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobAssignProperties() override;

  std::string nextEntry();
  std::string nextDeletedEntry();

 private:
  void getExitFlag(const void* buffer);
  void setExitFlag(const void* text);
  void getNextEntry(const void* buffer);
  void getNextDeletedEntry(const void* buffer);
  void getSelectedEntry(const void* buffer);
  void setSelectedEntry(const void* text);
  void getSelectedEntryIsNew(const void* buffer);
  void setSelectedEntryIsNew(const void* text);
  void getSignInEnabled(const void* buffer);
  void setSignInEnabled(const void* text);
  void addListEntry();
  void notifyEntryDeleted();

  std::size_t rosterAt_ = 0;
  std::size_t deletedAt_ = 0;
};

// "QSignInMessageBox text type caption": asks at once; "returnValue" is 1 for OK or Yes, else 2.
class QSignInMessageBox : public OMScriptableObject {
 public:
  explicit QSignInMessageBox(int returnValue) : returnValue_(returnValue) {}
  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobAssignProperties() override;

 private:
  void getReturnValue(const void* buffer);
  int returnValue_;
};

// The names of a roster text: names separated by the character of code 1.
std::string NextRosterName(const std::string& roster, std::size_t& at);

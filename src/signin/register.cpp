#include "engine/screen_registry.h"
#include "script/scriptable.h"
#include "signin/q_kbd_inp.h"
#include "signin/q_pbutton.h"
#include "signin/q_sel_list.h"
#include "signin/q_text.h"
#include "signin/sign_in.h"
#include "signin/sign_in_screen.h"

void RegisterSignIn() {
  // The script classes live as long as the program, once however often this is called.
  static OMSR text("QText", &QText::make);
  static OMSR list("QSelList", &QSelList::make);
  static OMSR button("QPButton", &QPButton::make);
  static OMSR keys("QKbdInp", &QKbdInp::make);
  static OMSR data("QSignInData", &QSignInData::make);
  static OMSR box("QSignInMessageBox", &QSignInMessageBox::make);
  RegisterScreen("SignIn", MakeScreenOf<SignIn>);
}

#include "signin/sign_in_host.h"

#include "app/link.h"
#include "res/get_source.h"
#include "trinket/my_animation.h"

namespace {

// Over the garden, under nothing of the board's (Quillby stands beside it).
constexpr int kDepth = 100;

}  // namespace

SignInHost::SignInHost(OMTrinketWindow* window, int restId) : window_(window) {
  rest_ = load(restId);
  if (!rest_) return;
  rest_->trShow();
  rest_->activate();
}

SignInHost::~SignInHost() = default;

std::unique_ptr<myOMAnimation> SignInHost::load(int id) const {
  if (!window_) return nullptr;
  OMIStream* source = gGetSource(static_cast<short>(id), "ASEQ");
  if (!source) return nullptr;
  auto animation = std::make_unique<myOMAnimation>(source, 0, 0, window_);
  if (!animation->decoded()) return nullptr;
  animation->trFreeze();
  animation->trHide();
  animation->trSetZ(kDepth);
  animation->trSetTouchy(0);
  return animation;
}

void SignInHost::say(int animationId) {
  std::unique_ptr<myOMAnimation> line = load(animationId);
  if (!line) return;
  // The line before is let go here, never from its own end notification.
  talk_ = std::move(line);
  const OMLinkToObj<SignInHost> ended(this, &SignInHost::said);
  talk_->endSetLink(&ended);
  if (rest_) rest_->trHide();
  talk_->trShow();
  talk_->activate();
}

bool SignInHost::talking() const {
  return talk_ && talk_->trGetVisible();
}

// Called from inside the line's animation: it is hidden, not deleted.
void SignInHost::said() {
  if (talk_) talk_->trHide();
  if (rest_) rest_->trShow();
}

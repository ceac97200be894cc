#pragma once

#include "app/link.h"

// The one way a hook holds its link: it owns a copy of what it was given. set() copies before it
// lets go of the old link, so handing a holder the link it already holds is safe.
class OMOwnedLink {
 public:
  OMOwnedLink() = default;
  explicit OMOwnedLink(const OMLink* link) : link_(link ? link->copy() : nullptr) {}
  ~OMOwnedLink() { delete link_; }
  OMOwnedLink(const OMOwnedLink&) = delete;
  OMOwnedLink& operator=(const OMOwnedLink&) = delete;

  void set(const OMLink* link) {
    OMLink* copy = link ? link->copy() : nullptr;
    delete link_;
    link_ = copy;
  }
  // Runs the link when one is held.
  void run() const {
    if (link_) link_->execute();
  }

  // Hands the held link to the caller, who then owns it.
  OMLink* release() {
    OMLink* link = link_;
    link_ = nullptr;
    return link;
  }

  OMLink* get() const { return link_; }
  operator const OMLink*() const { return link_; }
  OMLink* operator->() const { return link_; }
  explicit operator bool() const { return link_ != nullptr; }

 private:
  OMLink* link_ = nullptr;
};

#pragma once

// A copyable callback. Whoever holds a link owns it: setting a hook stores copy() of the given link
// and deletes the one held before; the holder runs execute() when its event happens.
class OMLink {
 public:
  explicit OMLink(const void* value = nullptr) : data(value) {}
  virtual ~OMLink() = default;

  virtual void execute() const = 0;
  virtual void execute(const void* arg) const = 0;
  // A new link of the same kind with equal fields; the caller owns it.
  virtual OMLink* copy() const = 0;

  // Handed to the callee by the argument-less execute(). A holder that passes a value that way
  // (a time stamp, say) writes it here before executing.
  const void* data;

 protected:
  // Copies go through copy(), so a link is never sliced to its base.
  OMLink(const OMLink&) = default;
  OMLink& operator=(const OMLink&) = default;
};

// Calls a plain function, which may be null.
class OMLinkToFct : public OMLink {
 public:
  using Function = void (*)(const void*);

  explicit OMLinkToFct(Function fct, const void* value = nullptr) : OMLink(value), fct_(fct) {}

  void execute() const override;
  void execute(const void* arg) const override;
  OMLinkToFct* copy() const override;

 private:
  Function fct_;
};

// Calls a member function of an object. Exactly one of the two member kinds is set; when it takes
// no argument, the argument of execute() is dropped.
template <class T>
class OMLinkToObj : public OMLink {
 public:
  using Member = void (T::*)();
  using MemberWithArg = void (T::*)(const void*);

  OMLinkToObj(T* obj, Member fn, const void* value = nullptr) : OMLink(value), obj_(obj), fn_(fn) {}
  OMLinkToObj(T* obj, MemberWithArg fn, const void* value = nullptr)
      : OMLink(value), obj_(obj), fnWithArg_(fn) {}

  void execute() const override { execute(data); }

  void execute(const void* arg) const override {
    if (!obj_) return;
    if (fn_) {
      (obj_->*fn_)();
    } else if (fnWithArg_) {
      (obj_->*fnWithArg_)(arg);
    }
  }

  OMLinkToObj* copy() const override { return new OMLinkToObj(*this); }

 private:
  T* obj_;
  Member fn_ = nullptr;
  MemberWithArg fnWithArg_ = nullptr;
};

#pragma once

// A doubly linked list of pointers to items it does not own, optionally kept sorted. Its apply()
// stays correct while the visited code adds or removes elements of the same list, also from
// nested apply() calls: every change of the list fixes up the node that each running iteration
// will visit next.

template <class T>
class OMList;
template <class T>
class OMListLocator;

// One node of a list; only the list and its locators create, link and free nodes.
template <class T>
class OMListElement {
 private:
  friend class OMList<T>;
  friend class OMListLocator<T>;

  OMListElement(T* item, OMListElement* prev, OMListElement* next)
      : item_(item), prev_(prev), next_(next) {}

  T* item_;
  OMListElement* prev_;
  OMListElement* next_;
};

template <class T>
class OMList {
 public:
  // Non-zero when b belongs behind a. Null keeps the list unsorted; the owner sets it after
  // construction.
  using Compare = int (*)(const T* a, const T* b);
  Compare compare = nullptr;

  OMList() = default;
  OMList(const OMList& other) { *this = other; }
  // Copies the other list's elements in order and then takes over its compare function.
  OMList& operator=(const OMList& other);
  ~OMList() { clear(); }

  int count() const { return count_; }

  // Every insertion ignores a null item.

  // Empties the list (items stay alive) and holds item alone. Like every insertion into an empty
  // list, this is not visited by a running apply(), which has already seen its last element.
  void start(const T* item);
  // Put item in front of the head / behind the tail, ignoring the compare function.
  void toHead(const T* item);
  void toTail(const T* item);
  // Sorted insertion searching from the tail / from the head. Both put a new item behind the
  // items it compares equal to when compare(a, b) means "key of a <= key of b".
  OMList& operator>>=(const T* item);
  OMList& operator<<=(const T* item);
  // Removes the first element holding item, if any.
  OMList& operator-=(const T* item);
  bool contains(const T* item) const;

  // Call fn for every item from head to tail. The visited code may add or remove any element,
  // its own included; every element still in the list when the walk reaches it is visited.
  // Up to three apply() calls may run nested on one list; a fourth is not run.
  void apply(void (T::*fn)());
  void apply(void (T::*fn)(const void*), const void* arg);
  void apply(void (*fn)(T*));
  void apply(void (*fn)(T*, const void*), const void* arg);

  // The first item from the head (first) or from the tail (last) for which pred is non-zero, or
  // null. Unlike apply(), these walks must not change the list.
  T* first(int (T::*pred)() const) const;
  T* first(int (T::*pred)(const void*) const, const void* arg) const;
  T* first(int (*pred)(const T*, const void*), const void* arg) const;
  T* last(int (T::*pred)() const) const;
  T* last(int (T::*pred)(const void*) const, const void* arg) const;
  T* last(int (*pred)(const T*, const void*), const void* arg) const;

  // Remove every element from the head on; deleteItems non-zero deletes each item once it is out
  // of the list.
  void flush(int deleteItems);
  void detachAll(int deleteItems) { flush(deleteItems); }

  // Whether the links agree with the count in both directions.
  bool valid() const;

 private:
  friend class OMListLocator<T>;
  using Node = OMListElement<T>;

  // Enough for every nesting the program uses.
  static constexpr int kApplyLevels = 3;

  // Items come in as const pointers so that a holder of a const view can file them; they go back
  // to the visited code as the mutable objects their owners created.
  static T* mutableItem(const T* item) { return const_cast<T*>(item); }

  template <class Visit>
  void walk(Visit visit);
  template <class Pred>
  T* findFromHead(Pred pred) const;
  template <class Pred>
  T* findFromTail(Pred pred) const;
  Node* find(const T* item) const;
  // item is not null; returns the new node.
  Node* insertAfter(Node* node, const T* item);
  Node* insertBefore(Node* node, const T* item);
  // Frees node and returns its item.
  T* unlink(Node* node);
  // Frees every node; the items stay alive.
  void clear();

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  // The node each running apply() level visits next; levels 0 to applyDepth_ are live.
  Node* applyNext_[kApplyLevels] = {};
  int applyDepth_ = -1;
  int count_ = 0;
};

// A cursor on a list. It stays off the list (current() null) once it steps past either end.
template <class T>
class OMListLocator {
 public:
  // The locator edits through the same handle it reads with: detach() and the insertions change
  // the list, which owners pass as const when they only read it.
  explicit OMListLocator(const OMList<T>& list)
      : node_(list.head_), list_(const_cast<OMList<T>*>(&list)) {}

  T* current() const { return node_ ? node_->item_ : nullptr; }

  void setToFirst() { node_ = list_->head_; }
  void setToLast() { node_ = list_->tail_; }
  // To the first node holding item, or off the list.
  void setTo(const T* item) { node_ = list_->find(item); }

  // Step and return a locator at the old position.
  OMListLocator operator++(int);
  OMListLocator operator--(int);
  // n of zero or less does not move.
  OMListLocator operator+(int n) const;
  OMListLocator operator-(int n) const;
  OMListLocator& operator+=(int n);
  OMListLocator& operator-=(int n);

  // Takes the current node out of the list and returns its item (null when off the list). The
  // locator is left off the list, so that a stale position is never followed; step a copy first
  // (loc++.detach()) to keep walking.
  T* detach();

  // Insert item before / after the current node and move onto it. Nothing when off the list or
  // when item is null.
  OMListLocator& operator<<=(const T* item);
  OMListLocator& operator>>=(const T* item);
  // The same as >>=.
  void insert(const T* item);

 private:
  friend class OMList<T>;

  OMListElement<T>* node_;
  OMList<T>* list_;
};

// ---- OMList ----

template <class T>
OMList<T>& OMList<T>::operator=(const OMList& other) {
  if (this == &other) return *this;
  clear();
  for (Node* node = other.head_; node; node = node->next_) toTail(node->item_);
  compare = other.compare;
  return *this;
}

template <class T>
void OMList<T>::start(const T* item) {
  if (!item) return;
  clear();
  head_ = tail_ = new Node(mutableItem(item), nullptr, nullptr);
  count_ = 1;
}

// An element put at the head is behind no running iteration, so no stored node changes.
template <class T>
void OMList<T>::toHead(const T* item) {
  if (!item) return;
  if (!head_) {
    start(item);
    return;
  }
  head_ = head_->prev_ = new Node(mutableItem(item), nullptr, head_);
  ++count_;
}

// An iteration that has reached the old tail has no next node yet; the new tail becomes it.
template <class T>
void OMList<T>::toTail(const T* item) {
  if (!item) return;
  if (!tail_) {
    start(item);
    return;
  }
  tail_ = tail_->next_ = new Node(mutableItem(item), tail_, nullptr);
  ++count_;
  for (int level = 0; level <= applyDepth_; ++level) {
    if (!applyNext_[level]) applyNext_[level] = tail_;
  }
}

template <class T>
OMList<T>& OMList<T>::operator>>=(const T* item) {
  if (!item) return *this;
  if (!head_) {
    start(item);
  } else if (!compare) {
    toTail(item);
  } else {
    for (Node* node = tail_; node; node = node->prev_) {
      if (compare(node->item_, item)) {
        insertAfter(node, item);
        return *this;
      }
    }
    toHead(item);
  }
  return *this;
}

template <class T>
OMList<T>& OMList<T>::operator<<=(const T* item) {
  if (!item) return *this;
  if (!head_) {
    start(item);
  } else if (!compare) {
    toHead(item);
  } else {
    for (Node* node = head_; node; node = node->next_) {
      if (!compare(node->item_, item)) {
        insertBefore(node, item);
        return *this;
      }
    }
    toTail(item);
  }
  return *this;
}

template <class T>
OMList<T>& OMList<T>::operator-=(const T* item) {
  if (Node* node = find(item)) unlink(node);
  return *this;
}

template <class T>
bool OMList<T>::contains(const T* item) const {
  return find(item) != nullptr;
}

template <class T>
void OMList<T>::apply(void (T::*fn)()) {
  walk([fn](T* item) { (item->*fn)(); });
}

template <class T>
void OMList<T>::apply(void (T::*fn)(const void*), const void* arg) {
  walk([fn, arg](T* item) { (item->*fn)(arg); });
}

template <class T>
void OMList<T>::apply(void (*fn)(T*)) {
  walk([fn](T* item) { fn(item); });
}

template <class T>
void OMList<T>::apply(void (*fn)(T*, const void*), const void* arg) {
  walk([fn, arg](T* item) { fn(item, arg); });
}

// The next node is kept in this level's slot rather than in a local, so that changes made by the
// visited code (fixed up in unlink, insertAfter and toTail) steer the walk. A fourth nested
// apply() on the same list has no slot: it is not run and returns at once, leaving the running
// levels intact.
template <class T>
template <class Visit>
void OMList<T>::walk(Visit visit) {
  if (applyDepth_ + 1 >= kApplyLevels) return;
  const int level = ++applyDepth_;
  for (Node* node = head_; node; node = applyNext_[level]) {
    applyNext_[level] = node->next_;
    visit(node->item_);
  }
  --applyDepth_;
}

template <class T>
T* OMList<T>::first(int (T::*pred)() const) const {
  return findFromHead([pred](const T* item) { return (item->*pred)(); });
}

template <class T>
T* OMList<T>::first(int (T::*pred)(const void*) const, const void* arg) const {
  return findFromHead([pred, arg](const T* item) { return (item->*pred)(arg); });
}

template <class T>
T* OMList<T>::first(int (*pred)(const T*, const void*), const void* arg) const {
  return findFromHead([pred, arg](const T* item) { return pred(item, arg); });
}

template <class T>
T* OMList<T>::last(int (T::*pred)() const) const {
  return findFromTail([pred](const T* item) { return (item->*pred)(); });
}

template <class T>
T* OMList<T>::last(int (T::*pred)(const void*) const, const void* arg) const {
  return findFromTail([pred, arg](const T* item) { return (item->*pred)(arg); });
}

template <class T>
T* OMList<T>::last(int (*pred)(const T*, const void*), const void* arg) const {
  return findFromTail([pred, arg](const T* item) { return pred(item, arg); });
}

template <class T>
template <class Pred>
T* OMList<T>::findFromHead(Pred pred) const {
  for (Node* node = head_; node; node = node->next_) {
    if (pred(node->item_)) return node->item_;
  }
  return nullptr;
}

template <class T>
template <class Pred>
T* OMList<T>::findFromTail(Pred pred) const {
  for (Node* node = tail_; node; node = node->prev_) {
    if (pred(node->item_)) return node->item_;
  }
  return nullptr;
}

// Always takes the current head: deleting an item may remove other elements of this list (its
// destructor may take a partner out), so no position is carried across a delete.
template <class T>
void OMList<T>::flush(int deleteItems) {
  while (head_) {
    T* item = unlink(head_);
    if (deleteItems) delete item;
  }
}

template <class T>
bool OMList<T>::valid() const {
  if (count_ <= 0) return count_ == 0 && !head_ && !tail_;
  OMListLocator<T> locator(*this);
  locator += count_ - 1;
  if (!locator.node_ || locator.node_ != tail_ || tail_->next_) return false;
  locator -= count_ - 1;
  return locator.node_ && locator.node_ == head_ && !head_->prev_;
}

template <class T>
typename OMList<T>::Node* OMList<T>::find(const T* item) const {
  for (Node* node = head_; node; node = node->next_) {
    if (node->item_ == item) return node;
  }
  return nullptr;
}

// An iteration about to visit the old successor visits the new node first.
template <class T>
typename OMList<T>::Node* OMList<T>::insertAfter(Node* node, const T* item) {
  if (node == tail_) {
    toTail(item);
    return tail_;
  }
  Node* added = new Node(mutableItem(item), node, node->next_);
  node->next_ = added->next_->prev_ = added;
  ++count_;
  for (int level = 0; level <= applyDepth_; ++level) {
    if (applyNext_[level] == added->next_) applyNext_[level] = added;
  }
  return added;
}

template <class T>
typename OMList<T>::Node* OMList<T>::insertBefore(Node* node, const T* item) {
  if (node == head_) {
    toHead(item);
    return head_;
  }
  return insertAfter(node->prev_, item);
}

// An iteration about to visit the removed node moves on to its successor.
template <class T>
T* OMList<T>::unlink(Node* node) {
  for (int level = 0; level <= applyDepth_; ++level) {
    if (applyNext_[level] == node) applyNext_[level] = node->next_;
  }
  (node->prev_ ? node->prev_->next_ : head_) = node->next_;
  (node->next_ ? node->next_->prev_ : tail_) = node->prev_;
  T* item = node->item_;
  delete node;
  --count_;
  return item;
}

template <class T>
void OMList<T>::clear() {
  while (head_) unlink(head_);
}

// ---- OMListLocator ----

template <class T>
OMListLocator<T> OMListLocator<T>::operator++(int) {
  OMListLocator old = *this;
  if (node_) node_ = node_->next_;
  return old;
}

template <class T>
OMListLocator<T> OMListLocator<T>::operator--(int) {
  OMListLocator old = *this;
  if (node_) node_ = node_->prev_;
  return old;
}

template <class T>
OMListLocator<T> OMListLocator<T>::operator+(int n) const {
  OMListLocator moved = *this;
  moved += n;
  return moved;
}

template <class T>
OMListLocator<T> OMListLocator<T>::operator-(int n) const {
  OMListLocator moved = *this;
  moved -= n;
  return moved;
}

template <class T>
OMListLocator<T>& OMListLocator<T>::operator+=(int n) {
  for (; n > 0 && node_; --n) node_ = node_->next_;
  return *this;
}

template <class T>
OMListLocator<T>& OMListLocator<T>::operator-=(int n) {
  for (; n > 0 && node_; --n) node_ = node_->prev_;
  return *this;
}

template <class T>
T* OMListLocator<T>::detach() {
  if (!node_) return nullptr;
  T* item = list_->unlink(node_);
  node_ = nullptr;
  return item;
}

template <class T>
OMListLocator<T>& OMListLocator<T>::operator<<=(const T* item) {
  if (node_ && item) node_ = list_->insertBefore(node_, item);
  return *this;
}

template <class T>
OMListLocator<T>& OMListLocator<T>::operator>>=(const T* item) {
  insert(item);
  return *this;
}

template <class T>
void OMListLocator<T>::insert(const T* item) {
  if (node_ && item) node_ = list_->insertAfter(node_, item);
}

#pragma once

// Positional access to a list, for holders whose items have positions (menus and their items).

#include "app/list.h"

// The item at pos (from 0), or null.
template <class T>
T* OMListAt(const OMList<T>& list, int pos) {
  if (pos < 0 || pos >= list.count()) return nullptr;
  OMListLocator<T> at(list);
  at += pos;
  return at.current();
}

// Puts item at pos (from 0 to count).
template <class T>
void OMListInsertAt(OMList<T>& list, int pos, const T* item) {
  if (pos >= list.count()) {
    list.toTail(item);
    return;
  }
  OMListLocator<T> at(list);
  at += pos;
  at <<= item;
}

// The position of item, or -1.
template <class T>
int OMListPosition(const OMList<T>& list, const T* item) {
  int pos = 0;
  for (OMListLocator<T> at(list); at.current(); at++, ++pos)
    if (at.current() == item) return pos;
  return -1;
}

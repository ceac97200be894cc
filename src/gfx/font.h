#pragma once

#include <string>

#include "gfx/rect.h"
#include "platform/text.h"

// A font as text drawing sees it: metrics in pixels with y = 0 on the baseline, growing downwards.
class OMFont {
 public:
  virtual ~OMFont() = default;
  virtual int getAscent() const = 0;
  virtual int getDescent() const = 0;
  virtual int getLeading() const = 0;
  virtual int getWidth(const char* text) const = 0;
  virtual int getSize() const { return size_; }
  virtual long getStyle() const { return style_; }
  virtual OMRect getRect(const char* text) const = 0;
  // Class identity for drawing: one of the kinds' className texts.
  virtual const char* isA() const = 0;
  const std::string& name() const { return name_; }
  // The platform font behind it; strike fonts have none.
  plat::HFONT handle() const { return handle_; }

 protected:
  std::string name_;
  plat::HFONT handle_ = nullptr;
  int size_ = 0;
  long style_ = 0;  // bit 0 bold, bit 1 italic, bit 2 underline
};

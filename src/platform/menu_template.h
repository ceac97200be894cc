#pragma once

// The "MENU" resource: the standard menu template. A four-byte header (version 0, then the count of
// header bytes that follow it), then the items: a 16-bit flags word, a 16-bit identifier unless the
// item opens a sub-menu, and a zero-terminated UTF-16 text. A sub-menu's items follow its item; the
// item flagged MF_END closes its level, the top level included. An item with identifier 0 and no
// text is a separator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct MenuTemplateItem {
  unsigned flags = 0;  // MF_ bits; MF_END is the reader's and writer's business
  unsigned id = 0;
  std::string text;  // UTF-8
  std::vector<MenuTemplateItem> children;
};

struct MenuTemplate {
  std::vector<MenuTemplateItem> items;
};

constexpr int kMenuTemplateMaxDepth = 16;

// False for a damaged template: a header or an item past the end, an unterminated text, a level
// that is never closed, nesting deeper than kMenuTemplateMaxDepth, or another version.
bool ReadMenuTemplate(const std::uint8_t* data, std::size_t size, MenuTemplate* out);
std::vector<std::uint8_t> WriteMenuTemplate(const MenuTemplate& menu);

}  // namespace plat

/*
 * Reads and writes the MENU template with a bounds-checked Reader that moves through the buffer
 * and put functions that mirror it. Words are little-endian, texts pass between UTF-16 and UTF-8,
 * and a sub-menu's items are handled by recursion straight after its own item, so nesting in the
 * bytes becomes children vectors.
 */
#include "platform/menu_template.h"

#include "platform/menu.h"

namespace plat {
namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool word(unsigned* out) {
    // pos_ never passes size_, so the subtraction cannot wrap.
    if (size_ - pos_ < 2) return false;
    *out = data_[pos_] | (data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }

  bool skip(std::size_t n) {
    if (size_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }

  // A zero-terminated UTF-16 text, kept as UTF-8; halves of surrogate pairs become '?'.
  bool text(std::string* out) {
    for (;;) {
      unsigned c = 0;
      if (!word(&c)) return false;
      if (c == 0) return true;
      if (c >= 0xD800 && c <= 0xDFFF) c = '?';
      // One unit gives one to three bytes: 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC.
      if (c < 0x80) {
        out->push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
  }

  // One level's items, up to and including the one flagged MF_END.
  bool level(std::vector<MenuTemplateItem>* items, int depth) {
    // The top level is depth 1, so at most 16 levels are read.
    if (depth > kMenuTemplateMaxDepth) return false;
    for (;;) {
      MenuTemplateItem item;
      unsigned flags = 0;
      if (!word(&flags)) return false;
      if (!(flags & MF_POPUP) && !word(&item.id)) return false;
      if (!text(&item.text)) return false;
      // MF_END is stripped so it never reaches the menus; sub-menu items read no identifier and
      // keep id 0.
      item.flags = flags & ~MF_END;
      if (!(flags & MF_POPUP) && item.id == 0 && item.text.empty()) item.flags |= MF_SEPARATOR;
      if ((flags & MF_POPUP) && !level(&item.children, depth + 1)) return false;
      items->push_back(std::move(item));
      if (flags & MF_END) return true;
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void putWord(std::vector<std::uint8_t>* out, unsigned w) {
  out->push_back(static_cast<std::uint8_t>(w & 0xFF));
  out->push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
}

// UTF-8 to UTF-16 for the characters of the first plane; anything else is written as '?'.
void putText(std::vector<std::uint8_t>* out, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    unsigned code = '?';
    std::size_t length = 1;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
      code = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
      length = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
      code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      length = 3;
    }
    putWord(out, code);
    i += length;
  }
  putWord(out, 0);
}

void putLevel(std::vector<std::uint8_t>* out, const std::vector<MenuTemplateItem>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuTemplateItem& item = items[i];
    const bool popup = (item.flags & MF_POPUP) != 0;
    const unsigned last = i + 1 == items.size() ? MF_END : 0;
    // MF_END goes on the last item of each level whatever the flags held; a separator is written
    // as id 0 and no text, which the reader turns back into a separator.
    putWord(out, (item.flags & ~(MF_END | MF_SEPARATOR)) | last);
    if (!popup) putWord(out, (item.flags & MF_SEPARATOR) ? 0 : item.id);
    putText(out, (item.flags & MF_SEPARATOR) ? std::string() : item.text);
    if (popup) putLevel(out, item.children);
  }
}

}  // namespace

bool ReadMenuTemplate(const std::uint8_t* data, std::size_t size, MenuTemplate* out) {
  // Cleared first and again on failure, so a damaged template leaves no partial items.
  out->items.clear();
  if (!data) return false;
  Reader reader(data, size);
  unsigned version = 0, headerBytes = 0;
  if (!reader.word(&version) || !reader.word(&headerBytes) || version != 0 ||
      !reader.skip(headerBytes)) {
    return false;
  }
  // Bytes after the top level's final item are ignored.
  if (!reader.level(&out->items, 1)) {
    out->items.clear();
    return false;
  }
  return true;
}

std::vector<std::uint8_t> WriteMenuTemplate(const MenuTemplate& menu) {
  std::vector<std::uint8_t> out;
  putWord(&out, 0);
  putWord(&out, 0);
  putLevel(&out, menu.items);
  return out;
}

}  // namespace plat

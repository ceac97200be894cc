// "MENU" resources come from resource files: any bytes give a menu or none, never a read past the
// resource, and a menu that is read holds what the template says and survives being written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/menu.h"
#include "platform/menu_template.h"

namespace {

// Each level's item count and kinds must match in both trees.
bool sameShape(const std::vector<plat::MenuTemplateItem>& a,
               const std::vector<plat::MenuTemplateItem>& b, int depth) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  if (depth > plat::kMenuTemplateMaxDepth) return false;  // the reader allows no deeper level
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i].flags & plat::MF_POPUP) != (b[i].flags & plat::MF_POPUP)) return false;
    if (!sameShape(a[i].children, b[i].children, depth + 1)) return false;
  }
  return true;
}

bool matchesMenu(plat::HMENU menu, const std::vector<plat::MenuTemplateItem>& items) {
  if (plat::GetMenuItemCount(menu) != static_cast<int>(items.size())) return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const plat::HMENU sub = plat::GetSubMenu(menu, static_cast<int>(i));
    if ((sub != 0) != ((items[i].flags & plat::MF_POPUP) != 0)) return false;
    if (sub && !matchesMenu(sub, items[i].children)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that the sanitizer sees any read past its end.
  const std::vector<std::uint8_t> bytes(data, data + size);
  plat::MenuTemplate read;
  const bool ok = plat::ReadMenuTemplate(bytes.data(), bytes.size(), &read);
  const plat::HMENU bar = plat::LoadMenuIndirect(bytes.data(), bytes.size());
  if (ok != (bar != 0)) __builtin_trap();
  if (!ok) {
    if (!read.items.empty()) __builtin_trap();
    return 0;
  }
  if (!matchesMenu(bar, read.items)) __builtin_trap();
  plat::DestroyMenu(bar);
  const std::vector<std::uint8_t> again = plat::WriteMenuTemplate(read);
  plat::MenuTemplate reread;
  if (!plat::ReadMenuTemplate(again.data(), again.size(), &reread)) __builtin_trap();
  if (!sameShape(read.items, reread.items, 1)) __builtin_trap();
  return 0;
}

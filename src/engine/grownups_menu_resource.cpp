// The grown-ups' menu as the program's own "MENU" resource.

#include "engine/grownups_menu.h"
#include "platform/menu.h"
#include "platform/menu_template.h"
#include "res/res_module.h"

namespace {

constexpr int kMenuTypeNumber = 4;  // "MENU" among the standard resource types

plat::MenuTemplate grownUpsTemplate() {
  using plat::MF_POPUP;
  using plat::MF_SEPARATOR;
  plat::MenuTemplateItem quillby{MF_POPUP, 0, "&Quillby", {}};
  // The command numbers 1 to 5 differ from the item positions in GrownUpsItem, which also count
  // the two separators.
  quillby.children = {
      {0, 1, "&Full screen", {}},   {0, 2, "&Sound", {}},
      {MF_SEPARATOR, 0, "", {}},    {0, 3, "&Players' progress", {}},
      {0, 4, "&About Quillby", {}}, {MF_SEPARATOR, 0, "", {}},
      {0, 5, "&Quit", {}},
  };
  return {{quillby}};
}

}  // namespace

void RegisterGrownUpsMenuResource() {
  OMResModule& own = OMResProgramModule();
  // The integer type is passed as a pointer, the usual way a numbered resource type is named; a
  // resource already present under this id is kept and nothing is added.
  if (own.find(reinterpret_cast<const char*>(kMenuTypeNumber), kGrownUpsMenuId)) return;
  own.entries.push_back(
      {kMenuTypeNumber, "", kGrownUpsMenuId, "", plat::WriteMenuTemplate(grownUpsTemplate())});
}

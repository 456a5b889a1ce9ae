#include "install/brand_choice.h"

#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "install/brands.h"
#include "install/installer_session.h"

namespace installer {

int PickBrand(InstallerSession& s) {
  const int c = (win::ScreenCols(s.kit) - 1) / 2;
  win::PickListSpec spec;
  spec.bounds = {7, c - 18, 15, c + 18};
  spec.border = win::kDoubleBorder;
  spec.border_attr = s.Colour(kColBorder);
  spec.text_attr = s.Colour(kColText);
  spec.bar_attr = s.Colour(kColMenuBar);
  spec.title = "[ Choose Which Brand To Install ]";
  spec.title_position = win::TitlePosition::kRight;  // as in every installer window
  spec.help = 10;
  return win::PickList(s.kit, BrandEntries(), spec);
}

}  // namespace installer

/*
 * Serves the main frame's menu as static pop-ups whose item spans point at static arrays; any id
 * other than IDR_MAINFRAME yields an empty span. '&' marks each entry's mnemonic letter.
 */
#include "res/menu_resource.h"

#include <array>

#include "res/resource.h"

namespace res {

namespace {

constexpr std::array kFileItems{MenuItemResource{u"끝내기(&X)", ID_APP_EXIT}};
constexpr std::array kHelpItems{MenuItemResource{u"Reports 정보(&A)...", ID_APP_ABOUT}};

constexpr std::array kMainFrameMenu{
    MenuPopupResource{u"파일(&F)", kFileItems},
    MenuPopupResource{u"도움말(&H)", kHelpItems},
};

}  // namespace

std::span<const MenuPopupResource> LoadMenuResource(int id) {
  if (id == IDR_MAINFRAME) return kMainFrameMenu;
  return {};
}

}  // namespace res

#pragma once
// Menu resources: pop-ups with their items, as the resource script lists them.

#include <span>

namespace res {

struct MenuItemResource {
  const char16_t* text;
  int commandId;
};

struct MenuPopupResource {
  const char16_t* title;
  std::span<const MenuItemResource> items;
};

// The pop-ups of menu `id`; empty when the module has no such menu.
std::span<const MenuPopupResource> LoadMenuResource(int id);

}  // namespace res

#pragma once
// Dialog templates: size, caption, font and controls in dialog units, as the
// resource script describes them.

#include <span>

namespace res {

enum class DialogControlKind { Icon, StaticText, DefPushButton };

struct DialogControlTemplate {
  DialogControlKind kind;
  int id;
  int x, y, cx, cy;       // dialog units
  const char16_t* text;   // null for an icon
  int iconId;             // for an icon
  bool noPrefix;          // SS_NOPREFIX: '&' is shown, not a mnemonic
};

struct DialogTemplate {
  int cx, cy;                  // dialog units
  const char16_t* caption;
  const char16_t* fontName;
  int pointSize;
  std::span<const DialogControlTemplate> controls;
};

// Dialog `id`; null when the module has no such dialog.
const DialogTemplate* LoadDialogTemplate(int id);

}  // namespace res

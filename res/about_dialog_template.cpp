/*
 * Keeps the About box as a compile-time template in dialog units and hands it out by id: only
 * IDD_ABOUTBOX resolves, and any other id gives null.
 */
#include "res/about_dialog_template.h"

#include <array>

#include "res/resource.h"

namespace res {

namespace {

// The controls have static storage, so the span inside kAboutBox and the pointer returned below
// stay valid for the whole program.
constexpr std::array kAboutControls{
    DialogControlTemplate{DialogControlKind::Icon, IDC_STATIC, 14, 14, 20, 20, nullptr, IDR_MAINFRAME, false},
    DialogControlTemplate{DialogControlKind::StaticText, IDC_STATIC, 42, 14, 114, 8, u"Reports, ver 1.0", 0, true},
    DialogControlTemplate{DialogControlKind::StaticText, IDC_STATIC, 42, 26, 114, 8, u"Copyright (C) 2026 Norvasta", 0,
                          false},
    DialogControlTemplate{DialogControlKind::DefPushButton, IDOK, 113, 41, 50, 14, u"확인", 0, false},
};

constexpr DialogTemplate kAboutBox{170, 62, u"Reports Info", u"MS Shell Dlg", 9, kAboutControls};

}  // namespace

const DialogTemplate* LoadDialogTemplate(int id) {
  if (id == IDD_ABOUTBOX) return &kAboutBox;
  return nullptr;
}

}  // namespace res

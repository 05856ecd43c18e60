#pragma once
// The tool bar's icons, drawn with QPainter so the control needs no image
// files and looks the same under every style.

#include <QIcon>

namespace widget {

enum class ToolIcon {
  FirstPage,
  PreviousPage,
  NextPage,
  LastPage,
  ZoomIn,
  ZoomOut,
  FitToFrame,
  FitWidth,
  FindNext,
  FindPrevious,
  Print,
  Export,
};

QIcon MakeToolIcon(ToolIcon kind);

}  // namespace widget

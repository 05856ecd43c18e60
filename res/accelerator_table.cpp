/*
 * Maps IDR_MAINFRAME to a fixed table of key combinations and command ids and returns an empty
 * span for any other id; the span views a static array, so it stays valid for the life of the
 * program.
 */
#include "res/accelerator_table.h"

#include <array>

#include "res/resource.h"

namespace res {

namespace {

// Undo, cut, copy and paste each have two combinations: Ctrl+Z or Alt+Backspace, Ctrl+X or
// Shift+Delete, Ctrl+C or Ctrl+Insert, Ctrl+V or Shift+Insert. F6 alone carries no modifier, so it
// is wrapped in QKeyCombination directly.
constexpr std::array kMainFrameAccelerators{
    AcceleratorResource{Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    AcceleratorResource{Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    AcceleratorResource{Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    AcceleratorResource{Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    AcceleratorResource{Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    AcceleratorResource{Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    AcceleratorResource{Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    AcceleratorResource{Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    AcceleratorResource{Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    AcceleratorResource{Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    AcceleratorResource{Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    AcceleratorResource{QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    AcceleratorResource{Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
};

}  // namespace

std::span<const AcceleratorResource> LoadAcceleratorTable(int id) {
  if (id == IDR_MAINFRAME) return kMainFrameAccelerators;
  return {};
}

}  // namespace res

/*
 * Routes every framework message box through one shared presenter and falls back to a modal
 * warning box.
 */
#include "frame/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "res/string_table.h"
#include "res/resource.h"

namespace {

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}

}  // namespace

void AfxMessageBox(const QString& text) {
  // An empty presenter falls through to the real box; that is the initial state and what an empty
  // setter restores.
  if (Presenter()) {
    Presenter()(text);
    return;
  }
  QMessageBox box(QMessageBox::Warning, LoadResourceString(AFX_IDS_APP_TITLE), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

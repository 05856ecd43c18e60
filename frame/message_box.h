#pragma once
// The framework's message boxes. Tests replace the presenter so that no modal
// box blocks them; they still see every text the user would.

#include <QString>
#include <functional>

using MessageBoxPresenter = std::function<void(const QString& text)>;

// Shows `text` with an OK button and the warning icon, captioned with the
// application title, as AfxMessageBox does.
void AfxMessageBox(const QString& text);

// Replaces the presenter; an empty one restores the real message box.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

#pragma once
// The toolkit's own texts (standard dialogs, message-box buttons) in the
// console's language: Korean for a Korean console; otherwise the desktop's
// locale as any program has it, but never Korean, so an English console
// shows no Korean dialog even on a Korean desktop.

#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

// The translation file's base name ("qtbase_ko", "qtbase_de"), or empty for
// the toolkit's untranslated English.
QString FrameworkTranslationName(bool koreanConsole, const QLocale& desktop);

// Loads and installs that translation from the toolkit's translations
// folder; nullptr when there is none to install.
std::unique_ptr<QTranslator> InstallFrameworkTranslation(bool koreanConsole, const QLocale& desktop = QLocale());

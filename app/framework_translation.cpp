/*
 * Chooses a translation base name from the console language and the desktop locale, then loads
 * that file from the toolkit's translations path and installs it. The caller owns the returned
 * translator; an empty name or a failed load installs nothing.
 */
#include "app/framework_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString FrameworkTranslationName(bool koreanConsole, const QLocale& desktop) {
  if (koreanConsole) return QStringLiteral("qtbase_ko");
  // English and C are the untranslated default; a Korean desktop gets Korean texts only through a
  // Korean console.
  if (desktop.language() == QLocale::Korean || desktop.language() == QLocale::English ||
      desktop.language() == QLocale::C)
    return {};
  return QStringLiteral("qtbase_") + desktop.name();  // "de_DE"; the loader falls back to "de"
}

std::unique_ptr<QTranslator> InstallFrameworkTranslation(bool koreanConsole, const QLocale& desktop) {
  const QString name = FrameworkTranslationName(koreanConsole, desktop);
  if (name.isEmpty()) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  // A missing file returns null and leaves the untranslated texts.
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

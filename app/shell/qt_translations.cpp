/*
 * Turns a language number into a locale through a fixed table, then loads Qt's matching texts and
 * installs them for the whole application.
 */
#include "app/shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Language numbers are international telephone country codes.
struct LanguageLocale {
  int language;
  const char* locale;
};
constexpr LanguageLocale kLocales[] = {
    {7, "ru"},   {30, "el"},  {31, "nl"},  {33, "fr"},    {34, "es"},     {36, "hu"},
    {39, "it"},  {40, "ro"},  {45, "da"},  {46, "sv"},    {47, "nb"},     {48, "pl"},
    {49, "de"},  {81, "ja"},  {82, "ko"},  {86, "zh_CN"}, {90, "tr"},     {351, "pt"},
    {358, "fi"}, {380, "uk"}, {420, "cs"}, {421, "sk"},   {886, "zh_TW"},
};

}  // namespace

std::string QtLocaleNameOfLanguage(int language) {
  for (const LanguageLocale& entry : kLocales)
    if (entry.language == language) return entry.locale;
  return {};
}

std::unique_ptr<QTranslator> InstallQtTranslations(int language) {
  const std::string locale = QtLocaleNameOfLanguage(language);
  // A number without a row, such as 1, ends here, as does a call made before the application
  // object exists.
  if (locale.empty() || QCoreApplication::instance() == nullptr) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(locale.c_str()), folder))
    return nullptr;
  // Qt stores only the raw pointer, and a QTranslator's destructor takes it out of the
  // application, so the caller must keep the result as long as the texts are wanted.
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

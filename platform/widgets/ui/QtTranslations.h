#pragma once
// Qt's own texts (the buttons of message boxes and of the file, colour and
// page set-up dialogs) in the program's language, so that a Czech program
// does not show English buttons.
#include <QString>

class QTranslator;

namespace platform {

// Installs Qt's translation for the language ("cs") on the application and
// returns it (the application owns it). Null when Debian's
// qt6-translations-l10n has none for the language; Qt then keeps its
// English texts. A non-empty `cancel` labels every Cancel button of Qt's
// boxes and dialogs in place of Qt's own word, so that they read as the
// program's own dialogs do. A non-empty `folder` names a folder's type in
// the file dialog's list, which the catalogue leaves in English.
QTranslator* InstallQtTranslations(const QString& language, const QString& cancel = QString(),
                                   const QString& folder = QString());

} // namespace platform

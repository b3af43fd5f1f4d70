#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

// Qt's translation with the program's word for Cancel over Qt's. Qt names
// its standard buttons in the platform theme's context: the generic theme
// says "Cancel", the GNOME desktop's theme "&Cancel" with its mnemonic.
// The file dialog's list names a folder's type in a context that Debian's
// catalogue does not translate: the program's word stands there.
class QtTextsTranslator : public QTranslator {
public:
    QtTextsTranslator(const QString& cancel, const QString& folder)
        : m_cancel(cancel), m_folder(folder)
    {
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (!m_cancel.isEmpty() && context && sourceText) {
            const QLatin1String theme(context);
            const QLatin1String source(sourceText);
            if (theme == QLatin1String("QPlatformTheme") && source == QLatin1String("Cancel"))
                return m_cancel;
            if (theme == QLatin1String("QGnomeTheme") && source == QLatin1String("&Cancel"))
                return QLatin1Char('&') + m_cancel;
        }
        if (!m_folder.isEmpty() && context && sourceText
            && QLatin1String(context) == QLatin1String("QAbstractFileIconProvider")
            && QLatin1String(sourceText) == QLatin1String("Folder"))
            return m_folder;
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }

private:
    QString m_cancel;
    QString m_folder;
};

} // namespace

QTranslator* InstallQtTranslations(const QString& language, const QString& cancel, const QString& folder)
{
    auto translator = std::make_unique<QtTextsTranslator>(cancel, folder);
    if (!translator->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    // The translator lives as long as the application that uses it.
    translator->setParent(QCoreApplication::instance());
    return translator.release();
}

} // namespace platform

#include "Language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace ui {

namespace {

QString& current() {
    static QString language = QStringLiteral("ru");
    return language;
}

std::unique_ptr<QTranslator>& english() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

QString visitorLanguage() { return current(); }

QStringList knownLanguages() { return {QStringLiteral("ru"), QStringLiteral("en")}; }

bool setVisitorLanguage(const QString& language) {
    if (!knownLanguages().contains(language))
        return false;
    if (language == current())
        return true;
    std::unique_ptr<QTranslator> translator;
    if (language == QLatin1String("en")) {
        translator = std::make_unique<QTranslator>();
        // Built from resources/translations by lrelease and linked in with the pictures.
        if (!translator->load(QStringLiteral(":/i18n/vestograd_en.qm")))
            return false;
    }
    // Set first: the widgets read it as they retranslate.
    current() = language;
    if (english())
        QCoreApplication::removeTranslator(english().get());
    english() = std::move(translator);
    if (english())
        QCoreApplication::installTranslator(english().get());
    return true;
}

}  // namespace ui

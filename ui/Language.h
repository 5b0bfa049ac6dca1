#pragma once
// The visitor's language: Russian, the board's own, or English from its translation.
// Switching sends QEvent::LanguageChange to every widget, which retranslates itself.

#include <QString>
#include <QStringList>

namespace ui {

// "ru" or "en": what the board speaks to its visitor now (the speech follows it).
QString visitorLanguage();
// The languages a visitor may pick, "ru" first.
QStringList knownLanguages();
// Turns the board to `language` ("ru" or "en"); false, and nothing changes, for any other or
// when the English translation cannot be loaded.
bool setVisitorLanguage(const QString& language);

}  // namespace ui

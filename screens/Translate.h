#pragma once
// The board's own texts stand in the sources in Russian; a look table marks its texts with
// QT_TRANSLATE_NOOP, and a screen's retranslate() looks them up in the visitor's language.

#include <QCoreApplication>
#include <QString>

namespace screens {

inline QString translated(const char* context, const QString& source) {
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

}  // namespace screens

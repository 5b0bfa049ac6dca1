#pragma once
// The board's match rule as the checks model it, apart from the board's own code: ё as е,
// and a text typed on the wrong keyboard layout.

#include <QString>

namespace model {

// ё and е are one letter.
inline QString yoAsYe(QString text) { return text.replace(u'ё', u'е').replace(u'Ё', u'Е'); }

// The same keys on the other layout, when the text holds letters of one alphabet only; null otherwise.
inline QString retyped(const QString& text) {
    static const QString latin = QStringLiteral("`qwertyuiop[]asdfghjkl;'zxcvbnm,.~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>");
    static const QString russian = QStringLiteral("ёйцукенгшщзхъфывапролджэячсмитьбюЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");
    bool hasLatin = false, hasRussian = false;
    for (QChar c : text) {
        hasLatin |= (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        hasRussian |= c.isLetter() && c.script() == QChar::Script_Cyrillic;
    }
    if (hasLatin == hasRussian)
        return {};
    const QString& from = hasLatin ? latin : russian;
    const QString& to = hasLatin ? russian : latin;
    QString out;
    for (QChar c : text)
        out += from.contains(c) ? to[from.indexOf(c)] : c;
    return out;
}

}  // namespace model

#include "KeyboardLayout.h"

#include <iterator>
#include <string_view>

namespace data {

namespace {

// Key by key, unshifted and shifted.
constexpr char16_t latinKeys[] = u"`qwertyuiop[]asdfghjkl;'zxcvbnm,.~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
constexpr char16_t russianKeys[] = u"ёйцукенгшщзхъфывапролджэячсмитьбюЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
static_assert(std::size(latinKeys) == std::size(russianKeys));

bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isRussianLetter(QChar c) { return c.script() == QChar::Script_Cyrillic && c.isLetter(); }

}  // namespace

QString retypedOnOtherLayout(const QString& text) {
    bool latin = false, russian = false;
    for (const QChar c : text) {
        latin = latin || isLatinLetter(c);
        russian = russian || isRussianLetter(c);
    }
    if (latin == russian)
        return {};
    const std::u16string_view from = latin ? latinKeys : russianKeys;
    const std::u16string_view to = latin ? russianKeys : latinKeys;
    QString out = text;
    for (QChar& c : out)
        if (const size_t at = from.find(c.unicode()); at != std::u16string_view::npos)
            c = QChar(to[at]);
    return out;
}

}  // namespace data

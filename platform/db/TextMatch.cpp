#include "TextMatch.h"

namespace db {

QString matchForm(QString text, MatchRule rule) {
    QString folded = std::move(text).toCaseFolded();
    if (rule.yoAsYe)
        folded.replace(QChar(u'ё'), QChar(u'е'));  // Ё has folded to ё already
    return folded;
}

}  // namespace db

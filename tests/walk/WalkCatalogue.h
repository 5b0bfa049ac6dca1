#pragma once
// Catalogues the walk installs, drawn from a seeded generator out of texts that
// trip matching up (case pairs of both alphabets, quotes, wildcard characters,
// control characters, empty and missing values), and the plain model of the
// match rule the board's filters and searches are held to.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <random>

#include "tests/Catalogue.h"
#include "tests/MatchModel.h"

namespace walk {

using Random = std::mt19937_64;

inline int below(Random& random, int n) { return int(random() % std::uint64_t(n)); }
inline bool chance(Random& random, int percent) { return below(random, 100) < percent; }
template <typename T>
const T& pick(Random& random, const QList<T>& list) {
    return list[below(random, int(list.size()))];
}

// Pieces of texts, in the catalogue and in what visitors type.
inline const QStringList& pieces() {
    static const QStringList list{
        "Аптека",  "аптека",  "АПТЕКА",  "Ёлка",  "ёлка",  "ЁЛКА", "елка",       "Елка",   "Мир",     "мир",  "МИРа",
        "ъ",       "Ъ",       "Apple",   "apple", "APPLE", "Café", "CAFÉ",       "Straße", "STRASSE", "İ",    "ı",
        "Σίσυφος", "ΣΊΣΥΦΟΣ", "O'Brien", "''",    "'",     "\"",   "«Здоровье»", "„",      "100%",    "%",    "%%",
        "_",       "50_50",   "*",       "a*b",   "[",     "]",    "[абв]",      "[!a]",   "^",       "#",    "?",
        "\\",      "|",       ";",       "--",    "/*",    " ",    "  ",         "\t",     "\x01",    "\x1f", "\x7f",
        "😀",       "a",       "А",       "б",     "Б",     "1",    "0",          ".",      ","};
    return list;
}

// One to three pieces, sometimes with a word between them.
inline QString someText(Random& random) {
    QString s;
    for (int n = 1 + below(random, 3); n > 0; --n) {
        s += pick(random, pieces());
        if (chance(random, 30))
            s += QStringLiteral(" слово ");
    }
    return s;
}

// A text column's value: mostly a text, sometimes empty, sometimes missing.
inline jet::Value someValue(Random& random) {
    const int roll = below(random, 100);
    if (roll < 10)
        return jet::Value{};
    if (roll < 14)
        return std::string();
    return someText(random).toStdString();
}

// The match rule: the field holds a value that contains `text`, letter case aside, ё as е and
// every other character as itself; a missing value never matches.
inline bool matches(const jet::Value& value, const QString& text) {
    const auto* s = std::get_if<std::string>(&value);
    return s && model::yoAsYe(QString::fromStdString(*s)).contains(model::yoAsYe(text), Qt::CaseInsensitive);
}

struct WalkCatalogue {
    fixture::Catalogue tables;
    QByteArray bytes;  // as written by our writer

    const jet::TableData& table(const char* name) const { return const_cast<fixture::Catalogue&>(tables).table(name); }
    static int columnOf(const jet::TableData& t, const QString& name) {
        for (size_t c = 0; c < t.columns.size(); ++c)
            if (QString::fromStdString(t.columns[c].name) == name)
                return int(c);
        qFatal("no column %s", qPrintable(name));
    }
    // Codes of the rows of `table` whose `field` matches `text`, in file order; when none does,
    // those that the same keys typed on the other layout match.
    QList<qint64> matching(const char* tableName, const QString& field, const QString& text) const {
        QList<qint64> codes = matchingAsTyped(tableName, field, text);
        if (const QString other = model::retyped(text); codes.isEmpty() && !other.isNull())
            codes = matchingAsTyped(tableName, field, other);
        return codes;
    }
    QList<qint64> matchingAsTyped(const char* tableName, const QString& field, const QString& text) const {
        const jet::TableData& t = table(tableName);
        const int column = columnOf(t, field);
        QList<qint64> codes;
        for (const jet::Row& row : t.rows)
            if (matches(row[size_t(column)], text))
                codes.append(std::get<std::int64_t>(row[0]));
        return codes;
    }
    // Codes of the services of organisation `org`, in file order.
    QList<qint64> servicesOf(qint64 org) const {
        QList<qint64> codes;
        for (const jet::Row& row : table(schema::servicePrice::table).rows)
            if (std::get<std::int64_t>(row[1]) == org)
                codes.append(std::get<std::int64_t>(row[0]));
        return codes;
    }
};

inline QByteArray writtenBytes(const fixture::Catalogue& c, const std::string& password) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.mdb"));
    c.write(file, password);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read back %s", qPrintable(file));
    return f.readAll();
}

inline WalkCatalogue randomCatalogue(Random& random, const std::string& password) {
    using namespace fixture;
    WalkCatalogue w;
    Catalogue& c = w.tables;
    const int organisations = 1 + below(random, 12);
    std::int64_t service = 1;
    for (int o = 1; o <= organisations; ++o) {
        c.org(o, someValue(random), someValue(random));
        for (int s = below(random, 4); s > 0; --s)
            c.service(service++, o, "Услуга", money(below(random, 100000) / 100.0));
    }
    for (int a = 1 + below(random, 10); a > 0; --a)
        c.add(schema::ob::table,
              {whole(a), someValue(random), someValue(random), text("Иван"), text("Ленина, 1"), text("41-00-01"),
               date(2011, 1 + below(random, 12), 1 + below(random, 28)), someValue(random)});
    for (int b = 1 + below(random, 8); b > 0; --b)
        c.add(schema::crossing::table,
              {whole(b), someValue(random), text("Мира, 2"), text("41-00-02"), none(), someValue(random)});
    c.add(schema::friends::table, {whole(1), text("Друг"), text("Другу"), none(), none(), none()});
    for (int r = 1 + below(random, 3); r > 0; --r)
        c.add(schema::routes::table,
              {whole(r), someValue(random), text("6:00 7:00"), text("6:30 7:30"), text("ежедневно")});
    w.bytes = writtenBytes(c, password);
    return w;
}

}  // namespace walk

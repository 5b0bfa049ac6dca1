#include "ContactCard.h"

namespace data {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class Card {
public:
    Card() { text_ = QStringLiteral("BEGIN:VCARD") + kCrLf + QStringLiteral("VERSION:3.0") + kCrLf; }

    // A line written as it is: the caller has escaped what needs it.
    void raw(const char* type, const QString& value) {
        text_ += QLatin1String(type) + QLatin1Char(':') + value + kCrLf;
    }
    // A text type, only when it holds a value.
    void text(const char* type, const QString& value) {
        if (!value.trimmed().isEmpty())
            raw(type, vCardText(value));
    }
    // A structured type whose components are escaped one by one; only when one holds a value.
    void structured(const char* type, const QStringList& components) {
        QStringList escaped;
        bool any = false;
        for (const QString& c : components) {
            escaped.append(vCardText(c));
            any = any || !c.trimmed().isEmpty();
        }
        if (any)
            raw(type, escaped.join(QLatin1Char(';')));
    }
    // N and FN are the two types every vCard 3.0 holds.
    void names(const QString& formatted, const QString& family = {}) {
        raw("N", vCardText(family) + QStringLiteral(";;;;"));
        raw("FN", vCardText(formatted));
    }
    QString end() { return text_ + QStringLiteral("END:VCARD") + kCrLf; }

private:
    QString text_;
};

// Whether a value a visitor wrote in a field for mail or site is a mail address.
bool isMail(const QString& value) { return value.contains(QLatin1Char('@')) && !value.contains(QLatin1String("://")); }

}  // namespace

QString vCardText(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF, LF and CR alone are each one line break.
            if (c == QLatin1Char('\r') && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString vCard(const OrganisationContact& o) {
    Card card;
    // A company's card: its name in FN and ORG, the person's name parts left empty.
    card.names(o.name);
    card.text("ORG", o.name);
    card.text("NOTE", o.activity);
    card.text("TEL", o.phone);
    const QString street = QStringList{o.street.trimmed(), o.house.trimmed()}.join(QLatin1Char(' ')).trimmed();
    // Post office box; extended address; street address; locality; region; postal code; country.
    card.structured("ADR", {QString(), o.centre, street, QString(), QString(), QString(), QString()});
    card.text("URL", o.website);
    card.text("EMAIL;TYPE=INTERNET", o.email);
    return card.end();
}

QString vCard(const AdContact& ad) {
    Card card;
    // The contact person is whom the phone lists; without one, the ad's subject names the card.
    const bool person = !ad.contactPerson.trimmed().isEmpty();
    card.names(person ? ad.contactPerson : ad.subject, person ? ad.contactPerson : QString());
    card.text("NOTE", ad.subject);
    card.text("TEL", ad.phone);
    card.structured("ADR", {QString(), QString(), ad.address, QString(), QString(), QString(), QString()});
    return card.end();
}

QString vCard(const CrossingContact& offer) {
    Card card;
    card.names(offer.name);
    card.text("TEL", offer.phone);
    if (isMail(offer.mailOrSite))
        card.text("EMAIL;TYPE=INTERNET", offer.mailOrSite);
    else
        card.text("URL", offer.mailOrSite);
    return card.end();
}

QString routeText(const QString& routeName, const QStringList& stopLines) {
    QStringList lines;
    if (!routeName.trimmed().isEmpty())
        lines.append(routeName);
    for (const QString& line : stopLines)
        if (!line.trimmed().isEmpty())
            lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace data

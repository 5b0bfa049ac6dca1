#pragma once
// What a visitor takes away on a phone from a details panel: a vCard 3.0 (RFC 2426) of an
// organisation, an ad or a crossing offer, or a route's departures as plain text. Only
// fields that hold a value are written; a phone goes as it is written, since the phone's
// own parser reads local numbers.

#include <QString>
#include <QStringList>

namespace data {

struct OrganisationContact {
    QString name;
    QString activity;
    QString phone;
    QString street;
    QString house;
    QString centre;  // the centre, base or market it stands in
    QString website;
    QString email;
};

struct AdContact {
    QString subject;
    QString contactPerson;
    QString phone;
    QString address;
};

struct CrossingContact {
    QString name;
    QString phone;
    QString mailOrSite;  // the crossing board's one field for either
};

// A value escaped as a vCard 3.0 text: backslash, comma and semicolon behind a backslash,
// each line break as \n.
QString vCardText(const QString& value);

QString vCard(const OrganisationContact& organisation);
QString vCard(const AdContact& ad);
QString vCard(const CrossingContact& offer);

// The route's name, then each stop's line ("А/ст Падун: Ближайший: …").
QString routeText(const QString& routeName, const QStringList& stopLines);

}  // namespace data

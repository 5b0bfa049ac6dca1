#pragma once
// A details panel: orange caption labels over texts that follow one field each of
// the current row of a data source.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

namespace db {
class DataSource;
class DbText;
}  // namespace db

namespace screens {

struct DetailLook {
    QString captionName;
    QString caption;
    QPoint captionAt;
    QString textName;
    const char* field;  // the column's name
    QRect text;
    bool wraps = false;  // otherwise one line
};

// Captions in Tahoma 11 px orange, texts in Tahoma 13 px in the window-text colour, on `panel`.
QVector<db::DbText*> makeDetails(QWidget* panel, const QVector<DetailLook>& details);
void bindDetails(const QVector<db::DbText*>& texts, db::DataSource* source);

}  // namespace screens

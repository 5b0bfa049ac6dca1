#pragma once
// The captioned panels: fixed captions over texts that follow one field each of the
// current row of a data source (the organisation's details, the bus timetable, the
// table browsers' details).

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include "Colours.h"

class QLabel;
class QWidget;

namespace db {
class DataSource;
class DbText;
}  // namespace db

namespace screens {

// A fixed caption, as wide as its text, in the panel's face at `fontPx`.
struct CaptionLook {
    QString name;
    QString text;
    QPoint at;
    int fontPx = 11;
    QColor colour = captionOrange();  // invalid: the panel's text colour
};

// A text that shows one field of the current row.
struct DataTextLook {
    QString name;
    const char* field;  // the column's name
    QRect bounds;
    int fontPx = 13;     // 0: the panel's own font as it is
    bool wraps = false;  // otherwise one line
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QString description = {};  // read out with the value by a screen reader
};

struct CaptionedPanelLook {
    QVector<CaptionLook> captions;
    QVector<DataTextLook> texts;
};

QLabel* makeCaption(QWidget* panel, const CaptionLook& look);
db::DbText* makeDataText(QWidget* panel, const DataTextLook& look);
// The captions, then the texts, on `panel`; returns the texts in the look's order.
QVector<db::DbText*> makeCaptionedPanel(QWidget* panel, const CaptionedPanelLook& look);

// A caption over each text, the table browsers' way: captions in 11 px orange, texts in
// 13 px on one line unless `wraps`, each text described by its caption.
struct DetailLook {
    QString captionName;
    QString caption;
    QPoint captionAt;
    QString textName;
    const char* field;  // the column's name
    QRect text;
    bool wraps = false;  // otherwise one line
};
QVector<db::DbText*> makeDetails(QWidget* panel, const QVector<DetailLook>& details);

void bindDetails(const QVector<db::DbText*>& texts, db::DataSource* source);

// Writes the captions (and the texts' descriptions) again in the visitor's language; the looks'
// texts are the Russian sources, marked in `context`.
void retranslateCaptions(QWidget* panel, const QVector<CaptionLook>& captions, const char* context);
void retranslateDetails(QWidget* panel, const QVector<DetailLook>& details, const char* context);

}  // namespace screens

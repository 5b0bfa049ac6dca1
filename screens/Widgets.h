#pragma once
// Builders for the plain widgets the catalogue screens place by hand: fonts, texts
// and data-bound texts at their design places.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace db {
class DataSource;
class DbText;
}  // namespace db

namespace screens {

QFont tahoma(int pixelSize, bool bold = false);

// A fixed text at `at`, as wide as it needs (auto size), optionally in a colour.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at, int pixelSize,
                  QColor colour = {});
// A text that follows one field of the source's current row.
db::DbText* makeDbText(QWidget* parent, const QString& name, QRect bounds, const QFont& font, bool wraps = false,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

}  // namespace screens

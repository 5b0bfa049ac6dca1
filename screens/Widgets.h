#pragma once
// Builders for the plain widgets the catalogue screens place by hand: fonts, texts,
// search boxes and data-bound texts at their design places.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <QLineEdit>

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
// A search box whose grey hint shows only while it is empty and has no focus;
// the hint is also its accessible name.
class SearchBox : public QLineEdit {
    Q_OBJECT
public:
    SearchBox(const QString& hint, QWidget* parent);
    QString hint() const { return hint_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString hint_;
};

SearchBox* makeSearchBox(QWidget* parent, const QString& name, const QString& hint, QRect bounds);
// A text that follows one field of the source's current row.
db::DbText* makeDbText(QWidget* parent, const QString& name, QRect bounds, const QFont& font, bool wraps = false,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

}  // namespace screens

#include "Widgets.h"

#include <QLabel>
#include <QLineEdit>

#include "db/Controls.h"

namespace screens {

QFont tahoma(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at, int pixelSize,
                  QColor colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(tahoma(pixelSize));
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    label->move(at);
    label->adjustSize();
    return label;
}

SearchBox::SearchBox(const QString& hint, QWidget* parent) : QLineEdit(parent), hint_(hint) {
    setPlaceholderText(hint_);
    setAccessibleName(hint_);
}

void SearchBox::focusInEvent(QFocusEvent* event) {
    setPlaceholderText({});
    QLineEdit::focusInEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
    setPlaceholderText(hint_);
    QLineEdit::focusOutEvent(event);
}

SearchBox* makeSearchBox(QWidget* parent, const QString& name, const QString& hint, QRect bounds) {
    auto* box = new SearchBox(hint, parent);
    box->setObjectName(name);
    box->setFont(tahoma(13));
    box->setGeometry(bounds);
    return box;
}

db::DbText* makeDbText(QWidget* parent, const QString& name, QRect bounds, const QFont& font, bool wraps,
                       Qt::Alignment alignment) {
    auto* text = new db::DbText(parent);
    text->setObjectName(name);
    text->setFont(font);
    text->setWordWrap(wraps);
    text->setAlignment(alignment);
    text->setGeometry(bounds);
    return text;
}

}  // namespace screens

#include "Widgets.h"

#include <QLabel>

#include "platform/db/Controls.h"

namespace screens {

QFont tahoma(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at, int pixelSize, QColor colour) {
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

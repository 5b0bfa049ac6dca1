#include "Details.h"

#include <QLabel>

#include "platform/db/Controls.h"

namespace screens {

namespace {

// The board's own face (Tahoma) at another size.
void setPixelSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace

QVector<db::DbText*> makeDetails(QWidget* panel, const QVector<DetailLook>& details) {
    QVector<db::DbText*> texts;
    for (const DetailLook& d : details) {
        auto* caption = new QLabel(d.caption, panel);
        caption->setObjectName(d.captionName);
        setPixelSize(caption, 11);
        QPalette orange = caption->palette();
        orange.setColor(QPalette::WindowText, QColor(255, 128, 0));
        caption->setPalette(orange);
        caption->move(d.captionAt);
        caption->adjustSize();

        auto* text = new db::DbText(panel);
        text->setObjectName(d.textName);
        setPixelSize(text, 13);
        text->setGeometry(d.text);
        text->setDataField(QString::fromUtf8(d.field));
        text->setWordWrap(d.wraps);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A screen reader announces the value with its caption.
        text->setAccessibleDescription(d.caption);
        texts.append(text);
    }
    return texts;
}

void bindDetails(const QVector<db::DbText*>& texts, db::DataSource* source) {
    for (db::DbText* text : texts)
        text->setDataSource(source);
}

}  // namespace screens

#include "Details.h"

#include <QLabel>

#include "Translate.h"
#include "platform/db/Controls.h"
#include "platform/text/WholeLines.h"

namespace screens {

namespace {

// The board's own face, as the panel has it, at another size.
void setPixelSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace

QLabel* makeCaption(QWidget* panel, const CaptionLook& look) {
    auto* caption = new QLabel(look.text, panel);
    caption->setObjectName(look.name);
    caption->setTextFormat(Qt::PlainText);
    setPixelSize(caption, look.fontPx);
    if (look.colour.isValid()) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, look.colour);
        caption->setPalette(palette);
    }
    // Room for the marks over capitals and the descenders, which the face's metrics leave out.
    const QFontMetrics metrics(caption->font());
    const lines::LineRoom room = lines::lineRoom(caption->font());
    caption->setContentsMargins(0, room.above - metrics.ascent(), 0, room.below - metrics.descent());
    caption->move(look.at);
    caption->adjustSize();
    return caption;
}

db::DbText* makeDataText(QWidget* panel, const DataTextLook& look) {
    auto* text = new db::DbText(panel);
    text->setObjectName(look.name);
    if (look.fontPx)
        setPixelSize(text, look.fontPx);
    text->setGeometry(look.bounds);
    text->setDataField(QString::fromUtf8(look.field));
    text->setWordWrap(look.wraps);
    text->setAlignment(look.alignment);
    if (!look.description.isEmpty())
        text->setAccessibleDescription(look.description);
    return text;
}

QVector<db::DbText*> makeCaptionedPanel(QWidget* panel, const CaptionedPanelLook& look) {
    for (const CaptionLook& caption : look.captions)
        makeCaption(panel, caption);
    QVector<db::DbText*> texts;
    for (const DataTextLook& text : look.texts)
        texts.append(makeDataText(panel, text));
    return texts;
}

QVector<db::DbText*> makeDetails(QWidget* panel, const QVector<DetailLook>& details) {
    QVector<db::DbText*> texts;
    for (const DetailLook& d : details) {
        makeCaption(panel, {.name = d.captionName, .text = d.caption, .at = d.captionAt});
        texts.append(makeDataText(
            panel,
            {.name = d.textName, .field = d.field, .bounds = d.text, .wraps = d.wraps, .description = d.caption}));
    }
    return texts;
}

void retranslateCaptions(QWidget* panel, const QVector<CaptionLook>& captions, const char* context) {
    for (const CaptionLook& look : captions)
        if (auto* caption = panel->findChild<QLabel*>(look.name, Qt::FindDirectChildrenOnly)) {
            caption->setText(translated(context, look.text));
            caption->adjustSize();
        }
}

void retranslateDetails(QWidget* panel, const QVector<DetailLook>& details, const char* context) {
    for (const DetailLook& d : details) {
        const QString caption = translated(context, d.caption);
        if (auto* label = panel->findChild<QLabel*>(d.captionName, Qt::FindDirectChildrenOnly)) {
            label->setText(caption);
            label->adjustSize();
        }
        if (auto* text = panel->findChild<QWidget*>(d.textName, Qt::FindDirectChildrenOnly))
            text->setAccessibleDescription(caption);
    }
}

void bindDetails(const QVector<db::DbText*>& texts, db::DataSource* source) {
    for (db::DbText* text : texts)
        text->setDataSource(source);
}

}  // namespace screens

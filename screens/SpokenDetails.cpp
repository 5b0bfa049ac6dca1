#include "SpokenDetails.h"

#include <QCoreApplication>
#include <QPushButton>

#include "Screen.h"
#include "Translate.h"
#include "platform/db/Controls.h"
#include "platform/text/Font.h"

namespace screens {

QString spokenLines(const QVector<SpokenLine>& lines) {
    QStringList sentences;
    for (const SpokenLine& line : lines) {
        const QString text = line.text.simplified();
        if (text.isEmpty())
            continue;
        QString sentence = line.caption.isEmpty() ? text : line.caption + u' ' + text;
        // A sentence ends once, so the voice pauses between the lines and never reads a mark.
        if (!sentence.endsWith(u'.') && !sentence.endsWith(u'!') && !sentence.endsWith(u'?'))
            sentence += u'.';
        sentences << sentence;
    }
    return sentences.join(u' ');
}

QString spokenTexts(const QVector<db::DbText*>& texts) {
    QVector<SpokenLine> lines;
    for (const db::DbText* text : texts)
        lines.append({text->accessibleDescription(), text->text()});
    return spokenLines(lines);
}

QPushButton* makeSpeakButton(QWidget* panel, QPoint bottomLeft, Screen* screen) {
    auto* button = new TranslatedButton("screens::Speech", QT_TRANSLATE_NOOP("screens::Speech", "Озвучить"), panel);
    button->setObjectName(QStringLiteral("SpeakButton"));
    button->setFont(typeface::board(13));
    button->setCursor(Qt::PointingHandCursor);
    // A tap repeats the panel; the focus stays where the visitor left it, in the list.
    button->setFocusPolicy(Qt::NoFocus);
    button->adjustSize();
    button->resize(std::max(button->width(), 120), std::max(button->height(), 32));
    placeSpeakButton(button, bottomLeft);
    QObject::connect(button, &QPushButton::clicked, screen, &Screen::speechRequested);
    button->show();
    return button;
}

void placeSpeakButton(QPushButton* button, QPoint bottomLeft) {
    button->move(bottomLeft.x(), bottomLeft.y() - button->height());
}

}  // namespace screens

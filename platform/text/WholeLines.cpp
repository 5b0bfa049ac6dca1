#include "WholeLines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace lines {

LineRoom lineRoom(const QFont& font) {
    const QFontMetrics metrics(font);
    // Marked capitals and the letters that reach lowest: the catalogue's text is Russian.
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("ЁЙДЦЩуф"));
    LineRoom room;
    room.above = std::max(metrics.ascent(), -ink.top());
    room.below = std::max(metrics.descent(), ink.bottom() + 1);
    // The font's own pitch between lines: set wider, long texts would lose lines in their boxes.
    room.lineSpacing = std::max(1, metrics.lineSpacing());
    return room;
}

// Draws `text` in `box` in lines of `room`, each line whole, as many as the box holds
// (at least one); breaks at the text's own line ends, and at words when `wrap`.
void drawWholeLines(QPainter& painter, const QRect& box, QString text, const QFont& font, Qt::Alignment alignment,
                    bool wrap) {
    const LineRoom room = lineRoom(font);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const int fit = std::max(1, (box.height() - room.above - room.below) / room.lineSpacing + 1);
    QTextLayout layout(text, font);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, lines * room.lineSpacing + room.above - line.ascent()));
        if (++lines == fit)
            break;
    }
    layout.endLayout();
    const int block = (lines - 1) * room.lineSpacing + room.above + room.below;
    int top = 0;
    if (alignment & Qt::AlignBottom)
        top = box.height() - block;
    else if (alignment & Qt::AlignVCenter)  // a box too low loses as little at the top as at the bottom
        top = int(std::floor((box.height() - block) / 2.0));
    layout.draw(&painter, QPointF(box.left(), box.top() + top));
}

}  // namespace lines

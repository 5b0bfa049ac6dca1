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

namespace {

const QChar ellipsis(0x2026);

// The longest start of `part` that ends at a word and fits `width` with "…" after it; cut
// between letters only when not even its first word fits.
QString cutAtWord(const QString& part, const QFontMetrics& metrics, int width) {
    QString best;
    for (int i = 1; i <= part.size(); ++i) {
        if ((i < part.size() && !part[i].isSpace()) || part[i - 1].isSpace())
            continue;
        QString start = part.left(i);
        while (!start.isEmpty() && start.back().isPunct())
            start.chop(1);
        if (start.isEmpty() || metrics.horizontalAdvance(start + ellipsis) > width)
            break;
        best = start;
    }
    if (!best.isEmpty())
        return best + ellipsis;
    return metrics.elidedText(part + ellipsis, Qt::ElideRight, width);
}

struct Laid {
    int lines = 0;
    int lastStart = 0;  // where the last line drawn starts in the text
    bool cut = false;   // text is left over, or the last line is wider than the box
};

Laid lay(QTextLayout& layout, const QRect& box, const LineRoom& room, int fit, bool wrap) {
    Laid laid;
    const int length = int(layout.text().size());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, laid.lines * room.lineSpacing + room.above - line.ascent()));
        laid.lastStart = line.textStart();
        ++laid.lines;
        if (!wrap && line.naturalTextWidth() > box.width() + 0.5)
            laid.cut = true;
        if (laid.lines == fit) {
            laid.cut = laid.cut || line.textStart() + line.textLength() < length;
            break;
        }
    }
    layout.endLayout();
    return laid;
}

}  // namespace

namespace {

// The text laid out in the box's whole lines, its last one cut after a word when it does not fit;
// the number of lines and the height of their block.
struct Block {
    int lines = 0;
    int height = 0;
};

Block layOut(QTextLayout& layout, const QRect& box, QString text, const QFont& font, Qt::Alignment alignment, bool wrap,
             Leading leading) {
    LineRoom room = lineRoom(font);
    if (leading == Leading::Ink)
        room.lineSpacing = std::max(room.lineSpacing, room.above + room.below + 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const int fit = std::max(1, (box.height() - room.above - room.below) / room.lineSpacing + 1);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setText(text);
    layout.setFont(font);
    layout.setTextOption(option);
    Laid laid = lay(layout, box, room, fit, wrap);
    if (laid.cut) {
        // The lines before the last break as they did: only the last one changes.
        QString last = text.mid(laid.lastStart);
        last = last.left(last.indexOf(QChar::LineSeparator) < 0 ? last.size() : last.indexOf(QChar::LineSeparator));
        layout.setText(text.left(laid.lastStart) + cutAtWord(last.trimmed(), QFontMetrics(font), box.width()));
        laid = lay(layout, box, room, fit, wrap);
    }
    return {laid.lines, (laid.lines - 1) * room.lineSpacing + room.above + room.below};
}

}  // namespace

void drawWholeLines(QPainter& painter, const QRect& box, QString text, const QFont& font, Qt::Alignment alignment,
                    bool wrap, Leading leading) {
    QTextLayout layout;
    const Block block = layOut(layout, box, text, font, alignment, wrap, leading);
    int top = 0;
    if (alignment & Qt::AlignBottom)
        top = box.height() - block.height;
    else if (alignment & Qt::AlignVCenter)  // a box too low loses as little at the top as at the bottom
        top = int(std::floor((box.height() - block.height) / 2.0));
    layout.draw(&painter, QPointF(box.left(), box.top() + top));
}

QStringList wholeLines(const QRect& box, QString text, const QFont& font, Qt::Alignment alignment, bool wrap,
                       Leading leading) {
    QTextLayout layout;
    const Block block = layOut(layout, box, text, font, alignment, wrap, leading);
    QStringList shown;
    for (int i = 0; i < block.lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        shown.append(layout.text().mid(line.textStart(), line.textLength()).trimmed());
    }
    return shown;
}

}  // namespace lines

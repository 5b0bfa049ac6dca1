#pragma once
// Text drawn in whole lines: the data texts and the scene's texts place their lines by the
// ink of their glyphs, so no mark over a capital and no descender is cut.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace lines {

// What a line of a font needs above and below its baseline to hold every glyph whole.
// Fonts may put the marks over capitals above their ascent (Wine's Tahoma does, by two
// pixels at 13 px): ink, not the stated metrics, decides.
struct LineRoom {
    int above = 0;
    int below = 0;
    int lineSpacing = 0;  // from one baseline to the next, the font's own
};
LineRoom lineRoom(const QFont& font);

// From one baseline to the next: the font's own pitch, or room for every mark and descender,
// so that wrapped lines of a text set large never touch.
enum class Leading { Font, Ink };

// Draws `text` in `box` in lines of `room`, each line whole, as many as the box holds
// (at least one); breaks at the text's own line ends, and at words when `wrap`. A text that
// does not fit ends its last line in "…" after its last whole word.
void drawWholeLines(QPainter& painter, const QRect& box, QString text, const QFont& font, Qt::Alignment alignment,
                    bool wrap, Leading leading = Leading::Font);
// The lines drawWholeLines draws, as text.
QStringList wholeLines(const QRect& box, QString text, const QFont& font, Qt::Alignment alignment, bool wrap,
                       Leading leading = Leading::Font);

}  // namespace lines

#pragma once
// The large card of the low-vision mode: one row's details over the whole screen in
// type twice the panels' size or more, "Закрыть" at the bottom. Every line is shown
// whole: a card longer than the screen moves by whole lines, under a finger's drag, the
// wheel or the arrow keys.

#include <QFont>
#include <QVector>
#include <QWidget>

namespace scene {
class Button;
}

namespace screens {

struct CardEntry {
    QString caption;  // empty: the value alone, as a name or an activity
    QString value;
};

class LargeCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptionPx = 26;
    static constexpr int kValuePx = 30;
    static constexpr int kTitlePx = 34;  // the first value without a caption: a name, twice the panels' 16 px and more

    // Covers `over` whole and shows itself; entries without a value are left out. It deletes
    // itself once closed, and closes when `over` is hidden.
    LargeCard(const QVector<CardEntry>& entries, QWidget* over);

    // One line as laid out: its text, its box in the card, caption or value.
    struct Line {
        QString text;
        QRect box;
        bool caption = false;
        int fontPx = 0;
    };
    // The lines shown now, each whole inside textArea().
    QVector<Line> shownLines() const;
    // Every line of the card, shown or not.
    int lineCount() const { return int(lines_.size()); }
    int firstShownLine() const { return first_; }
    // Moves by `lines` (down when positive), as far as there is more to show.
    void scrollLines(int lines);
    QRect textArea() const;
    scene::Button* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Laid {
        QString text;
        bool caption;
        int fontPx;
        int gapBefore;  // between entries
    };
    void layOut();
    static QFont fontOf(const Laid& line);
    static int lineHeight(const Laid& line);
    // The last first line at which the card's end is in sight.
    int lastFirstLine() const;

    QVector<CardEntry> entries_;
    QVector<Laid> lines_;
    int first_ = 0;
    int dragFrom_ = 0;
    int dragFirst_ = 0;
    scene::Button* close_ = nullptr;
};

}  // namespace screens

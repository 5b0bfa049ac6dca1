#include "LargeCard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/scene/HighContrast.h"
#include "platform/scene/Shapes.h"
#include "platform/text/Font.h"
#include "platform/text/WholeLines.h"

namespace screens {

namespace {

constexpr int kMargin = 32;
constexpr int kEntryGap = 14;
constexpr int kCaptionGap = 2;
constexpr QSize kCloseSize{240, 64};
constexpr int kClosePx = 28;
constexpr int kBar = 10;  // the scroll mark at the right, when the card is longer than the screen

}  // namespace

LargeCard::LargeCard(const QVector<CardEntry>& entries, QWidget* over) : QWidget(over) {
    setObjectName(QStringLiteral("LargeCard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    for (const CardEntry& e : entries)
        if (!e.value.trimmed().isEmpty())
            entries_.append(e);
    QStringList said;
    for (const CardEntry& e : entries_)
        said << (e.caption.isEmpty() ? e.value : e.caption + QLatin1Char(' ') + e.value);
    // Painted, so said again for a screen reader.
    setAccessibleName(entries_.isEmpty() ? QString() : entries_.first().value);
    setAccessibleDescription(said.join(QLatin1Char('\n')));

    close_ = new scene::Button(this);
    close_->setObjectName(QStringLiteral("CardCloseButton"));
    close_->setText(tr("Закрыть"));
    close_->setFontPixelSize(kClosePx);
    close_->setTextAlignment(Qt::AlignHCenter);
    close_->resize(kCloseSize);
    connect(close_, &scene::Item::clicked, this, &QWidget::close);

    over->installEventFilter(this);
    setGeometry(over->rect());
    layOut();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

QFont LargeCard::fontOf(const Laid& line) {
    return typeface::board(line.fontPx, line.caption || line.fontPx == kTitlePx);
}

int LargeCard::lineHeight(const Laid& line) {
    const lines::LineRoom room = lines::lineRoom(fontOf(line));
    return std::max(room.lineSpacing, room.above + room.below);
}

QRect LargeCard::textArea() const {
    const int bottom = height() - kMargin / 2 - kCloseSize.height() - kMargin / 2;
    return QRect(kMargin, kMargin, width() - 2 * kMargin - 2 * kBar, std::max(0, bottom - kMargin));
}

void LargeCard::layOut() {
    lines_.clear();
    const int width = textArea().width();
    bool firstEntry = true;
    for (const CardEntry& e : entries_) {
        int gap = firstEntry ? 0 : kEntryGap;
        firstEntry = false;
        const auto add = [&](const QString& text, bool caption, int px) {
            QString t = text;
            t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            for (const QString& paragraph : t.split(QLatin1Char('\n'))) {
                QTextLayout layout(paragraph, fontOf({{}, caption, px, 0}));
                QTextOption option;
                // A word longer than the card breaks rather than leaves it.
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    lines_.append({paragraph.mid(line.textStart(), line.textLength()).trimmed(), caption, px, gap});
                    gap = 0;
                }
                layout.endLayout();
            }
        };
        const bool title = lines_.isEmpty() && e.caption.isEmpty();
        if (!e.caption.isEmpty()) {
            add(e.caption, true, kCaptionPx);
            gap = kCaptionGap;
        }
        add(e.value, false, title ? kTitlePx : kValuePx);
    }
    first_ = std::clamp(first_, 0, lastFirstLine());
    close_->move((this->width() - close_->width()) / 2, height() - kMargin / 2 - close_->height());
    update();
}

int LargeCard::lastFirstLine() const {
    const int area = textArea().height();
    int used = 0;
    for (int i = int(lines_.size()) - 1; i >= 0; --i) {
        used += lineHeight(lines_[i]) + (i == int(lines_.size()) - 1 ? 0 : lines_[i + 1].gapBefore);
        if (used > area)
            return std::min(int(lines_.size()) - 1, i + 1);
    }
    return 0;
}

QVector<LargeCard::Line> LargeCard::shownLines() const {
    QVector<Line> shown;
    const QRect area = textArea();
    int y = area.top();
    for (int i = first_; i < int(lines_.size()); ++i) {
        if (i > first_)
            y += lines_[i].gapBefore;
        const int h = lineHeight(lines_[i]);
        if (y + h > area.bottom() + 1)
            break;
        shown.append({lines_[i].text, QRect(area.left(), y, area.width(), h), lines_[i].caption, lines_[i].fontPx});
        y += h;
    }
    // A caption stands with its value: one whose value is out of sight waits for it.
    const int next = first_ + int(shown.size());
    if (shown.size() > 1 && shown.last().caption && next < int(lines_.size()) && !lines_[next].caption)
        shown.removeLast();
    return shown;
}

void LargeCard::scrollLines(int lines) {
    const int to = std::clamp(first_ + lines, 0, lastFirstLine());
    if (to == first_)
        return;
    first_ = to;
    update();
}

void LargeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (const Line& line : shownLines()) {
        const QFont font = fontOf({line.text, line.caption, line.fontPx, 0});
        p.setFont(font);
        p.setPen(palette().color(line.caption ? QPalette::Link : QPalette::WindowText));
        p.drawText(QPointF(line.box.left(), line.box.top() + lines::lineRoom(font).above), line.text);
    }
    const int last = lastFirstLine();
    if (last > 0) {
        // Where the shown lines stand in the whole card.
        const QRect area = textArea();
        const QRect track(width() - kMargin / 2 - kBar, area.top(), kBar, area.height());
        const int shown = int(shownLines().size());
        const int total = int(lines_.size());
        const int h = std::max(kBar * 2, track.height() * shown / std::max(1, total));
        const int top = track.top() + (track.height() - h) * first_ / last;
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(track.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(track.left(), top, kBar, h), palette().color(QPalette::WindowText));
    }
}

void LargeCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void LargeCard::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = int(event->position().y());
    dragFirst_ = first_;
    event->accept();
}

void LargeCard::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A finger dragged up shows what follows, a line at a time.
    const int pitch = lineHeight({{}, false, kValuePx, 0});
    const int lines = (dragFrom_ - int(event->position().y())) / pitch;
    scrollLines(dragFirst_ + lines - first_);
}

void LargeCard::wheelEvent(QWheelEvent* event) {
    scrollLines(event->angleDelta().y() > 0 ? -1 : 1);
    event->accept();
}

void LargeCard::keyPressEvent(QKeyEvent* event) {
    const int page = std::max(1, int(shownLines().size()) - 1);
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Down:
            scrollLines(1);
            return;
        case Qt::Key_Up:
            scrollLines(-1);
            return;
        case Qt::Key_PageDown:
            scrollLines(page);
            return;
        case Qt::Key_PageUp:
            scrollLines(-page);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool LargeCard::eventFilter(QObject* watched, QEvent* event) {
    // Follows the screen's size and goes when the screen is left.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::Hide)
            close();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace screens

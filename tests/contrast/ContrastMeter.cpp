#include "ContrastMeter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "screens/LargeCard.h"

namespace contrast {

double luminance(QColor colour) {
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double ratio(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

struct Unit {
    QString name;
    QString text;
    QRect box;  // in the window
};

// The text colours a control may draw with.
constexpr QPalette::ColorRole textRoles[] = {
    QPalette::WindowText,     QPalette::Text, QPalette::ButtonText,  QPalette::BrightText,
    QPalette::ToolTipText,    QPalette::Link, QPalette::LinkVisited, QPalette::PlaceholderText,
    QPalette::HighlightedText};

// The nearest name a reader of the table knows it by.
QString nameOf(const QWidget* w) {
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        // A tile's captions lie over its picture, which takes the clicks and the name.
        if (at != w && qobject_cast<const scene::Image*>(at))
            return QStringLiteral("tile captions");
        if (!at->objectName().isEmpty())
            return at->objectName();
    }
    return QStringLiteral("?");
}

QRect inWindow(const QWidget* w, QRect r, const QWidget* window) {
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

void addViewUnits(QAbstractItemView* view, const QWidget* window, QVector<Unit>& units) {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect visible = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QRect cell = view->visualRect(index).intersected(visible);
            const QString text = index.data().toString();
            if (cell.isEmpty() || text.isEmpty())
                continue;
            if (auto* table = qobject_cast<QTableView*>(view); table && table->isColumnHidden(column))
                continue;
            // The current row stands on the highlight: a pair of colours of its own.
            const bool current = view->selectionModel() && view->selectionModel()->isSelected(index);
            units.append(
                {(current ? QStringLiteral("%1 current row") : QStringLiteral("%1 cells")).arg(view->objectName()),
                 text, inWindow(view->viewport(), cell, window)});
        }
    if (auto* grid = qobject_cast<db::DbGrid*>(view); grid && !grid->emptyAreaText().isEmpty())
        units.append({QStringLiteral("%1 notice").arg(grid->objectName()), grid->emptyAreaText(),
                      inWindow(view->viewport(), grid->emptyAreaTextRect(), window)});
}

void addHeaderUnits(QHeaderView* header, const QWidget* window, QVector<Unit>& units) {
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const QString owner = header->parentWidget() ? header->parentWidget()->objectName() : QString();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QRect section =
            QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical), header->height())
                .intersected(header->viewport()->rect());
        const QString text = header->model()->headerData(logical, Qt::Horizontal).toString();
        if (!section.isEmpty() && !text.isEmpty())
            units.append({QStringLiteral("%1 titles").arg(owner), text, inWindow(header->viewport(), section, window)});
    }
}

// The texts `w` draws itself, in the window's pixels.
QVector<Unit> unitsOf(QWidget* w, const QWidget* window) {
    QVector<Unit> units;
    const auto whole = [&](const QString& text) {
        if (!text.isEmpty())
            units.append({nameOf(w), text, inWindow(w, w->rect(), window)});
    };
    if (auto* card = qobject_cast<screens::LargeCard*>(w)) {
        for (const auto& line : card->shownLines())
            units.append({line.caption ? QStringLiteral("LargeCard caption") : QStringLiteral("LargeCard value"),
                          line.text, inWindow(w, line.box, window)});
    } else if (auto* text = qobject_cast<scene::Text*>(w)) {
        whole(text->text());
    } else if (auto* button = qobject_cast<scene::Button*>(w)) {
        if (!button->text().isEmpty())
            units.append({nameOf(w), button->text(), inWindow(w, button->rect(), window)});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        whole(label->text());
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        whole(box->text().isEmpty() ? box->placeholderText() : box->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        whole(button->text());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            units.append({QStringLiteral("%1 tab").arg(nameOf(tabs->parentWidget())), tabs->tabText(i),
                          inWindow(tabs, tabs->tabRect(i), window)});
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
        addHeaderUnits(header, window, units);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        addViewUnits(view, window, units);
    }
    return units;
}

QImage grabbed(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// `w` drawn with every text colour `colour`, then back as it was.
QImage withTextIn(QColor colour, QWidget* w, QWidget* window) {
    const bool own = w->testAttribute(Qt::WA_SetPalette);
    const QPalette was = w->palette();
    QPalette blank = was;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (QPalette::ColorRole role : textRoles)
            blank.setColor(QPalette::ColorGroup(g), role, colour);
    w->setPalette(blank);
    const QImage image = grabbed(window);
    w->setPalette(own ? was : QPalette());
    return image;
}

QRect inPixels(QRect box, qreal scale, const QImage& image) {
    return QRect(QPoint(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale))),
                 QSize(int(std::ceil(box.width() * scale)), int(std::ceil(box.height() * scale))))
        .intersected(image.rect());
}

// Whether a text in `box` could show at all: one drawn in another colour changes a pixel.
// A text under a card or outside its window's view changes none.
bool inSight(QRect box, const QImage& probe, const QImage& blank, qreal scale) {
    const QRect pixels = inPixels(box, scale, blank);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (probe.pixel(x, y) != blank.pixel(x, y))
                return true;
    return false;
}

Measure measureUnit(const Unit& unit, const QImage& shown, const QImage& blank, qreal scale) {
    Measure m{unit.name, unit.text, {}, {}, 1, unit.box, {}};
    const QRect pixels = inPixels(unit.box, scale, shown);
    double best = 0;
    QVector<QRgb> grounds;
    QRect ink;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = blank.pixel(x, y);
            if (a == b)
                continue;
            ink |= QRect(x, y, 1, 1);
            grounds.append(b);
            if (const double r = ratio(QColor(a), QColor(b)); r > best) {
                best = r;
                m.ink = QColor(a);
            }
        }
    if (grounds.isEmpty())
        return m;  // nothing of it shows: 1:1
    m.inkBox = QRect(QPoint(int(ink.left() / scale), int(ink.top() / scale)),
                     QPoint(int(ink.right() / scale), int(ink.bottom() / scale)));
    QHash<QRgb, int> counts;
    for (QRgb g : grounds)
        ++counts[g];
    m.ground = QColor(std::max_element(counts.cbegin(), counts.cend()).key());  // the commonest ground
    QVector<double> against;
    against.reserve(grounds.size());
    for (QRgb g : grounds)
        against.append(ratio(m.ink, QColor(g)));
    std::sort(against.begin(), against.end());
    m.ratio = against[against.size() / 10];
    return m;
}

}  // namespace

QVector<Measure> measure(QWidget* window) {
    const QImage shown = grabbed(window);
    const qreal scale = qreal(shown.width()) / std::max(1, window->width());
    QVector<Measure> measures;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->window() != window)
            continue;
        const QVector<Unit> units = unitsOf(w, window);
        if (units.isEmpty())
            continue;
        const QImage blank = withTextIn(Qt::transparent, w, window);
        const QImage probe = withTextIn(QColor(0xFF, 0x00, 0xFF), w, window);
        for (const Unit& unit : units)
            if (inSight(unit.box, probe, blank, scale))
                measures.append(measureUnit(unit, shown, blank, scale));
    }
    return measures;
}

}  // namespace contrast

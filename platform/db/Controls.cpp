#include "Controls.h"

#include <QHeaderView>
#include <QInputDevice>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "DisplayText.h"
#include "platform/jet/Calendar.h"
#include "platform/text/Font.h"
#include "platform/text/WholeLines.h"

namespace db {

namespace {

bool hasTouchScreen() {
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    return false;
}

// Cells show what DbGrid::shownText gives.
class GridCells : public QStyledItemDelegate {
public:
    explicit GridCells(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = grid_->shownText(index);
    }

private:
    DbGrid* grid_;
};

// List rows tall enough for every glyph, and never wider than the list: a long value is
// elided rather than scrolled to.
class ListRows : public QStyledItemDelegate {
public:
    explicit ListRows(DbLookupListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const lines::LineRoom room = lines::lineRoom(option.font);
        hint.setHeight(std::max({hint.height(), room.above + room.below + 2, list_->leastRowHeight()}));
        hint.setWidth(std::min(hint.width(), list_->viewport()->width()));
        return hint;
    }

private:
    DbLookupListBox* list_;
};

}  // namespace

// ---- DbGrid

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setFont(typeface::board(13));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new GridCells(this));
    // A finger dragged over the cells scrolls them rather than picking a range; a tap still
    // picks the cell, and the mouse keeps its ways. Only where there is a touch screen: the
    // scroller's bookkeeping costs every reset of the grid, that is every keystroke of a filter.
    if (hasTouchScreen())
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);

    QHeaderView* titles = horizontalHeader();
    titles->setFont(typeface::board(11));
    titles->setSectionsMovable(true);
    titles->setSectionsClickable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (model_)
            emit titleClicked(model_->fieldName(logical));
    });

    // The row indicator: a narrow column of fixed-height rows, a marker at the current one.
    QHeaderView* indicator = verticalHeader();
    const QFontMetrics cells(font());
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(cells.height() + 2);
    indicator->setDefaultSectionSize(cells.height() + 4);
    indicator->setFixedWidth(QFontMetrics(indicator->font()).horizontalAdvance(DataSetModel::currentRowMarker()) + 10);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    indicator->setSectionsClickable(false);
}

void DbGrid::setTitleFont(const QFont& font) {
    horizontalHeader()->setFont(font);
    buildColumns();
}

DataSource* DbGrid::dataSource() const { return source_; }

void DbGrid::setDataSource(DataSource* source) {
    DataSetModel* old = model_;
    source_ = source;
    model_ = source ? new DataSetModel(source, this) : nullptr;
    setModel(model_);
    delete old;
    if (model_) {
        connect(source, &DataSource::currentRowChanged, this, &DbGrid::followDataSet);
        connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::afterReset);
    }
    builtFor_.clear();
    buildColumns();
    if (model_ && model_->dataSet())
        followDataSet(model_->dataSet()->currentRow());
}

int DbGrid::defaultColumnWidth(int column) const {
    if (!model_ || !model_->dataSet())
        return 0;
    const int field = model_->fieldOfColumn(column);
    if (field < 0)
        return 0;
    // As wide as its display width in digits of the cells' font, and never narrower than its title.
    const int chars = model_->dataSet()->fields()[field].displayWidth;
    const int cells = chars * QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')) + 4;
    const int title = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(model_->fieldName(column)) + 8;
    int wide = std::max(cells, title);
    // A date-time column holds a date with its time of day, whatever its display width says.
    if (model_->dataSet()->fields()[field].type == jet::ColumnType::DateTime)
        wide = std::max(wide, QFontMetrics(font()).horizontalAdvance(widestDateTime()) + cellMargins);
    return wide;
}

QString DbGrid::widestDateTime() {
    // Digits are of one width in the board's face: the latest date and time of day stand for all.
    return displayText(jet::Value(jet::fromCivil({2088, 12, 28, 20, 58, 58})), QLocale());
}

QString DbGrid::shownText(const QModelIndex& index) const {
    DataSet* set = model_ ? model_->dataSet() : nullptr;
    const int field = set && index.isValid() ? model_->fieldOfColumn(index.column()) : -1;
    if (field >= 0 && set->fields()[field].type == jet::ColumnType::DateTime) {
        // The time of day goes where the visitor narrowed the column, the year never.
        const QString whole = index.data().toString();
        if (QFontMetrics(font()).horizontalAdvance(whole) + cellMargins <= columnWidth(index.column()))
            return whole;
        return cellText(set->value(index.row(), field), QLocale());
    }
    return index.data().toString();
}

void DbGrid::buildColumns() {
    QHeaderView* titles = horizontalHeader();
    QStringList fields;
    const int count = model_ ? model_->columnCount() : 0;
    for (int c = 0; c < count; ++c)
        fields.append(model_->fieldName(c));
    // Back to field-list order, each column at its own width.
    for (int c = 0; c < count; ++c)
        if (titles->visualIndex(c) != c)
            titles->moveSection(titles->visualIndex(c), c);
    for (int c = 0; c < count; ++c)
        titles->resizeSection(c, defaultColumnWidth(c));
    builtFor_ = fields;
}

void DbGrid::afterReset() {
    // A new filter or ordering keeps the columns as the visitor left them; new fields rebuild them.
    QStringList fields;
    for (int c = 0; c < model_->columnCount(); ++c)
        fields.append(model_->fieldName(c));
    if (fields != builtFor_)
        buildColumns();
}

void DbGrid::followDataSet(int row) {
    if (!model_ || following_)
        return;
    following_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
        if (column < 0)
            column = 0;
        const QModelIndex index = model_->index(row, column);
        if (index.isValid()) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            scrollTo(index);
        }
    }
    following_ = false;
}

void DbGrid::setEmptyAreaText(const QString& text) {
    if (text == emptyAreaText_)
        return;
    emptyAreaText_ = text;
    // Painted only, a screen reader would never hear it: it is the grid's description too,
    // and setting that tells the assistive technology of the change.
    setAccessibleDescription(text);
    viewport()->update();
    emit emptyAreaTextChanged(text);
}

QRect DbGrid::emptyAreaTextRect() const {
    const QRect area = viewport()->rect();
    const int line = QFontMetrics(font()).height() + 8;
    const int rows = model_ ? model_->rowCount() : 0;
    int top = 0;
    if (rows > 0)
        top = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    // Rows scrolled out of sight above report a negative place; rows below the viewport fill it.
    if (rows > 0 && (top < 0 || top > area.height() - line))
        top = area.height() - line;
    return QRect(0, std::max(0, top), area.width(), line);
}

void DbGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (emptyAreaText_.isEmpty())
        return;
    QPainter painter(viewport());
    const QRect band = emptyAreaTextRect();
    // Over rows that fill the grid the line needs a ground of its own.
    if (model_ && model_->rowCount() > 0)
        painter.fillRect(band, palette().color(QPalette::Base));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(band, Qt::AlignCenter, emptyAreaText_);
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !model_ || !model_->dataSet() || !current.isValid())
        return;
    following_ = true;
    model_->dataSet()->setCurrentRow(current.row());
    following_ = false;
}

// ---- DbText

DbText::DbText(QWidget* parent) : QLabel(parent) {
    // Catalogue text is shown as it is, never read as markup.
    setTextFormat(Qt::PlainText);
}

void DbText::setDataSource(DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::rowsChanged, this, &DbText::refresh);
        connect(source_, &DataSource::currentRowChanged, this, &DbText::refresh);
    }
    refresh();
}

void DbText::setDataField(const QString& field) {
    field_ = field;
    refresh();
}

void DbText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    lines::drawWholeLines(painter, contentsRect(), text(), font(), alignment(), wordWrap());
}

void DbText::setGrowsToText(bool grows) {
    grows_ = grows;
    growToText();
}

void DbText::refresh() {
    DataSet* set = source_ ? source_->dataSet() : nullptr;
    if (!set || set->currentRow() < 0) {
        clear();
        growToText();
        emit refreshed();
        return;
    }
    const int field = set->fieldIndex(field_);
    setText(set->displayText(set->currentRow(), field));
    if (field >= 0 && set->fields()[field].type == jet::ColumnType::DateTime)
        grows_ = true;
    growToText();
    emit refreshed();
}

void DbText::growToText() {
    if (!grows_ || wordWrap() || !parentWidget())
        return;
    if (designed_.isNull())
        designed_ = geometry();
    const int frame = width() - contentsRect().width();
    const int wanted = std::max(designed_.width(), QFontMetrics(font()).horizontalAdvance(text()) + frame);
    const bool leftwards = alignment() & Qt::AlignRight;
    // Room up to the panel's edge, or the nearest control beside the box on that side.
    int limit = leftwards ? parentWidget()->contentsRect().left() : parentWidget()->contentsRect().right() + 1;
    for (QObject* o : parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(o);
        if (!other || other == this || other->isWindow() || !other->isVisibleTo(parentWidget()))
            continue;
        const QRect g = other->geometry();
        if (g.bottom() < designed_.top() || g.top() > designed_.bottom())
            continue;
        if (leftwards && g.right() < designed_.left())
            limit = std::max(limit, g.right() + 1 + spacing);
        else if (!leftwards && g.left() > designed_.right())
            limit = std::min(limit, g.left() - spacing);
    }
    QRect box = designed_;
    if (leftwards)
        box.setLeft(std::min(designed_.left(), std::max(limit, designed_.right() + 1 - wanted)));
    else
        box.setRight(std::max(designed_.right(), std::min(limit - 1, designed_.left() + wanted - 1)));
    if (box != geometry())
        setGeometry(box);
}

void DbGrid::setLeastRowHeight(int pixels) {
    QHeaderView* indicator = verticalHeader();
    if (pixels > indicator->defaultSectionSize()) {
        indicator->setMinimumSectionSize(pixels);
        indicator->setDefaultSectionSize(pixels);
    }
}

// ---- DbLookupListBox

DbLookupListBox::DbLookupListBox(QWidget* parent) : QListView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new ListRows(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setResizeMode(QListView::Adjust);
}

void DbLookupListBox::setLeastRowHeight(int pixels) {
    leastRowHeight_ = pixels;
    doItemsLayout();
}

void DbLookupListBox::setListSource(DataSource* source) {
    source_ = source;
    rebuild();
}

void DbLookupListBox::setListField(const QString& field) {
    field_ = field;
    rebuild();
}

void DbLookupListBox::rebuild() {
    DataSetModel* old = model_;
    model_ = source_ ? new DataSetModel(source_, this) : nullptr;
    if (model_)
        model_->setOnlyField(field_.isEmpty() ? QStringLiteral("\n") : field_);
    setModel(model_);
    delete old;
    if (model_) {
        setModelColumn(0);
        // A pick is a selection: the focus alone puts a cursor on the list but marks nothing.
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DbLookupListBox::picked);
    }
}

void DbLookupListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!model_ || model_->rowCount() == 0)
        return;
    const QRect area = viewport()->rect();
    QPainter painter(viewport());
    const QBrush ground = palette().brush(QPalette::Base);
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (top.isValid() && visualRect(top).top() < 0)
        painter.fillRect(QRect(0, 0, area.width(), visualRect(top).bottom() + 1), ground);
    const QModelIndex bottom = indexAt(QPoint(0, area.height() - 1));
    if (bottom.isValid() && visualRect(bottom).bottom() > area.bottom()) {
        const int from = visualRect(bottom).top();
        painter.fillRect(QRect(0, from, area.width(), area.height() - from), ground);
    }
}

void DbLookupListBox::picked() {
    if (!model_ || !model_->dataSet())
        return;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    if (!rows.isEmpty())
        model_->dataSet()->setCurrentRow(rows.first().row());
}

}  // namespace db

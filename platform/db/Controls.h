#pragma once
// Data-aware controls over a data source: grid, text and lookup list.

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTableView>

#include "DataSource.h"

namespace db {

class DataSource;
class DataSetModel;

// A read-only grid: one column per visible field, titled with its name, width from
// its display width in the grid's font; a row indicator marks the current row.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    // Rebuilds the columns: dragged widths and order do not carry over.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    // Titles in the board's face at 11 px by default; cells take the widget's font.
    void setTitleFont(const QFont& font);
    DataSetModel* dataSetModel() const { return model_; }
    // The width a column takes when built: its display width in the cells' font.
    int defaultColumnWidth(int column) const;
    // Rows at least `pixels` high, for a finger on a terminal; the design's height otherwise.
    void setLeastRowHeight(int pixels);
    // A line in the area below the rows, such as why there are none; empty: none. It stays
    // until set again, whatever the rows do, and is the grid's accessible description.
    void setEmptyAreaText(const QString& text);
    QString emptyAreaText() const { return emptyAreaText_; }
    // Where that line goes, in the viewport: the space below the rows, or over the last of
    // them when they fill the grid.
    QRect emptyAreaTextRect() const;
    // What a cell shows: a date with its time of day when not midnight, as the details do;
    // in a column narrowed below that, the date alone, so the year always fits.
    QString shownText(const QModelIndex& index) const;
    // The widest date and time of day a cell may show.
    static QString widestDateTime();

signals:
    // A click on a column title, with the column's field name.
    void titleClicked(const QString& field);
    // The empty area's line, as setEmptyAreaText() changed it.
    void emptyAreaTextChanged(const QString& text);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int cellMargins = 8;  // the style's text margins either side, and a pixel to spare
    void buildColumns();
    void followDataSet(int row);
    void afterReset();

    QPointer<DataSource> source_;
    DataSetModel* model_ = nullptr;
    QStringList builtFor_;  // the fields the columns were last built for
    bool following_ = false;
    QString emptyAreaText_;
};

// The display text of one field of the current row; blank when there is none. Lines
// are drawn only whole: a wrapped text shows the lines its box holds, no part of the next.
class DbText : public QLabel {
    Q_OBJECT
public:
    explicit DbText(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    void setDataField(const QString& field);
    DataSource* dataSource() const { return source_; }
    QString dataField() const { return field_; }
    // A one-line text wider than its box widens the box to it, away from the edge it is aligned
    // to, up to the panel's edge or the nearest control beside it on that side; it never gets
    // narrower than it was set. A date and time of day always does.
    void setGrowsToText(bool grows);

signals:
    // The current row's value was written, or cleared.
    void refreshed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void growToText();

    QPointer<DataSource> source_;
    QString field_;
    static constexpr int spacing = 4;  // kept free beside a neighbour
    bool grows_ = false;
    QRect designed_;  // the box as set before it first grew
};

// One field of every row; picking a row (mouse, arrows, Page, Home, End, or typing
// the beginning of a value, case ignored) moves the current row. Before the first
// pick it marks no row.
class DbLookupListBox : public QListView {
    Q_OBJECT
public:
    explicit DbLookupListBox(QWidget* parent = nullptr);
    void setListSource(DataSource* source);
    void setListField(const QString& field);
    DataSource* listSource() const { return source_; }
    // Rows at least `pixels` high, for a finger on a terminal; as tall as the glyphs otherwise.
    void setLeastRowHeight(int pixels);
    int leastRowHeight() const { return leastRowHeight_; }

protected:
    // Rows only whole: the part of a row the list's height or a drag cuts is left blank.
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void picked();

    QPointer<DataSource> source_;
    QString field_;
    DataSetModel* model_ = nullptr;
    int leastRowHeight_ = 0;
};

}  // namespace db

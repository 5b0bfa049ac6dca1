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
    // A line in the area below the rows, such as why there are none; empty: none. It stays
    // until set again, whatever the rows do, and is the grid's accessible description.
    void setEmptyAreaText(const QString& text);
    QString emptyAreaText() const { return emptyAreaText_; }
    // Where that line goes, in the viewport: the space below the rows, or over the last of
    // them when they fill the grid.
    QRect emptyAreaTextRect() const;
    // What a cell shows: dates without their time of day, so the year always fits.
    QString shownText(const QModelIndex& index) const;

signals:
    // A click on a column title, with the column's field name.
    void titleClicked(const QString& field);
    // The empty area's line, as setEmptyAreaText() changed it.
    void emptyAreaTextChanged(const QString& text);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPointer<DataSource> source_;
    QString field_;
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

private:
    void rebuild();
    void picked();

    QPointer<DataSource> source_;
    QString field_;
    DataSetModel* model_ = nullptr;
};

}  // namespace db

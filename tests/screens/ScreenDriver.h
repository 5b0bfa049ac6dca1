#pragma once
// What a screen test reads off the controls as a visitor sees them.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace driver {

// A control's place (only its top left when `bounds` has no size: it is sized by its text),
// font size, caption and, where given, text colour, as a design table gives them.
inline void compareLook(QWidget* form, const QString& name, QRect bounds, int fontPx, const QString& text,
                        const QString& colour) {
    auto* w = form->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    if (bounds.size().isEmpty())
        QCOMPARE(w->pos(), bounds.topLeft());
    else
        QCOMPARE(w->geometry(), bounds);
    QCOMPARE(w->font().pixelSize(), fontPx);
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(button->text(), text);
    if (!colour.isEmpty())
        QCOMPARE(w->palette().color(QPalette::WindowText).name(), colour);
}

// A table of such looks, as a `_data()` function builds it: the columns, then a row a control.
inline void lookColumns() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("fontPx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
}
inline void lookRow(const char* name, QRect bounds, int fontPx, const char* text = "", const char* colour = "") {
    QTest::newRow(name) << name << bounds << fontPx << QString::fromUtf8(text) << colour;
}

// The look of the control the current row of that table names.
inline void compareLook(QWidget* form) {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(int, fontPx);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    compareLook(form, name, bounds, fontPx, text, colour);
}

// Column titles in the order the grid shows them.
inline QStringList titles(const QTableView* grid) {
    QStringList out;
    const QHeaderView* header = grid->horizontalHeader();
    if (!grid->model())
        return out;
    for (int visual = 0; visual < header->count(); ++visual)
        out.append(grid->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString());
    return out;
}

// The cells of one column, top to bottom.
inline QStringList column(const QTableView* grid, int logical = 0) {
    QStringList out;
    if (!grid->model())
        return out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out.append(grid->model()->index(row, logical).data().toString());
    return out;
}

// The column titled `title`, -1 when there is none.
inline int columnOf(const QTableView* grid, const QString& title) {
    for (int c = 0; grid->model() && c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

// The cells of the column titled `title`.
inline QStringList column(const QTableView* grid, const QString& title) {
    const int c = columnOf(grid, title);
    return c < 0 ? QStringList{} : column(grid, c);
}

// A click on the title of a column, where the visitor sees it.
inline void clickTitle(QTableView* grid, int logical) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The middle of a cell in the grid's viewport.
inline QPoint cellCentre(const QTableView* grid, int row, int logical = 0) {
    return grid->visualRect(grid->model()->index(row, logical)).center();
}

// A double click on a cell as the system delivers it: a click, then the double click.
inline void doubleClick(QTableView* grid, int row, int logical = 0) {
    const QPoint at = cellCentre(grid, row, logical);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Types text key by key, Cyrillic included, as a keyboard would.
inline void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

}  // namespace driver

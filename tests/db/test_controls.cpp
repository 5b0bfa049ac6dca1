// The data-aware controls over a small catalogue: the table model under Qt's model
// checker, the grid, the data-bound text and the lookup list, driven as a visitor does.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "Towns.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSetModel.h"
#include "tests/QtTestMain.h"

using towns::Towns;

namespace {

const QString name = QStringLiteral("Город");
const QString region = QStringLiteral("Край");

// The grid bound to `source` and shown, as a screen shows it.
bool showBound(db::DbGrid& grid, db::DataSource& source) {
    grid.resize(900, 300);
    grid.setDataSource(&source);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

QStringList titlesInView(const db::DbGrid& grid) {
    QStringList out;
    const QHeaderView* h = grid.horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        out.append(grid.model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString());
    return out;
}

QList<int> widths(const db::DbGrid& grid) {
    QList<int> out;
    for (int c = 0; c < grid.horizontalHeader()->count(); ++c)
        out.append(grid.columnWidth(c));
    return out;
}

QStringList markedRows(const QAbstractItemModel& model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        if (!model.headerData(r, Qt::Vertical).toString().isEmpty())
            out.append(QString::number(r));
    return out;
}

QString currentText(const db::DataSet& set, const QString& field) {
    return set.currentRow() < 0 ? QStringLiteral("<none>") : set.displayText(set.currentRow(), set.fieldIndex(field));
}

// Typed as a visitor's keyboard sends it: any letter, Cyrillic included.
void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void clickCell(db::DbGrid& grid, int row, int column) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
}

void clickTitle(db::DbGrid& grid, int visual) {
    QHeaderView* h = grid.horizontalHeader();
    const int logical = h->logicalIndex(visual);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2));
}

// Changes to the towns' view, each of which the models must announce as one reset.
struct ViewChange {
    const char* name;
    std::function<void(Towns&)> before;  // not watched
    std::function<void(Towns&)> change;  // watched
    bool onStreets;                      // the model under watch shows the detail
    int rowsAfter;
};

const std::vector<ViewChange>& viewChanges() {
    static const std::vector<ViewChange> changes{
        {"filter", {}, [](Towns& t) { t.towns.setFilter(region, QStringLiteral("ИРКУТСКАЯ")); }, false, 2},
        {"filter growing by a letter", [](Towns& t) { t.towns.setFilter(region, QStringLiteral("к")); },
         [](Towns& t) { t.towns.setFilter(region, QStringLiteral("кр")); }, false, 2},
        {"filter matching nothing", {}, [](Towns& t) { t.towns.setFilter(name, QStringLiteral("Москва")); }, false, 0},
        {"filter lifted", [](Towns& t) { t.towns.setFilter(name, QStringLiteral("Москва")); },
         [](Towns& t) { t.towns.clearFilter(); }, false, 5},
        {"ordering", {}, [](Towns& t) { t.towns.setOrder(name); }, false, 5},
        {"ordering a filtered set", [](Towns& t) { t.towns.setFilter(region, QStringLiteral("край")); },
         [](Towns& t) { t.towns.setOrder(name); }, false, 2},
        {"closed", {}, [](Towns& t) { t.towns.close(); }, false, 0},
        {"opened again", [](Towns& t) { t.towns.close(); }, [](Towns& t) { t.towns.open(); }, false, 5},
        {"detail after a master move", {}, [](Towns& t) { t.towns.setCurrentRow(3); }, true, 1},
        {"detail after a master filter",
         {},
         [](Towns& t) { t.towns.setFilter(name, QStringLiteral("анга")); },
         true,
         1},
        {"detail when the master has no row",
         {},
         [](Towns& t) { t.towns.setFilter(name, QStringLiteral("я")); },
         true,
         0},
        {"connection closed", {}, [](Towns& t) { t.connection.close(); }, false, 0},
    };
    return changes;
}

}  // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void modelAnnouncesEveryChangeOnceAndNeverPerRow_data() {
        QTest::addColumn<int>("change");
        for (size_t i = 0; i < viewChanges().size(); ++i)
            QTest::newRow(viewChanges()[i].name) << int(i);
    }
    void modelAnnouncesEveryChangeOnceAndNeverPerRow() {
        QFETCH(int, change);
        const ViewChange& c = viewChanges()[size_t(change)];
        Towns t;
        db::DataSetModel model(c.onStreets ? &t.streetSource : &t.townSource);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (c.before)
            c.before(t);
        QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
        c.change(t);
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(layout.count() + inserted.count() + removed.count() + data.count(), 0);
        QCOMPARE(model.rowCount(), c.rowsAfter);
        // The row indicator marks the data set's current row, the first one after a change.
        QCOMPARE(markedRows(model), c.rowsAfter ? QStringList{"0"} : QStringList{});
    }

    void modelShowsTheVisibleFieldsReadOnly() {
        Towns t;
        db::DataSetModel model(&t.townSource);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList titles;
        for (int c = 0; c < model.columnCount(); ++c)
            titles.append(model.headerData(c, Qt::Horizontal).toString());
        QCOMPARE(titles, (QStringList{"Город", "Край", "Основан", "Бюджет"}));
        const QModelIndex cell = model.index(2, 1);
        QCOMPARE(model.data(cell).toString(), QStringLiteral("<b>Красноярский</b> край"));
        QCOMPARE(Qt::Alignment(model.data(cell, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(model.data(model.index(2, 2)).toString(), QString());  // null
        QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(cell, QStringLiteral("Тайшет")));
        QVERIFY(!model.insertRows(0, 1));
        QVERIFY(!model.removeRows(0, 1));
        QCOMPARE(model.data(cell).toString(), QStringLiteral("<b>Красноярский</b> край"));
    }

    void aCurrentRowMoveMarksTwoRowsWithoutAReset() {
        Towns t;
        db::DataSetModel model(&t.townSource);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy marks(&model, &QAbstractItemModel::headerDataChanged);
        t.towns.setCurrentRow(3);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(marks.count(), 2);
        QCOMPARE(markedRows(model), QStringList{"3"});
    }

    void gridColumnsAfterARebinding_data() {
        QTest::addColumn<bool>("throughAnotherSource");
        QTest::newRow("another source, then back") << true;
        QTest::newRow("the same source again") << false;
    }
    void gridColumnsAfterARebinding() {
        QFETCH(bool, throughAnotherSource);
        Towns t;
        db::DbGrid grid;
        QVERIFY(showBound(grid, t.townSource));
        const QStringList built = titlesInView(grid);
        const QList<int> builtWidths = widths(grid);
        QCOMPARE(built, (QStringList{"Город", "Край", "Основан", "Бюджет"}));

        // The visitor drags a column and widens another; a filter and an ordering keep that.
        grid.horizontalHeader()->moveSection(0, 2);
        grid.horizontalHeader()->resizeSection(1, 333);
        const QStringList dragged = titlesInView(grid);
        t.towns.setFilter(region, QStringLiteral("край"));
        t.towns.setOrder(name);
        QCOMPARE(titlesInView(grid), dragged);
        QCOMPARE(grid.columnWidth(1), 333);

        if (throughAnotherSource) {
            grid.setDataSource(&t.streetSource);
            // A data set without a field list shows every column in the table's order.
            QCOMPARE(titlesInView(grid), (QStringList{"Код", "Город", "Улица"}));
        }
        grid.setDataSource(&t.townSource);
        QCOMPARE(titlesInView(grid), built);
        QCOMPARE(widths(grid), builtWidths);
    }

    void gridColumnWidthsComeFromDisplayWidthsAndFitTheirValues() {
        Towns t;
        db::DbGrid grid;
        grid.setDataSource(&t.townSource);
        const QFontMetrics cells(grid.font());
        // Город is 20 characters, Край 40: twice as wide, and 20 digits fit.
        QVERIFY(grid.columnWidth(0) >= cells.horizontalAdvance(QString(20, QLatin1Char('0'))));
        QVERIFY2(qAbs(grid.columnWidth(1) - 2 * grid.columnWidth(0)) <= 8,
                 qPrintable(QStringLiteral("%1 %2").arg(grid.columnWidth(0)).arg(grid.columnWidth(1))));
        // Fields the list gives no width show their values whole.
        for (int column : {2, 3}) {
            const int field = grid.dataSetModel()->fieldOfColumn(column);
            for (int r = 0; r < t.towns.rowCount(); ++r) {
                const QString shown = t.towns.displayText(r, field);
                QVERIFY2(grid.columnWidth(column) >= cells.horizontalAdvance(shown) + 4, qPrintable(shown));
            }
        }
    }

    void aTitleClickReportsItsColumnsField_data() {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<int>("visual");
        QTest::addColumn<QString>("field");
        QTest::newRow("first title") << false << 0 << "Город";
        QTest::newRow("last title") << false << 3 << "Бюджет";
        QTest::newRow("a dragged column's title") << true << 0 << "Край";
        QTest::newRow("a title moved aside by the drag") << true << 1 << "Город";
    }
    void aTitleClickReportsItsColumnsField() {
        QFETCH(bool, dragged);
        QFETCH(int, visual);
        QFETCH(QString, field);
        Towns t;
        db::DbGrid grid;
        QVERIFY(showBound(grid, t.townSource));
        if (dragged)
            grid.horizontalHeader()->moveSection(1, 0);
        QSignalSpy clicked(&grid, &db::DbGrid::titleClicked);
        clickTitle(grid, visual);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toString(), field);
        // A title click orders nothing by itself and moves no row.
        QCOMPARE(t.towns.order(), QString());
        QCOMPARE(t.towns.currentRow(), 0);
    }

    void theGridCannotChangeARow_data() {
        QTest::addColumn<int>("attempt");
        QTest::newRow("double click") << 0;
        QTest::newRow("F2") << 1;
        QTest::newRow("typing") << 2;
        QTest::newRow("Delete") << 3;
        QTest::newRow("Insert") << 4;
        QTest::newRow("Enter") << 5;
    }
    void theGridCannotChangeARow() {
        QFETCH(int, attempt);
        Towns t;
        db::DbGrid grid;
        QVERIFY(showBound(grid, t.townSource));
        grid.setFocus();
        clickCell(grid, 1, 0);
        switch (attempt) {
            case 0:
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                                   grid.visualRect(grid.model()->index(1, 0)).center());
                break;
            case 1:
                QTest::keyClick(&grid, Qt::Key_F2);
                break;
            case 2:
                type(&grid, QStringLiteral("Тайшет"));
                break;
            case 3:
                QTest::keyClick(&grid, Qt::Key_Delete);
                break;
            case 4:
                QTest::keyClick(&grid, Qt::Key_Insert);
                break;
            case 5:
                QTest::keyClick(&grid, Qt::Key_Return);
                break;
        }
        QCOMPARE(QApplication::focusWidget(), &grid);
        QVERIFY(grid.findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(t.towns.rowCount(), 5);
        QCOMPARE(t.towns.displayText(1, t.towns.fieldIndex(name)), QStringLiteral("Ангарск"));
    }

    void theCurrentRowFollowsBothWays() {
        Towns t;
        db::DbGrid grid;
        QVERIFY(showBound(grid, t.townSource));
        grid.setFocus();
        auto gridRow = [&] {
            return grid.selectionModel()->selectedIndexes().isEmpty()
                       ? -1
                       : grid.selectionModel()->selectedIndexes().first().row();
        };
        QCOMPARE(gridRow(), 0);

        // From the data set to the grid, and its row indicator.
        t.towns.setCurrentRow(3);
        QCOMPARE(gridRow(), 3);
        QCOMPARE(markedRows(*grid.model()), QStringList{"3"});

        // From the grid to the data set: mouse and keys; Tab moves between cells of the row.
        clickCell(grid, 1, 1);
        QCOMPARE(t.towns.currentRow(), 1);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(t.towns.currentRow(), 2);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(grid.currentIndex().column(), 2);
        QCOMPARE(t.towns.currentRow(), 2);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(t.towns.currentRow(), 1);
        QCOMPARE(markedRows(*grid.model()), QStringList{"1"});
        // The detail follows the grid's moves.
        QCOMPARE(t.streets.rowCount(), 1);
        QCOMPARE(currentText(t.streets, QStringLiteral("Улица")), QStringLiteral("Карла Маркса"));

        // A filter puts both on the first row it shows; one that matches nothing on none.
        t.towns.setFilter(region, QStringLiteral("край"));
        QCOMPARE(gridRow(), 0);
        QCOMPARE(currentText(t.towns, name), QStringLiteral("ёлкино"));
        t.towns.setFilter(region, QStringLiteral("Тыва"));
        QCOMPARE(gridRow(), -1);
        QCOMPARE(t.towns.currentRow(), -1);
        QCOMPARE(t.streets.rowCount(), 0);
    }

    void dbTextFollowsTheCurrentRowAndBlanksWithNone() {
        Towns t;
        db::DbText label;
        label.setDataSource(&t.townSource);
        label.setDataField(region);
        db::DbText founded;
        founded.setDataSource(&t.townSource);
        founded.setDataField(QStringLiteral("Основан"));
        const struct Step {
            const char* what;
            std::function<void()> act;
            QString region;
            QString founded;
        } steps[] = {
            {"opened", [] {}, "Иркутская область", "12.12.1955"},
            {"moved", [&] { t.towns.setCurrentRow(1); }, "Иркутская область", "30.05.1951 09:05:07"},
            {"markup shown as it is", [&] { t.towns.setCurrentRow(2); }, "<b>Красноярский</b> край", ""},
            {"filter matching nothing", [&] { t.towns.setFilter(name, QStringLiteral("Тайшет")); }, "", ""},
            {"filter lifted", [&] { t.towns.clearFilter(); }, "Иркутская область", "12.12.1955"},
            {"ordered", [&] { t.towns.setOrder(name); }, "Хакасия", "30.04.1931"},
            {"closed", [&] { t.connection.close(); }, "", ""},
        };
        for (const Step& s : steps) {
            s.act();
            QVERIFY2(label.text() == s.region, s.what);
            QVERIFY2(founded.text() == s.founded, s.what);
        }
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void lookupListMarksNoRowBeforeTheFirstPick() {
        Towns t;
        t.towns.setCurrentRow(4);
        db::DbLookupListBox list;
        list.setListSource(&t.townSource);
        list.setListField(name);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        QCOMPARE(list.model()->rowCount(), 5);
        QCOMPARE(list.model()->columnCount(), 1);
        QVERIFY(list.selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(t.towns.currentRow(), 4);
    }

    void lookupListPicksByMouseKeysAndTyping_data() {
        QTest::addColumn<int>("clickRow");  // -1: no click first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("picked");
        QTest::newRow("click") << 3 << "" << 0 << "Абакан";
        QTest::newRow("arrow down") << 0 << "" << int(Qt::Key_Down) << "Ангарск";
        QTest::newRow("arrow up") << 3 << "" << int(Qt::Key_Up) << "ёлкино";
        QTest::newRow("End") << 1 << "" << int(Qt::Key_End) << "Енисейск";
        QTest::newRow("Home") << 3 << "" << int(Qt::Key_Home) << "Братск";
        QTest::newRow("Page Down") << 0 << "" << int(Qt::Key_PageDown) << "Енисейск";
        QTest::newRow("beginning typed in capitals") << -1 << "ЕН" << 0 << "Енисейск";
        QTest::newRow("Ё typed finds ё") << -1 << "Ё" << 0 << "ёлкино";
        QTest::newRow("two letters tell apart") << -1 << "ан" << 0 << "Ангарск";
        QTest::newRow("typing after a click") << 4 << "аб" << 0 << "Абакан";
        QTest::newRow("no value begins so") << -1 << "я" << 0 << "<none>";
    }
    void lookupListPicksByMouseKeysAndTyping() {
        QFETCH(int, clickRow);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, picked);
        Towns t;
        db::DbLookupListBox list;
        list.resize(200, 400);
        list.setListSource(&t.townSource);
        list.setListField(name);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        if (clickRow >= 0)
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualRect(list.model()->index(clickRow, 0)).center());
        if (!typed.isEmpty())
            type(&list, typed);
        if (key)
            QTest::keyClick(&list, Qt::Key(key));
        const QModelIndexList selected = list.selectionModel()->selectedIndexes();
        QCOMPARE(selected.isEmpty() ? QStringLiteral("<none>") : selected.first().data().toString(), picked);
        QCOMPARE(picked == QStringLiteral("<none>") ? QStringLiteral("<none>") : currentText(t.towns, name), picked);
        if (picked == QStringLiteral("<none>"))
            QCOMPARE(t.towns.currentRow(), 0);  // left where it was
    }
};

VESTOGRAD_TEST_MAIN(TestControls)
#include "test_controls.moc"

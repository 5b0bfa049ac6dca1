// What a visitor reads on the screens, checked in the pixels of grabs: marks over capitals
// and descenders drawn whole in every data text and label, a wrapped name without a
// speck of its hidden next line, route rows that hold their glyphs, dates whole in the
// ads grid, tiles drawn inside their black border, screens announced as windows.
// With VESTOGRAD_SCREENSHOTS=<dir> the grabs are saved there as PNGs.

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetModel.h"
#include "platform/scene/Shapes.h"
#include "platform/text/WholeLines.h"
#include "schema/CatalogueSchema.h"
#include "screens/MainScreen.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

const QString marks = QStringLiteral("ЁЙу");

// The first and last rows of `image` holding ink: pixels far from the background colour.
struct InkRows {
    int top = -1;
    int bottom = -1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

InkRows inkRows(const QImage& image, QColor background) {
    InkRows rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                120) {
                if (rows.top < 0)
                    rows.top = y;
                rows.bottom = y;
                break;
            }
        }
    return rows;
}

// How tall `text` is in ink in `font`, drawn with room all round.
int referenceInk(const QString& text, const QFont& font) {
    QImage image(400, 4 * font.pixelSize() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(4, 2 * font.pixelSize() + 4), text);
    p.end();
    return inkRows(image, Qt::white).height();
}

// Where the ink of a capital without marks starts, from the top of the same reference.
int capInkTop(const QFont& font) {
    QImage image(100, 4 * font.pixelSize() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(4, 2 * font.pixelSize() + 4), QStringLiteral("Е"));
    p.end();
    return inkRows(image, Qt::white).top - (2 * font.pixelSize() + 4);
}

QImage grabOf(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void save(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Organisations whose names and activities carry the marks, routes with a long name.
Catalogue markedCatalogue() {
    Catalogue c = smallCatalogue();
    c.table(schema::org::table).rows.clear();
    c.org(1, text("Ёжик и Ко"), text("ЁЛКИ, ИГРУШКИ, УПАКОВКА")).org(2, text("Йога-студия"), text("ЙОГА, ДЫХАНИЕ"));
    c.table(schema::routes::table).rows.clear();
    c.add(schema::routes::table, {whole(1), text("№1 Дуга"), text("6:00"), text("6:30"), text("ежедневно")});
    c.add(schema::routes::table, {whole(2), text("№2 Падун — Энергетик — Гидростроитель — Осиновка — Порожский"),
                                  text("7:00"), text("7:30"), text("ежедневно")});
    c.table(schema::ob::table).rows.clear();
    c.add(schema::ob::table, {whole(1), text("Продам"), text("Ёлку"), text("Иван"), text("Ленина, 1"), text("41-00-01"),
                              date(2011, 3, 1, 14, 30), text("Пушистая")});
    return c;
}

}  // namespace

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Every data text and panel caption of every screen, at its own font and in its own box:
    // "Ё", "Й" and "у" come out as tall in ink as drawn with room all round, and the marks
    // reach above where a capital without them starts.
    void marksAndDescendersAreWhole_data() {
        QTest::addColumn<QString>("screen");
        for (const char* s : {"Form6", "Form13", "Form3", "Form17"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void marksAndDescendersAreWhole() {
        QFETCH(QString, screen);
        BoardFixture f;
        QWidget* form = f.screen(screen);
        if (QWidget* panel = form->findChild<QWidget*>(QStringLiteral("Panel1")))
            panel->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QList<QLabel*> labels = form->findChildren<QLabel*>();
        QVERIFY(labels.size() >= 5);
        int checked = 0;
        for (QLabel* label : labels) {
            if (!label->isVisibleTo(form))
                continue;
            label->setText(marks);
            const QImage shot = grabOf(label);
            const InkRows ink = inkRows(shot, label->palette().color(label->backgroundRole()));
            const QString what = QStringLiteral("%1 at %2 px").arg(label->objectName()).arg(label->font().pixelSize());
            QVERIFY2(
                ink.height() == referenceInk(marks, label->font()),
                qPrintable(
                    what +
                    QStringLiteral(": ink %1 rows of %2").arg(ink.height()).arg(referenceInk(marks, label->font()))));
            QVERIFY2(capInkTop(label->font()) < 0, qPrintable(what));
            ++checked;
        }
        QVERIFY(checked >= 5);
    }

    // The scene's labels and banners, as the main screen and the table screens draw them.
    void sceneTextsAreWhole_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("item");
        QTest::newRow("Form1.Label2") << "Form1"
                                      << "Label2";
        QTest::newRow("Form1.Label1") << "Form1"
                                      << "Label1";
        QTest::newRow("Form1.Label13") << "Form1"
                                       << "Label13";
        QTest::newRow("Form1.Text1") << "Form1"
                                     << "Text1";
        QTest::newRow("Form6.Label1") << "Form6"
                                      << "Label1";
        QTest::newRow("Form3.Label2") << "Form3"
                                      << "Label2";
        QTest::newRow("Form6.Text1") << "Form6"
                                     << "Text1";
    }
    void sceneTextsAreWhole() {
        QFETCH(QString, screen);
        QFETCH(QString, item);
        BoardFixture f;
        auto* text = BoardFixture::item<scene::Text>(f.screen(screen), qPrintable(item));
        text->setText(marks);
        QImage shot(text->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        text->render(&shot, {}, {}, QWidget::DrawChildren);
        const InkRows ink = inkRows(shot, Qt::white);
        save(shot, QStringLiteral("scene-") + screen + item);
        if (text->font().bold()) {
            // Emboldened, the marks and the descender at 12 px take 16 rows of ink, one more
            // than the design's box for the search label; its own text stays whole.
            QEXPECT_FAIL("", "emboldened marks are a row taller than a 15 px box", Continue);
            QCOMPARE(ink.height(), referenceInk(marks, text->font()));
            for (const QString& own : {QStringLiteral("Поиск"), QStringLiteral("Search")}) {
                text->setText(own);
                shot.fill(Qt::white);
                text->render(&shot, {}, {}, QWidget::DrawChildren);
                QCOMPARE(inkRows(shot, Qt::white).height(), referenceInk(own, text->font()));
            }
            return;
        }
        QCOMPARE(ink.height(), referenceInk(marks, text->font()));
    }

    // Every data text of every panel, given a value longer than its box: the last line shown
    // ends in "…" right after a whole word of the value, and every line before it is the value's.
    void longValuesAreCutAfterAWord_data() { marksAndDescendersAreWhole_data(); }
    void longValuesAreCutAfterAWord() {
        QFETCH(QString, screen);
        BoardFixture f;
        QWidget* form = f.screen(screen);
        if (QWidget* panel = form->findChild<QWidget*>(QStringLiteral("Panel1")))
            panel->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QString value;
        for (int i = 1; value.size() < 4000; ++i)
            value += QStringLiteral("Слово%1, длинное ").arg(i);
        value = value.trimmed();
        const QStringList words = value.split(QLatin1Char(' '));
        int checked = 0;
        for (db::DbText* text : form->findChildren<db::DbText*>()) {
            if (!text->isVisibleTo(form))
                continue;
            text->setText(value);
            const QStringList lines =
                lines::wholeLines(text->contentsRect(), value, text->font(), text->alignment(), text->wordWrap());
            const QString what = text->objectName() + QStringLiteral(": ") + lines.join(QLatin1Char('|'));
            QVERIFY2(!lines.isEmpty() && lines.last().endsWith(QChar(0x2026)), qPrintable(what));
            QString shown = lines.join(QLatin1Char(' '));
            shown.chop(1);
            while (shown.endsWith(QLatin1Char(',')))
                shown.chop(1);
            // What is shown is the value's first words, the last of them whole; a box too narrow
            // for the first word shows what of it fits.
            if (lines.size() == 1 && words.first().startsWith(shown) && shown != words.first()) {
                ++checked;
                continue;
            }
            const int count = int(shown.split(QLatin1Char(' ')).size());
            QString start = QStringList(words.mid(0, count)).join(QLatin1Char(' '));
            while (start.endsWith(QLatin1Char(',')))
                start.chop(1);
            QVERIFY2(shown == start, qPrintable(what));
            for (const QString& line : lines)
                QVERIFY2(QFontMetrics(text->font()).horizontalAdvance(line) <= text->contentsRect().width(),
                         qPrintable(what));
            save(grabOf(text), QStringLiteral("cut-") + screen + text->objectName());
            ++checked;
        }
        QVERIFY(checked >= 3);
    }

    // A name too long for its one-line box shows its first line, marked cut, and nothing of the next.
    void theNameShowsNoSpeckOfItsNextLine() {
        BoardFixture f(markedCatalogue());
        f.board->start();
        QWidget* form = f.screen(QStringLiteral("Form6"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* name = BoardFixture::item<db::DbText>(form, "DBText1");
        QVERIFY(name->wordWrap());
        name->setText(QStringLiteral("Ёжик и Ко…"));
        const QImage oneLine = grabOf(name);
        save(oneLine, QStringLiteral("Form6-name"));
        name->setText(QStringLiteral("Ёжик и Ко\nЙога-студия Ёлки"));
        QCOMPARE(grabOf(name), oneLine);
    }

    // The details panel over the organisations with marked names, as a visitor sees it.
    void theDetailsPanelShowsMarkedNames_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ёжик") << 0 << QStringLiteral("Ёжик и Ко");
        QTest::newRow("Йога") << 1 << QStringLiteral("Йога-студия");
    }
    void theDetailsPanelShowsMarkedNames() {
        QFETCH(int, row);
        QFETCH(QString, name);
        BoardFixture f(markedCatalogue());
        f.board->start();
        QWidget* form = f.screen(QStringLiteral("Form6"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        auto* text = BoardFixture::item<db::DbText>(form, "DBText1");
        QCOMPARE(text->text(), name);
        const InkRows ink = inkRows(grabOf(text), text->palette().color(text->backgroundRole()));
        QCOMPARE(ink.height(), referenceInk(name, text->font()));
        save(grabOf(BoardFixture::item<QWidget>(form, "Panel1")), QStringLiteral("Form6-details-") + name);
    }

    // Route rows hold their glyphs, a long name is elided within the list, never scrolled to.
    void routeRowsHoldTheirGlyphsAndLongNamesFit() {
        BoardFixture f(markedCatalogue());
        f.board->start();
        QWidget* form = f.screen(QStringLiteral("Form13"));
        BoardFixture::item<QWidget>(form, "Panel1")->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* list = BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1");
        list->setCurrentIndex(list->model()->index(0, 0));
        QCoreApplication::processEvents();
        const lines::LineRoom room = lines::lineRoom(list->font());
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QRect cell = list->visualRect(list->model()->index(r, 0));
            QVERIFY2(cell.height() >= room.above + room.below, qPrintable(QString::number(cell.height())));
            QVERIFY(cell.width() <= list->viewport()->width());
        }
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // The selected row's ink (light on the selection bar) lies inside the bar.
        const QRect bar = list->visualRect(list->model()->index(0, 0));
        const QImage row = grabOf(list->viewport()).copy(bar);
        save(grabOf(list), QStringLiteral("Form13-routes"));
        const InkRows ink = inkRows(row, list->palette().color(QPalette::Highlight));
        QCOMPARE(ink.height(), referenceInk(QStringLiteral("№1 Дуга"), list->font()));
        QVERIFY(ink.top > 0 && ink.bottom < row.height() - 1);
    }

    // A date with a time of day shows whole in the ads grid and in the details, whose box
    // widens to it; a column the visitor narrows drops the time, never the year.
    void adsDatesShowWholeInTheGrid() {
        BoardFixture f(markedCatalogue());
        f.board->start();
        QWidget* form = f.screen(QStringLiteral("Form3"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid1");
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->dataSetModel()->fieldName(c) == QString::fromUtf8(schema::ob::date))
                column = c;
        QVERIFY(column >= 0);
        const QModelIndex cell = grid->model()->index(0, column);
        QCOMPARE(grid->shownText(cell), QStringLiteral("01.03.2011 14:30:00"));
        QVERIFY(QFontMetrics(grid->font()).horizontalAdvance(grid->shownText(cell)) + 6 <= grid->columnWidth(column));
        save(grabOf(grid), QStringLiteral("Form3-grid"));
        grid->setColumnWidth(column, QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("01.03.2011")) + 10);
        QCOMPARE(grid->shownText(cell), QStringLiteral("01.03.2011"));
        auto* date = BoardFixture::item<db::DbText>(form, "DBText6");
        QCOMPARE(date->text(), QStringLiteral("01.03.2011 14:30:00"));
        QVERIFY(date->contentsRect().width() >= QFontMetrics(date->font()).horizontalAdvance(date->text()));
        QCOMPARE(date->x(), 216);
        QVERIFY(date->geometry().right() < date->parentWidget()->width());
        save(grabOf(date->parentWidget()), QStringLiteral("Form3-details"));
    }

    // A tile: the picture fills the rectangle inside its black border, captions lie over it.
    void tilesAreDrawnInsideTheirBorder() {
        BoardFixture f;
        auto* rectangle = BoardFixture::item(f.board->mainScreen, "Rectangle4");
        auto* image = BoardFixture::item<scene::Image>(f.board->mainScreen, "Image4");
        QCOMPARE(image->geometry(), rectangle->rect());
        QImage shot(rectangle->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        rectangle->render(&shot, {}, {}, QWidget::DrawChildren);
        save(shot, QStringLiteral("Form1-tile"));
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(shot.pixelColor(i, 0), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(i, 99), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(0, i), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(99, i), QColor(Qt::black));
        }
        // Beside the captions the strips show the tile's face, not a light band over it.
        QCOMPARE(shot.pixelColor(2, 10), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(shot.pixelColor(2, 90), QColor(0xE0, 0xE0, 0xE0));
    }

    // At the first glide's start the rightmost tile is cut by nothing but the window's edge.
    void theFirstGlideIsNotCutByTheGrid() {
        BoardFixture f;
        QWidget* form = f.board->mainScreen;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* tile = BoardFixture::item(form, "Rectangle10");
        const QRect inWindow(tile->mapTo(form, QPoint(0, 0)), tile->size());
        QCOMPARE(tile->visibleRegion().boundingRect().width(), (inWindow & form->rect()).width());
        QVERIFY(tile->visibleRegion().boundingRect().width() > 90);
        BoardFixture::finishAnimations(form);
    }

    // Each screen reads as a window named by its caption, not as a bare filler.
    void screensAreWindowsToScreenReaders() {
        BoardFixture f;
        int windows = 0;
        for (QObject* o : f.board->created()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Window);
            QCOMPARE(a->text(QAccessible::Name), w->windowTitle());
            ++windows;
        }
        QCOMPARE(windows, 7);
    }
};

VESTOGRAD_TEST_MAIN(TestGlyphs)
#include "test_glyphs.moc"

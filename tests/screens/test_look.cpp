// Places, sizes, fonts and texts of the screens' items as the designs draw them.
// With VESTOGRAD_SCREENSHOTS=<dir> every screen is also saved there as a PNG.

#include <QDir>
#include <QLabel>
#include <QTest>

#include "platform/scene/Shapes.h"
#include "screens/AdsHub.h"
#include "screens/MainScreen.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void items_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("fontPx");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* s, const char* i, const char* p, QRect r, int px = 0, const char* t = "") {
            QTest::addRow("%s.%s", s, i) << s << i << p << r << px << QString::fromUtf8(t);
        };
        row("Form1", "Layout1", "vgScene1", {0, 0, 904, 119});
        row("Form1", "Rectangle1", "Layout1", {17, 9, 100, 100});
        row("Form1", "Rectangle2", "Layout1", {128, 9, 100, 100});
        row("Form1", "Rectangle16", "Layout1", {240, 9, 100, 100});
        row("Form1", "Label1", "Layout1", {545, 0, 359, 16}, 12, "");
        row("Form1", "Label2", "Layout1", {727, 9, 169, 15}, 12, "Поиск обновлений");
        // 875 wide as designed, widened to the window's edge for the tiles that glide in from it.
        row("Form1", "Layout3", "vgScene1", {14, 192, 890, 240});
        row("Form1", "Label13", "vgScene1", {18, 426, 396, 60}, 12);
        row("Form1", "Layout2", "vgScene1", {0, 506, 904, 100});
        row("Form1", "Text1", "Layout2", {123, 25, 658, 50}, 24);
        row("Form13", "Layout1", "vgScene1", {0, 0, 984, 50});
        row("Form13", "Button2", "Layout1", {23, 9, 135, 33}, 13, "Вернуться");
        row("Form13", "Layout2", "vgScene1", {9, 245, 965, 116});
        row("Form13", "Rectangle1", "Layout2", {10, 7, 100, 100});
        row("Form13", "Rectangle2", "Layout2", {123, 7, 100, 100});
        row("Form13", "Layout3", "vgScene1", {0, 556, 984, 50});
        row("Form13", "Text2", "Layout3", {212, 0, 560, 50}, 16);
        row("Form13", "Panel1", "Form13", {173, 364, 601, 181});
        row("Form16", "Layout2", "vgScene1", {0, 0, 984, 50});
        row("Form16", "Button1", "Layout2", {24, 9, 135, 33}, 13, "Вернуться");
        row("Form16", "Text3", "Layout2", {216, 0, 177, 50}, 14, "Добавить объявление");
        row("Form16", "Text4", "Layout2", {396, 0, 113, 50}, 16, "41-00-41");
        row("Form16", "Layout1", "vgScene1", {9, 245, 965, 116});
        row("Form16", "Rectangle1", "Layout1", {11, 9, 100, 100});
        row("Form16", "Rectangle2", "Layout1", {123, 9, 100, 100});
        row("Form16", "Text2", "Layout3", {280, 0, 424, 50}, 16);
        row("Form6", "vgScene2", "Form6", {0, 0, 984, 49});
        row("Form6", "Button1", "vgScene2", {10, 8, 135, 33}, 0, "Закрыть таблицу");
        row("Form6", "Label1", "vgScene2", {187, 18, 55, 15}, 12, "Поиск");
        row("Form6", "vgScene1", "Form6", {0, 558, 984, 48});
        row("Form6", "Text1", "vgScene1", {269, -1, 445, 50}, 16);
        row("Form3", "vgScene2", "Form3", {0, 0, 984, 57});
        row("Form3", "Button1", "vgScene2", {15, 12, 135, 33}, 0, "Закрыть таблицу");
        row("Form3", "Label2", "vgScene2", {176, 22, 57, 15}, 12, "Поиск");
        row("Form3", "vgScene1", "Form3", {0, 558, 984, 48});
        row("Form3", "Text1", "vgScene1", {258, -2, 468, 50}, 16);
        row("Form17", "Button1", "vgScene2", {16, 12, 135, 33}, 0, "Закрыть таблицу");
        row("Form17", "Label2", "vgScene2", {174, 22, 50, 15}, 12, "Поиск");
        row("Form17", "vgScene1", "Form17", {0, 556, 984, 50});
        row("Form17", "Text1", "vgScene1", {0, 0, 984, 50}, 16);
        row("Form16", "Edit1", "Form16", {300, 80, 394, 24}, 13);
        row("Form3", "Edit1", "Form3", {232, 18, 731, 24}, 13);
        row("Form3", "DBGrid1", "Form3", {0, 57, 570, 501}, 13);
        row("Form3", "Panel1", "Form3", {570, 57, 414, 501});
        row("Form3", "DBText1", "Panel1", {16, 31, 185, 17}, 13);
        row("Form3", "DBText2", "Panel1", {216, 31, 169, 17}, 13);
        row("Form3", "DBText3", "Panel1", {16, 80, 185, 17}, 13);
        row("Form3", "DBText4", "Panel1", {216, 80, 177, 17}, 13);
        row("Form3", "DBText5", "Panel1", {16, 128, 185, 17}, 13);
        row("Form3", "DBText6", "Panel1", {216, 128, 65, 17}, 13);
        row("Form3", "DBText7", "Panel1", {16, 171, 377, 118}, 13);
        row("Form17", "vgScene2", "Form17", {0, 0, 984, 57});
        row("Form17", "Edit1", "Form17", {235, 16, 720, 24}, 13);
        row("Form17", "DBGrid1", "Form17", {0, 57, 570, 499}, 13);
        row("Form17", "Panel1", "Form17", {570, 57, 414, 499});
        row("Form17", "DBText1", "Panel1", {16, 32, 385, 17}, 13);
        row("Form17", "DBText2", "Panel1", {16, 80, 185, 17}, 13);
        row("Form17", "DBText3", "Panel1", {216, 80, 185, 17}, 13);
        row("Form17", "DBText4", "Panel1", {16, 128, 185, 17}, 13);
        row("Form17", "DBText5", "Panel1", {16, 176, 377, 89}, 13);
    }
    void items() {
        QFETCH(QString, screen);
        QFETCH(QString, item);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(int, fontPx);
        QFETCH(QString, text);
        BoardFixture f;
        QWidget* w = f.screen(screen)->findChild<QWidget*>(item);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), bounds);
        if (fontPx)
            QCOMPARE(w->font().pixelSize(), fontPx);
        if (!text.isEmpty()) {
            const QString shown = qobject_cast<scene::Text*>(w)     ? static_cast<scene::Text*>(w)->text()
                                  : qobject_cast<scene::Button*>(w) ? static_cast<scene::Button*>(w)->text()
                                                                    : QString();
            QCOMPARE(shown, text);
        }
    }

    // The details panels' captions: orange Tahoma 11 px over their texts; only the long texts wrap.
    void detailCaptions_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        const auto row = [](const char* s, const char* l, QPoint at, const char* c, const char* t, bool w = false) {
            QTest::addRow("%s.%s", s, l) << s << l << at << QString::fromUtf8(c) << t << w;
        };
        row("Form3", "Label1", {16, 15}, "Категория:", "DBText1");
        row("Form3", "Label3", {216, 15}, "Тема:", "DBText2");
        row("Form3", "Label4", {16, 64}, "Контактное лицо:", "DBText3");
        row("Form3", "Label5", {216, 64}, "Адрес:", "DBText4");
        row("Form3", "Label6", {16, 112}, "Телефон:", "DBText5");
        row("Form3", "Label7", {216, 112}, "Дата размещения:", "DBText6");
        row("Form3", "Label8", {16, 160}, "Текст объявления:", "DBText7", true);
        row("Form17", "Label1", {16, 16}, "Наименование:", "DBText1");
        row("Form17", "Label3", {16, 64}, "Адрес:", "DBText2");
        row("Form17", "Label4", {216, 64}, "Телефон:", "DBText3");
        row("Form17", "Label5", {16, 112}, "Электронный ящик или сайт:", "DBText4");
        row("Form17", "Label6", {16, 160}, "Описание:", "DBText5", true);
    }
    void detailCaptions() {
        QFETCH(QString, screen);
        QFETCH(QString, label);
        QFETCH(QPoint, at);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, wraps);
        BoardFixture f;
        QWidget* panel = f.screen(screen)->findChild<QWidget*>(QStringLiteral("Panel1"));
        auto* l = panel->findChild<QLabel*>(label);
        QVERIFY(l);
        QCOMPARE(l->pos(), at);
        QCOMPARE(l->text(), caption);
        QCOMPARE(l->font().pixelSize(), 11);
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        auto* t = panel->findChild<QLabel*>(text);
        QVERIFY(t);
        QCOMPARE(t->wordWrap(), wraps);
        QCOMPARE(t->palette().color(QPalette::WindowText), panel->palette().color(QPalette::WindowText));
    }

    // A screen reader announces each detail's value with its caption.
    void detailTextsAreDescribedByTheirCaptions_data() { detailCaptions_data(); }
    void detailTextsAreDescribedByTheirCaptions() {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        BoardFixture f;
        QWidget* panel = f.screen(screen)->findChild<QWidget*>(QStringLiteral("Panel1"));
        auto* t = panel->findChild<QLabel*>(text);
        QVERIFY(t);
        QCOMPARE(t->accessibleDescription(), caption);
    }

    void bannersHoldTheDesignTextUntilTheFirstWrite() {
        BoardFixture f;
        // The main screen and the ads hub write at creation, the others when shown.
        for (const char* s : {"Form13", "Form6", "Form3", "Form17"}) {
            auto* banner = f.screen(QLatin1String(s))
                               ->findChild<scene::Text*>(QLatin1String(qstrcmp(s, "Form13") == 0 ? "Text2" : "Text1"));
            QCOMPARE(banner->text(), QStringLiteral("Точное время"));
            f.screen(QLatin1String(s))->show();
            QVERIFY(banner->text().contains(QStringLiteral(" год | ")));
            f.screen(QLatin1String(s))->hide();
        }
        QVERIFY(f.board->mainScreen->findChild<scene::Text*>(QStringLiteral("Text1"))
                    ->text()
                    .contains(QStringLiteral(" год | ")));
        QVERIFY(f.board->adsHub->findChild<scene::Text*>(QStringLiteral("Text2"))
                    ->text()
                    .contains(QStringLiteral(" год | ")));
    }

    void screenshots() {
        const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("VESTOGRAD_SCREENSHOTS not set");
        BoardFixture f;
        f.board->start();
        BoardFixture::finishAnimations(f.board->mainScreen);
        for (QObject* o : f.board->created()) {
            if (!o->isWidgetType())
                continue;
            auto* w = static_cast<QWidget*>(o);
            w->show();
            QVERIFY(w->grab().save(QDir(dir).filePath(w->objectName() + QStringLiteral(".png"))));
        }
        // The glow, as the pointer over a category tile shows it.
        auto* tile = BoardFixture::item(f.board->mainScreen, "Image9");
        f.board->mainScreen->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(f.board->mainScreen));
        QTest::mouseMove(tile, tile->rect().center());
        QVERIFY(tile->isMouseOver());
        QVERIFY(f.board->mainScreen->grab().save(QDir(dir).filePath(QStringLiteral("Form1-glow.png"))));
    }
};

VESTOGRAD_TEST_MAIN(TestLook)
#include "test_look.moc"

#include "Unit10.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "Widgets.h"
#include "data/DataModuleUnit.h"
#include "db/Controls.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

const struct {
    QSize client;  // at first; the visitor may resize it
    int fontPx;
} look{
    .client = {990, 388},
    .fontPx = 11,
};

}  // namespace

TForm10::TForm10() : Screen(QStringLiteral("Результат поиска"), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    setFont(tahoma(look.fontPx));

    // The grid fills the window and follows its size; its columns come from whichever source is bound.
    DBGrid1 = new db::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(windowTitle());
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(DBGrid1);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e->key()); });
}

void TForm10::bindData(data::TDataModule1& dataModule, TForm10&) { DBGrid1->setDataSource(dataModule.FindSource2); }

void TForm10::showResults() {
    show();
    raise();
    activateWindow();
    DBGrid1->setFocus(Qt::ActiveWindowFocusReason);
}

bool TForm10::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens

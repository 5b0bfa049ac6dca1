#include "Unit10.h"

#include <QKeyEvent>

#include "db/Controls.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

const struct {
    QSize client;  // at first; the visitor may resize it
} look{
    .client = {990, 388},
};

}  // namespace

TForm10::TForm10() : Screen(QStringLiteral("Результат поиска"), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    DBGrid1 = new db::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e->key()); });
}

void TForm10::showResults() {
    show();
    raise();
    activateWindow();
}

bool TForm10::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens

#include "Unit10.h"

#include <QKeyEvent>

#include "ui/KeyPreview.h"

namespace screens {

TForm10::TForm10() : Screen(QStringLiteral("Результат поиска"), QSize(990, 388), Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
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

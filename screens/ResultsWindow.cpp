#include "ResultsWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "Widgets.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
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

ResultsWindow::ResultsWindow() : Screen(QStringLiteral("Результат поиска"), look.client, Frame::SizeableToolWindow) {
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

void ResultsWindow::bind(data::DataModule& dataModule) { DBGrid1->setDataSource(dataModule.organisationSearchSource); }

void ResultsWindow::show(db::DataSource* source) {
    DBGrid1->setDataSource(source);
    show();
    raise();
    activateWindow();
    DBGrid1->setFocus(Qt::ActiveWindowFocusReason);
}

bool ResultsWindow::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens

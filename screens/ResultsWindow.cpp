#include "ResultsWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/text/Font.h"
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

ResultsWindow::ResultsWindow() : Screen(QString(), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    setFont(typeface::board(look.fontPx));

    // The grid fills the window and follows its size; its columns come from whichever source is bound.
    resultsGrid_ = new db::DbGrid(this);
    resultsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(resultsGrid_);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return closeOnEscape(e->key()); });
    retranslate();
}

void ResultsWindow::retranslate() {
    setWindowTitle(tr("Результат поиска"));
    resultsGrid_->setAccessibleName(windowTitle());
    if (notice_)
        resultsGrid_->setEmptyAreaText(notice_());
}

void ResultsWindow::bind(data::DataModule& dataModule) {
    resultsGrid_->setDataSource(dataModule.tables.organisations.querySource);
}

void ResultsWindow::showResults(db::DataSource* source, const QString& notice) {
    showResults(
        source, notice.isEmpty() ? std::function<QString()>() : [notice] { return notice; });
}

void ResultsWindow::showResults(db::DataSource* source, std::function<QString()> notice) {
    notice_ = std::move(notice);
    resultsGrid_->setDataSource(source);
    resultsGrid_->setEmptyAreaText(notice_ ? notice_() : QString());
    // A window manager may iconify it whatever its frame allows: a search brings it back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    resultsGrid_->setFocus(Qt::ActiveWindowFocusReason);
}

bool ResultsWindow::closeOnEscape(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens

#include "ResultsWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "LargeCard.h"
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

ResultsWindow::ResultsWindow() : Screen(QStringLiteral("Результат поиска"), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    setFont(typeface::board(look.fontPx));

    // The grid fills the window and follows its size; its columns come from whichever source is bound.
    resultsGrid_ = new db::DbGrid(this);
    resultsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    resultsGrid_->setAccessibleName(windowTitle());
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(resultsGrid_);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return closeOnEscape(e->key()); });
}

void ResultsWindow::bind(data::DataModule& dataModule) {
    resultsGrid_->setDataSource(dataModule.tables.organisations.querySource);
    connect(resultsGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) {
        // Whatever the search found, each of its columns under its title.
        QVector<CardEntry> entries;
        const QAbstractItemModel* model = resultsGrid_->model();
        for (int column = 0; model && column < model->columnCount(); ++column)
            if (!resultsGrid_->isColumnHidden(column))
                entries.append({model->headerData(column, Qt::Horizontal).toString() + QLatin1Char(':'),
                                resultsGrid_->shownText(model->index(row.row(), column))});
        offerCard(entries);
    });
}

void ResultsWindow::showResults(db::DataSource* source, const QString& notice) {
    resultsGrid_->setDataSource(source);
    resultsGrid_->setEmptyAreaText(notice);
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

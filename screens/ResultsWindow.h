#pragma once
// The one search results window, shown over the calling screen.

#include <QPointer>
#include <functional>

#include "Screen.h"

class QPushButton;

namespace db {
class DataSource;
class DbGrid;
}  // namespace db

namespace screens {

enum class Found { Organisations, Ads };
// "Найдено 21 организация", "Найдено 3 объявления", with the count's own Russian form.
QString foundCount(int rows, Found what);

class ResultsWindow : public Screen {
    Q_OBJECT
public:
    ResultsWindow();

    // Shows the rows of `source` in the grid, and the window without blocking, or brings it to
    // the front where it stands, with the keyboard focus in the grid; `notice` goes in the
    // grid's empty area.
    // `searchedFrom`, the box that searched, stays uncovered in kiosk mode.
    void showResults(db::DataSource* source, const QString& notice = QString(), const QWidget* searchedFrom = nullptr);
    // As above, the notice said again in the visitor's language whenever it changes.
    void showResults(db::DataSource* source, std::function<QString()> notice, const QWidget* searchedFrom = nullptr);
    // What the last search came to, as the grid's description gives it to a screen reader: the
    // notice, then the rows' count ("Найдено 21 организация"); "Ничего не найдено" alone.
    QString outcome() const { return outcome_; }
    // The chosen row, each column's title before its text.
    QString spokenDetails() const override;

    // Kiosk mode at `factor` device pixels a design pixel: a "Закрыть" button a finger can hit
    // below the grid, and every showing fits the screen, clear of the box that searched.
    void setKiosk(double factor);
    // The least a target a finger taps measures on a side, in device pixels.
    static constexpr int fingerPixels = 44;

signals:
    // Each search's outcome, the same again included: the visitor asked once more.
    void resultsShown(const QString& outcome);

protected:
    // Starts on the organisation search's rows.
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;

private:
    // Esc closes the window whichever control has the focus; other keys go on to it.
    bool closeOnEscape(int key);
    // The notice and the count, in the visitor's language, on the grid and its description.
    void showOutcome();
    // On the screen whole, the frame included, and off the box that searched when it can be.
    void keepOnScreen();

    QPushButton* closeButton_ = nullptr;  // kiosk mode only
    QPointer<const QWidget> searchedFrom_;

    db::DbGrid* resultsGrid_ = nullptr;  // each search shows its query's data source in it
    std::function<QString()> notice_;
    QString outcome_;
    db::DataSource* organisationResults_ = nullptr;  // the rows a count names as organisations
};

}  // namespace screens

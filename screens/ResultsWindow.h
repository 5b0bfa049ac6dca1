#pragma once
// The one search results window, shown over the calling screen.

#include <QPointer>

#include "Screen.h"

class QPushButton;

namespace db {
class DataSource;
class DbGrid;
}  // namespace db

namespace screens {

class ResultsWindow : public Screen {
    Q_OBJECT
public:
    ResultsWindow();

    // Shows the rows of `source` in the grid, and the window without blocking, or brings it to
    // the front where it stands, with the keyboard focus in the grid; `notice` goes in the
    // grid's empty area.
    // `searchedFrom`, the box that searched, stays uncovered in kiosk mode.
    void showResults(db::DataSource* source, const QString& notice = QString(), const QWidget* searchedFrom = nullptr);

    // Kiosk mode at `factor` device pixels a design pixel: a "Закрыть" button a finger can hit
    // below the grid, and every showing fits the screen, clear of the box that searched.
    void setKiosk(double factor);
    // The least a target a finger taps measures on a side, in device pixels.
    static constexpr int fingerPixels = 44;

protected:
    // Starts on the organisation search's rows.
    void bind(data::DataModule& dataModule) override;

private:
    // Esc closes the window whichever control has the focus; other keys go on to it.
    bool closeOnEscape(int key);
    // On the screen whole, the frame included, and off the box that searched when it can be.
    void keepOnScreen();

    QPushButton* closeButton_ = nullptr;  // kiosk mode only
    QPointer<const QWidget> searchedFrom_;

    db::DbGrid* resultsGrid_ = nullptr;  // each search shows its query's data source in it
};

}  // namespace screens

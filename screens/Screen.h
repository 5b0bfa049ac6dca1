#pragma once
// What every window of the board shares: caption, frame, fixed client size,
// first-show placement, the show, hide and close hooks, and the banner with its timer.

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace scene {
class Text;
}
namespace data {
class DataModule;
}

namespace screens {

class ResultsWindow;

enum class Frame { SingleFixed, SizeableToolWindow };

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString& caption, QSize clientSize, Frame frame);

    // The window whose bounds a first showing is centred over; none: the desktop.
    void setPlacementAnchor(QWidget* anchor) { anchor_ = anchor; }
    bool placed() const { return placed_; }

    QTimer* Timer1 = nullptr;

    // Binds the screen's controls to the data module's sources, once, after start-up
    // has created everything; searches show their rows in `results`.
    virtual void bindData(data::DataModule& dataModule, ResultsWindow& results) {
        (void)dataModule;
        (void)results;
    }

    // The show hook: writes the banner where it is first written at show.
    virtual void FormShow();
    // Timer1's tick: writes the banner.
    virtual void Timer1Timer();

signals:
    // A close request was granted: the window is hidden, the move it leads to is the caller's.
    void closed();

protected:
    enum class BannerFirstWrite { AtShow, ByFormCreate };
    // Names the item the date and time line goes into and starts Timer1 (1000 ms, from creation to exit).
    void setBanner(scene::Text* item, BannerFirstWrite first = BannerFirstWrite::AtShow);
    // Writes a freshly built date and time line into the banner.
    void writeBanner();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeFirstTime();

    QPointer<QWidget> anchor_;
    bool placed_ = false;
    scene::Text* banner_ = nullptr;
    bool bannerAtShow_ = false;
};

}  // namespace screens

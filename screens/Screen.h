#pragma once
// What every window of the board shares: caption, frame, fixed client size,
// first-show placement, the show, hide and close hooks, and the banner with its timer.

#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace scene {
class Text;
}
namespace data {
class DataModule;
}

namespace screens {

class ResultsWindow;
class LowVision;
struct CardEntry;

enum class Frame { SingleFixed, SizeableToolWindow };

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString& caption, QSize clientSize, Frame frame);

    // The window whose bounds a first showing is centred over; none: the desktop.
    void setPlacementAnchor(QWidget* anchor) { anchor_ = anchor; }
    bool placed() const { return placed_; }
    // Places the window for good: showings keep it there.
    void placeAt(QPoint at) {
        placed_ = true;
        move(at);
    }

    // Binds the screen's controls to the data module's sources and connects what reaches the
    // catalogue, once, after start-up has created everything; searches show their rows in `results`.
    void bindData(data::DataModule& dataModule, ResultsWindow& results);

    // The low-vision mode, which every screen follows; none: it is never on.
    void setLowVision(LowVision* mode) { lowVision_ = mode; }

    // The screen's own way back one level, as its return button goes (closing what that
    // button closes); false where there is none, as on the main screen.
    virtual bool returnOneLevel() { return false; }

    // A board that speaks: a screen with a details panel puts its "Озвучить" button on it.
    virtual void offerSpeech() {}
    // What the details panel says of its row: empty while the panel is hidden or has no row,
    // and on a screen without one.
    virtual QString spokenDetails() const { return {}; }

signals:
    // The "Озвучить" button: the details panel's text, again.
    void speechRequested();
    // A close request was granted: the window is hidden, the move it leads to is the caller's.
    void closed();

protected:
    // The show hook: writes the banner where it is first written at show.
    virtual void onShown();

    // What a screen binds once the data module exists: its data-aware controls and every handler
    // that reaches the catalogue, which is therefore never called before. A handler runs its
    // operation through ui::reportFailure, so a failure is shown and never unwinds through a signal.
    virtual void bind(data::DataModule& dataModule) { (void)dataModule; }
    // Set from bindData() on.
    data::DataModule& dataModule() const { return *dataModule_; }
    bool bound() const { return dataModule_ != nullptr; }
    ResultsWindow& results() const { return *results_; }

    enum class BannerFirstWrite { AtShow, AtCreation };
    // Names the item the date and time line goes into and starts its timer (1000 ms, from creation to exit).
    void setBanner(scene::Text* item, BannerFirstWrite first = BannerFirstWrite::AtShow);
    // Writes a freshly built date and time line into the banner.
    void writeBanner();

    // Sets each of the screen's own texts in the visitor's language: called by each screen at the
    // end of its construction, and again at every language change.
    virtual void retranslate() {}
    // A tap on a row: in the low-vision mode its details on a large card over this screen.
    void offerCard(const QVector<CardEntry>& entries);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeFirstTime();
    // The banner timer's tick.
    void tickBanner();

    data::DataModule* dataModule_ = nullptr;
    ResultsWindow* results_ = nullptr;
    LowVision* lowVision_ = nullptr;
    QPointer<QWidget> anchor_;
    bool placed_ = false;
    scene::Text* banner_ = nullptr;
    QTimer* bannerTimer_ = nullptr;
    bool bannerAtShow_ = false;
    bool bannerWritten_ = false;  // else it holds its design text
};

}  // namespace screens

#pragma once
// The application object: its title, and the default handler for failures that
// no event handler catches.

#include <QApplication>

namespace app {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;
    // The error box's caption follows the visitor's language.
    bool event(QEvent* event) override;

    static QString title();
};

}  // namespace app

#pragma once
// The board's own texts stand in the sources in Russian; a look table marks its texts with
// QT_TRANSLATE_NOOP, and a screen's retranslate() looks them up in the visitor's language.

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QString>

namespace screens {

inline QString translated(const char* context, const QString& source) {
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

// A button that says its text again when the visitor switches the language.
class TranslatedButton : public QPushButton {
public:
    // The context and text as QT_TRANSLATE_NOOP marks them: they must outlive the button.
    TranslatedButton(const char* context, const char* source, QWidget* parent)
        : QPushButton(QCoreApplication::translate(context, source), parent), context_(context), source_(source) {}

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            setText(QCoreApplication::translate(context_, source_));
        QPushButton::changeEvent(event);
    }

private:
    const char* context_;
    const char* source_;
};

}  // namespace screens

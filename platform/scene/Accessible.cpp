#include "Accessible.h"

#include <QAccessibleWidget>

#include "Shapes.h"

namespace scene {

namespace {

class ItemAccessible : public QAccessibleWidget {
public:
    explicit ItemAccessible(Item* item) : QAccessibleWidget(item, roleOf(item)) {
        if (item->isClickable())
            addControllingSignal(QStringLiteral("clicked()"));
    }

    static QAccessible::Role roleOf(Item* item) {
        if (item->isClickable())
            return QAccessible::Button;
        if (qobject_cast<Text*>(item))
            return QAccessible::StaticText;
        if (qobject_cast<Image*>(item))
            return QAccessible::Graphic;
        return QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty())
                if (auto* text = qobject_cast<Text*>(widget()))
                    return text->text();
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        auto* item = static_cast<Item*>(widget());
        return item->isClickable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        auto* item = static_cast<Item*>(widget());
        if (action == pressAction() && item->isClickable())
            item->click();
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* item = qobject_cast<Item*>(object))
        return new ItemAccessible(item);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

}  // namespace scene

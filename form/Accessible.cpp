#include "Accessible.h"

#include "Form.h"
#include "Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(TLabel* label)
        : QAccessibleWidget(label, label->OnClick ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const TLabel*>(widget())->Lines().join(QLatin1Char('\n')).trimmed();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        return s;
    }

    // A clickable label offers the press action, so that a screen reader or voice control can
    // do what a click does. It runs the click handler only: the colours follow the pointer,
    // and no pointer took part. A hidden label offers nothing, also to a client that still
    // holds on to it from an earlier screen.
    QStringList actionNames() const override
    {
        if (Pressable())
            return {pressAction()};
        return {};
    }

    // While a left press on a label is held, the action is refused: the release of that press
    // is still to come and will be a click of its own, and one gesture must not answer twice.
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && Pressable() && !PressHeld())
            Label()->DoClick();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TLabel* Label() const { return static_cast<TLabel*>(widget()); }
    bool PressHeld() const
    {
        const auto* form = dynamic_cast<const TForm*>(Label()->parentWidget());
        return form && form->KeepsMouse();
    }
    bool Pressable() const { return Label()->OnClick && Label()->isVisible(); }
};

// The form's children for assistive technology: its labels that are shown, in creation order.
class FormInterface : public QAccessibleWidget {
public:
    explicit FormInterface(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(Shown().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<TLabel*> shown = Shown();
        if (index < 0 || index >= int(shown.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<TLabel*> shown = Shown();
        for (size_t i = 0; i < shown.size(); ++i) {
            if (child && child->object() == shown[i])
                return int(i);
        }
        return -1;
    }

private:
    std::vector<TLabel*> Shown() const
    {
        std::vector<TLabel*> shown;
        for (TLabel* label : static_cast<const TForm*>(widget())->Labels()) {
            if (!label->isHidden())
                shown.push_back(label);
        }
        return shown;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new LabelInterface(label);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new FormInterface(form);
    return nullptr;
}

} // namespace

void Accessible::Install()
{
    QAccessible::installFactory(Factory);
}

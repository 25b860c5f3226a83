#include "Accessible.h"

#include "Form.h"
#include "Label.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>

#include <functional>
#include <utility>

namespace {

// The test that stands in for assistive technology, if one does (see ListenForTesting).
std::function<void(const QString&)>& TestListener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

bool Active()
{
    return QAccessible::isActive() || TestListener();
}

// A form's labels that are shown, in creation order.
std::vector<TLabel*> ShownLabels(const TForm* form)
{
    std::vector<TLabel*> shown;
    for (TLabel* label : form->Labels()) {
        if (!label->isHidden())
            shown.push_back(label);
    }
    return shown;
}

const QString kSentenceEnds = QStringLiteral(".?!:;\u2026");

// A label's text as speech reads it. Most labels break their lines only to fit their box,
// mostly within a sentence, so their lines are read on as one line. A label whose lines are
// sentences of their own ends each line that has no end of its own with a full stop, so that
// speech pauses between them as the eye does; the label itself draws its text as it is.
QString SpokenText(const TLabel* label)
{
    QStringList lines;
    for (const QString& line : label->Lines()) {
        QString spoken = line.simplified();
        if (!spoken.isEmpty())
            lines.append(spoken);
    }
    if (label->LinesAreSentences()) {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!kSentenceEnds.contains(lines[i].back()))
                lines[i] += QLatin1Char('.');
        }
    }
    return lines.join(QLatin1Char(' '));
}

// What a form shows, as one text: the shown labels' texts one after another, each ending a
// sentence.
QString ScreenText(const TForm* form)
{
    QStringList sentences;
    for (const TLabel* label : ShownLabels(form)) {
        QString sentence = SpokenText(label);
        if (sentence.isEmpty())
            continue;
        if (!kSentenceEnds.contains(sentence.back()))
            sentence += QLatin1Char('.');
        sentences.append(sentence);
    }
    return sentences.join(QLatin1Char(' '));
}

// Gathers the changes to one form's screen and announces the screen once they are over, if
// what it shows is not what was last announced: a handler may hide a label and show it again,
// or give a hidden label a new text, and the player sees nothing new. It belongs to the form,
// so it lives as long as the form does.
//
// Qt 6.8 has an announcement event, which screen readers speak as it is (Orca from 46 on).
// Before it, what Orca presents of itself, without the focus, is a notification being shown:
// so the announcer is also an accessible notification, whose text is the screen's, and it is
// shown again with each new screen. Never both, or the screen is spoken twice.
class Announcer : public QObject {
    Q_OBJECT

public:
    static Announcer* Of(TForm* form)
    {
        auto* announcer = form->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
        return announcer ? announcer : new Announcer(form);
    }

    void Schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(this, &Announcer::Announce, Qt::QueuedConnection);
    }

    TForm* Form() const { return static_cast<TForm*>(parent()); }
    // The screen last announced.
    const QString& Text() const { return text_; }
    // Assistive technology that starts anew has heard nothing yet.
    void Forget() { text_.clear(); }

private:
    explicit Announcer(TForm* form) : QObject(form) {}

    void Announce()
    {
        pending_ = false;
        if (!Form()->isVisible()) {
            text_.clear();
            return;
        }
        if (!Active())
            return;
        const QString text = ScreenText(Form());
        if (text.isEmpty() || text == text_)
            return;
        text_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent event(Form(), text_);
#else
        QAccessibleEvent event(this, QAccessible::ObjectShow);
#endif
        QAccessible::updateAccessibility(&event);
        if (TestListener())
            TestListener()(text_);
    }

    bool pending_ = false;
    QString text_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notification stands wholly outside the form's tree: it has no parent, and no one has it
// among their children. Were it the form's child, a screen reader's review of the window would
// read the screen twice, once in its labels and once in the notification; and a parent that
// did not list it would lead a client that walks up from it into a tree that has no place for
// it.
class NotificationInterface : public QAccessibleObject {
public:
    explicit NotificationInterface(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Announcer*>(object())->Text() : QString();
    }

    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};
#endif

// Assistive technology that starts while a form is shown hears what it shows; once it stops,
// what it heard is forgotten, so that the next one to start hears the screen too.
class LateStart : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TForm*>(window);
            if (!form)
                continue;
            if (!active)
                Announcer::Of(form)->Forget();
            else if (form->isVisible())
                Announcer::Of(form)->Schedule();
        }
    }
};

LateStart& TheLateStart()
{
    static LateStart observer;
    return observer;
}

class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(TLabel* label)
        : QAccessibleWidget(label, label->OnClick ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name holds no line break: a screen reader's flat review stops a name at its
        // first line break, and would leave the rest of a long question unread.
        if (t == QAccessible::Name)
            return SpokenText(static_cast<const TLabel*>(widget()));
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
    std::vector<TLabel*> Shown() const { return ShownLabels(static_cast<const TForm*>(widget())); }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new LabelInterface(label);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new FormInterface(form);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new NotificationInterface(announcer);
#endif
    return nullptr;
}

} // namespace

void Accessible::Install()
{
    QAccessible::installFactory(Factory);
    QAccessible::installActivationObserver(&TheLateStart());
}

void Accessible::ListenForTesting(std::function<void(const QString&)> listener)
{
    TestListener() = std::move(listener);
    TheLateStart().accessibilityActiveChanged(bool(TestListener()));
}

void Accessible::ScreenChanged(QWidget* control)
{
    if (!Active())
        return;
    if (auto* form = dynamic_cast<TForm*>(control->window()))
        Announcer::Of(form)->Schedule();
}

#include "Accessible.moc"

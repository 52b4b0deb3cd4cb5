// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "announcement.h"
#include "form.h"
#include "group_box.h"
#include "label.h"
#include "panel.h"
#include "radio_button.h"
#include "spin_edit.h"
#include "spin_edit_accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>

namespace {

// "&Level" reads "Level"; "&&" stays one ampersand.
QString withoutAccessKey(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (++i == caption.size())
                break;
        }
        text += caption[i];
    }
    return text;
}

// The main window is a frame; the tool windows are the dialogs, modal while ShowModal runs them.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        // Asked each time: the form description makes a window a tool window after construction.
        return form()->toolWindow() ? QAccessible::Dialog : QAccessible::Window;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = form()->isModal();
        return state;
    }

private:
    TForm* form() const { return static_cast<TForm*>(widget()); }
};

// The bevelled panels only arrange the controls: a filler, the role a screen reader passes over
// without a word, so the controls read as if they stood on the window itself.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(TPanel* panel) : QAccessibleWidget(panel, QAccessible::Client) {}
};

// A label that opens its text as a web address when clicked: a link, whose press action runs the
// same handlers as the click.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = label()->text();
        return text;  // the description is the hint: the full address
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (label()->isEnabled())
            label()->Click();
    }

private:
    TLabel* label() const { return static_cast<TLabel*>(widget()); }
};

// A group box reports its own enabled state (the greyed caption), not Qt's, which it never
// changes so that the controls inside keep theirs.
class GroupBoxAccessible : public QAccessibleWidget {
public:
    explicit GroupBoxAccessible(TGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = withoutAccessKey(box()->title());
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!box()->BoxEnabled())
            state.disabled = true;
        return state;
    }

private:
    TGroupBox* box() const { return static_cast<TGroupBox*>(widget()); }
};

// A level button. Qt's own interface names the group box around a button as the button's label,
// and a screen reader entering the group then says the group's name twice: once for the box it
// enters, once as the button's group. The box is the button's parent, which tells the same.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(TRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        // Not QAccessibleWidget's name, which would be the box's title (it reads a group box
        // around a widget as its buddy).
        if (t == QAccessible::Name) {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? withoutAccessKey(button()->text()) : name;
        }
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Accelerator && text.isEmpty())
            text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
        const QObject* box = qobject_cast<TGroupBox*>(button()->parentWidget());
        related.removeIf([box](const auto& relation) {
            return box && relation.second == QAccessible::Label && relation.first->object() == box;
        });
        return related;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != toggleAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (button()->isEnabled())
            button()->toggle();  // as Qt's own: an unchecked button becomes checked, the checked one stays
    }

private:
    TRadioButton* button() const { return static_cast<TRadioButton*>(widget()); }
};

// An announcement: a notification named by its text, with nothing inside. It stands directly
// under the application, as a desktop notification does: Orca reads out the dialogs a
// notification is in before its text ("Edit Country dialog"), which the user, in that dialog,
// already knows.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(TAnnouncement* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcement()->Text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    TAnnouncement* announcement() const { return static_cast<TAnnouncement*>(object()); }
};

// Qt asks once per class of the object's ancestry, most derived first; answering only for the
// class itself makes a subclass (TForm1) get its base's interface (TForm) and nothing else.
QAccessibleInterface* createAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm")) {
        if (auto* form = qobject_cast<TForm*>(object))
            return new FormAccessible(form);
    } else if (className == QLatin1String("TPanel")) {
        if (auto* panel = qobject_cast<TPanel*>(object))
            return new PanelAccessible(panel);
    } else if (className == QLatin1String("TLabel")) {
        // A plain label stays Qt's static text.
        if (auto* label = qobject_cast<TLabel*>(object); label && label->IsLink())
            return new LinkAccessible(label);
    } else if (className == QLatin1String("TGroupBox")) {
        if (auto* box = qobject_cast<TGroupBox*>(object))
            return new GroupBoxAccessible(box);
    } else if (className == QLatin1String("TRadioButton")) {
        if (auto* button = qobject_cast<TRadioButton*>(object))
            return new RadioButtonAccessible(button);
    } else if (className == QLatin1String("TAnnouncement")) {
        if (auto* announcement = qobject_cast<TAnnouncement*>(object))
            return new AnnouncementAccessible(announcement);
    } else if (className == QLatin1String("TSpinEdit")) {
        if (auto* spin = qobject_cast<TSpinEdit*>(object))
            return new SpinEditAccessible(spin);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(createAccessible);
}

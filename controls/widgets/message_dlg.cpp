// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "message_dlg.h"

#include "focus_ring.h"
#include "hide_between_frames.h"
#include "question_icon.h"
#include "window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <utility>

// The box's icon label is found by the name Qt 6.4 gives it: QMessageBox::setIconPixmap would set
// the icon to NoIcon, and the box would no longer be a question. qt_internals_tests fails when the
// name no longer finds the label.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4: run qt_internals_tests (tests/controls) to check QMessageBox's icon label name, then widen this range"
#endif

namespace {

// Some desktops (the GNOME button layout) put No before Yes; the box keeps Windows' order everywhere.
class WindowsButtonOrder : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A proxy without a base style builds a style of its own, polishing included, which would cost
// every box that much: one is kept for the application's life, and made again only when the
// application's style has changed since.
QStyle* WindowsButtonOrderStyle()
{
    static QPointer<WindowsButtonOrder> style;
    static QString madeFor;
    const QString current = QApplication::style()->name();
    if (!style || madeFor != current) {
        delete style.data();
        style = new WindowsButtonOrder;  // owned by the application object, below
        style->setParent(qApp);
        madeFor = current;
    }
    return style.data();
}

// A message box whose frame is centred on the screen (Qt's own guess at the frame puts it too
// high) and whose question icon is drawn at the screen's pixel density.
// Its focused button shows the focus from the start, as the dialogs do.
class ScreenCentredBox : public QMessageBox {
public:
    template <class... Args>
    explicit ScreenCentredBox(Args&&... args) : QMessageBox(std::forward<Args>(args)...)
    {
        UseFocusRings(this);
    }

    // Before the box is shown, so that its layout is settled by the first paint: a new pixmap
    // once the box is up lays it out and paints it again.
    void UseSharpIcon()
    {
        if (icon() != QMessageBox::Question)
            return;
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            iconRatio_ = devicePixelRatioF();
            label->setPixmap(CachedQuestionIcon(size, iconRatio_));
        }
    }

    ~ScreenCentredBox() override { AwaitFrameThread(this); }

    // However the box closes (a button, a key, the title bar), it goes between frames as the
    // dialogs do: Qt 6.4 hides it on a button, Enter or Esc without calling done().
    void setVisible(bool visible) override
    {
        if (!HidesBetweenFrames(this, visible))
            QMessageBox::setVisible(visible);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Shown on a screen of another density than the one the icon was drawn for.
        if (!event->spontaneous() && iconRatio_ != 0 && devicePixelRatioF() != iconRatio_)
            UseSharpIcon();
        QMessageBox::showEvent(event);  // settles the box's size
        if (event->spontaneous())
            return;
        if (layout())
            layout()->activate();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(FirstShowFramePosition(screen->availableGeometry(), size().grownBy(ExpectedFrameMargins(*this))));
        ShowFocusFromKeyboard(this);
    }

private:
    qreal iconRatio_ = 0;
};

std::optional<ConfirmAnswer>& NextConfirmAnswer()
{
    static std::optional<ConfirmAnswer> answer;
    return answer;
}

// Runs the box modally, then hands the activation back to the window that had it, as a window
// manager does for a transient, so the keyboard goes on where the user left it (without a window
// manager nothing else would).
void ExecHandingBack(QMessageBox& box)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    box.exec();
    if (active && active->isVisible())
        active->activateWindow();
}

}  // namespace

void SetNextConfirmAnswer(std::optional<ConfirmAnswer> answer)
{
    NextConfirmAnswer() = std::move(answer);
}

int ConfirmYesNo(const QString& text)
{
    if (std::optional<ConfirmAnswer> answer = std::exchange(NextConfirmAnswer(), std::nullopt)) {
        if (answer->asked)
            answer->asked(text);
        return answer->result;
    }
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("YesButton"));
    no->setObjectName(QStringLiteral("NoButton"));
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
        buttons->setStyle(WindowsButtonOrderStyle());
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.UseSharpIcon();
    ExecHandingBack(box);

    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return mrYes;
    if (clicked == no)
        return mrNo;  // No, Esc, and the title bar's close box (Qt reports the escape button)
    return mrCancel;
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    ScreenCentredBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    ExecHandingBack(box);
}

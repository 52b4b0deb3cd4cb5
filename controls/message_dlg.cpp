#include "message_dlg.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>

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

}  // namespace

int ConfirmYesNo(const QString& text)
{
    WindowsButtonOrder order;  // outlives the box, which does not own it
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("YesButton"));
    no->setObjectName(QStringLiteral("NoButton"));
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
        buttons->setStyle(&order);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return mrYes;
    if (clicked == no)
        return mrNo;  // No, Esc, and the title bar's close box (Qt reports the escape button)
    return mrCancel;
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

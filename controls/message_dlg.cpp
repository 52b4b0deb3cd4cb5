#include "message_dlg.h"

#include "form.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <cmath>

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

// A message box whose frame is centred on the screen (Qt's own guess at the frame puts it too
// high) and whose question icon is drawn at the screen's pixel density.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous() && icon() == QMessageBox::Question) {
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
                const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
                label->setPixmap(QuestionIcon(size, devicePixelRatioF()));
            }
        }
        QMessageBox::showEvent(event);  // settles the box's size
        if (event->spontaneous())
            return;
        if (layout())
            layout()->activate();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(FirstShowFramePosition(screen->availableGeometry(), size().grownBy(ExpectedFrameMargins(*this))));
    }
};

}  // namespace

QPixmap QuestionIcon(int size, qreal devicePixelRatio)
{
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // In logical units from here on: the painter scales to the image's pixels.
    const QRectF disc(0.5, 0.5, size - 1.0, size - 1.0);
    QRadialGradient shade(disc.center() - QPointF(size / 6.0, size / 6.0), size * 0.75);
    shade.setColorAt(0, QColor(0x5a, 0x9b, 0xf0));
    shade.setColorAt(1, QColor(0x1c, 0x4f, 0xa8));
    painter.setPen(QPen(QColor(0x12, 0x3a, 0x80), 1.0));
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 0.7))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    return QPixmap::fromImage(image);
}

int ConfirmYesNo(const QString& text)
{
    WindowsButtonOrder order;  // outlives the box, which does not own it
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton);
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
    ScreenCentredBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The confirmation box on a desktop whose button layout puts No before Yes (GNOME's): a plain
// message box follows the desktop there, the confirmation box keeps Yes, then No. However it is
// answered, it goes between frames (hide_between_frames.h).

#include "gui_test_support.h"

#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>

#include <algorithm>

namespace {

// What a GNOME desktop's platform theme makes the style answer for the button order.
class GnomeButtonLayout : public QProxyStyle {
public:
    GnomeButtonLayout() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The roles of a box's buttons as they stand on screen, left to right.
QList<QMessageBox::ButtonRole> rolesLeftToRight(QMessageBox* box)
{
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QList<QMessageBox::ButtonRole> roles;
    for (QAbstractButton* button : buttons)
        roles << box->buttonRole(button);
    return roles;
}

enum class Answer { ClickYes, ClickNo, Enter, Escape, CloseBox };

}  // namespace

Q_DECLARE_METATYPE(Answer)

class TestConfirmBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new GnomeButtonLayout);  // the application owns it
    }

    // The desktop stood in for: a box that leaves the order to it shows No, then Yes.
    void plainBoxPutsNoFirst()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Plain"), QStringLiteral("Go on?"),
                        QMessageBox::Yes | QMessageBox::No);
        // Not one of ours: it goes as ours do, whatever the test's outcome.
        const auto down = qScopeGuard([&box] {
            HideBetweenFrames(&box);
            AwaitFrameThread(&box);
        });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(rolesLeftToRight(&box), (QList<QMessageBox::ButtonRole>{QMessageBox::NoRole, QMessageBox::YesRole}));
    }

    void confirmationKeepsYesThenNo_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("Yes clicked") << Answer::ClickYes << int(mrYes);
        QTest::newRow("No clicked") << Answer::ClickNo << int(mrNo);
        QTest::newRow("Enter: Yes is the default") << Answer::Enter << int(mrYes);
        QTest::newRow("Esc: No is the escape") << Answer::Escape << int(mrNo);
        QTest::newRow("title bar's close: the escape") << Answer::CloseBox << int(mrNo);
    }

    void confirmationKeepsYesThenNo()
    {
        QFETCH(Answer, answer);
        QFETCH(int, result);
        QList<QMessageBox::ButtonRole> roles;
        QList<const QWidget*> hiddenBetweenFrames;
        ObserveHidesBetweenFrames([&](const QWidget* window) { hiddenBetweenFrames << window; });
        const auto stopObserving = qScopeGuard([] { ObserveHidesBetweenFrames({}); });
        const QWidget* shown = nullptr;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            roles = rolesLeftToRight(box);
            shown = box;
            switch (answer) {
            case Answer::ClickYes: QTest::mouseClick(GuiTest::BoxButton(box, "YesButton"), Qt::LeftButton); break;
            case Answer::ClickNo: QTest::mouseClick(GuiTest::BoxButton(box, "NoButton"), Qt::LeftButton); break;
            case Answer::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Answer::CloseBox: box->close(); break;  // what the compositor's close request does
            }
        });
        QCOMPARE(ConfirmYesNo(QStringLiteral("Are you sure you want to delete: Chad")), result);
        QVERIFY(driver.Ran());
        QCOMPARE(roles, (QList<QMessageBox::ButtonRole>{QMessageBox::YesRole, QMessageBox::NoRole}));
        QCOMPARE(hiddenBetweenFrames, QList<const QWidget*>{shown});
    }
};

QUORLANE_GUI_TEST_MAIN(TestConfirmBox)
#include "test_confirm_box.moc"

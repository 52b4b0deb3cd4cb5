// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The Qt 6.4 behaviour and internals the controls work around or recognise (CONTRIBUTING, "Qt 6.4
// work-arounds"). Each case fails once Qt no longer behaves so: then the work-around named in its
// message can go, or must find Qt's object another way.

#include "outside_text.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <memory>

class TestQtInternals : public QObject {
    Q_OBJECT

private slots:
    // OffersText and OfferedText (controls/outside/outside_text.h) read the UTF-8 text themselves.
    void hasTextOverlooksUtf8Charset()
    {
        QMimeData data;
        data.setData(QStringLiteral("text/plain;charset=utf-8"), QByteArrayLiteral("caf\xc3\xa9"));
        QVERIFY2(!data.hasText(), "QMimeData::hasText() now sees text/plain;charset=utf-8: OffersText's own look can go");
        QCOMPARE(data.text(), QStringLiteral(u"café"));
        QVERIFY(OffersText(&data));
        QCOMPARE(OfferedText(&data), QStringLiteral(u"café"));
    }

    // ScreenCentredBox::UseSharpIcon (controls/widgets/message_dlg.cpp) finds the label by name.
    void messageBoxIconLabelByName_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("question") << int(QMessageBox::Question);
        QTest::newRow("critical") << int(QMessageBox::Critical);
    }

    void messageBoxIconLabelByName()
    {
        QFETCH(int, icon);
        QMessageBox box(QMessageBox::Icon(icon), QStringLiteral("Confirm"), QStringLiteral("Sure?"), QMessageBox::Ok);
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY2(label, "QMessageBox's icon label is no longer named qt_msgboxex_icon_label");
        QVERIFY(!label->pixmap().isNull());
        // The label is the box's icon: a new pixmap there is what the box shows.
        QCOMPARE(label->pixmap().size() / label->pixmap().devicePixelRatio(), box.iconPixmap().size() / box.iconPixmap().devicePixelRatio());
        QPixmap replaced(7, 7);
        replaced.fill(Qt::red);
        label->setPixmap(replaced);
        QCOMPARE(box.iconPixmap().size(), QSize(7, 7));
        QCOMPARE(box.icon(), QMessageBox::Icon(icon));
    }

    // ExecSpinEditMenu (controls/widgets/spin_edit_menu.cpp) builds Qt's line-edit items again
    // with Qt's own source texts, so that Qt's translations name them as in any line edit.
    void lineEditMenuTexts()
    {
        QLineEdit line(QStringLiteral("text"));
        const std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
        }
        const QStringList ours = {QLineEdit::tr("&Undo"), QLineEdit::tr("&Redo"),   QLineEdit::tr("Cu&t"),
                                  QLineEdit::tr("&Copy"), QLineEdit::tr("&Paste"),  QLineEdit::tr("Delete"),
                                  QLineEdit::tr("Select All")};
        QCOMPARE(texts, ours);
    }

    // SpinEditAccessible (controls/access/spin_edit_accessible.cpp) reads the spin edit's number
    // from its text: Qt's spin-box interface reads a "value" property, which a spin box that is
    // its text alone (as TSpinEdit is) does not have.
    void spinBoxInterfaceReadsNoValueFromTheText()
    {
        class TextOnlySpinBox : public QAbstractSpinBox {
        public:
            TextOnlySpinBox() { lineEdit()->setText(QStringLiteral("12")); }
        };
        TextOnlySpinBox spin;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&spin);
        QVERIFY(iface);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY2(value, "Qt's spin-box interface has no value interface any more: re-check SpinEditAccessible");
        QVERIFY2(value->currentValue().toInt() != 12 && value->maximumValue().toInt() == 0,
                 "Qt's spin-box interface now reads the text's number: SpinEditAccessible's value may go");
    }
};

QTEST_MAIN(TestQtInternals)
#include "test_qt_internals.moc"

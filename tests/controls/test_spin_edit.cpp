// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "beep_counter.h"
#include "button_face.h"
#include "regional_settings.h"
#include "spin_edit.h"
#include "unsupported_window_calls.h"
#include "ui_spin_edit_form.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Pins the decimal separator for one test; the next Reload() puts the locale's back.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(char decimal)
    {
        RegionalSettings::Override(decimal == ',' ? '.' : ',', decimal);
    }
    ~DecimalSeparatorScope() { RegionalSettings::Reload(); }
};

// A spin edit whose line edit the test can reach, and that tells where the style puts its
// arrow buttons.
class ProbedSpinEdit : public TSpinEdit {
public:
    using TSpinEdit::TSpinEdit;
    using TSpinEdit::lineEdit;
    using TSpinEdit::stepEnabled;
    QPoint centreOf(QStyle::SubControl part) const
    {
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_SpinBox, &opt, part, this).center();
    }
};

enum class Input { UpKey, DownKey, CtrlUp, CtrlDown, PageUp, PageDown, Wheel, CtrlWheel };

void send(TSpinEdit& spin, Input input, int wheelDelta)
{
    switch (input) {
    case Input::UpKey: QTest::keyClick(&spin, Qt::Key_Up); break;
    case Input::DownKey: QTest::keyClick(&spin, Qt::Key_Down); break;
    case Input::CtrlUp: QTest::keyClick(&spin, Qt::Key_Up, Qt::ControlModifier); break;
    case Input::CtrlDown: QTest::keyClick(&spin, Qt::Key_Down, Qt::ControlModifier); break;
    case Input::PageUp: QTest::keyClick(&spin, Qt::Key_PageUp); break;
    case Input::PageDown: QTest::keyClick(&spin, Qt::Key_PageDown); break;
    case Input::Wheel:
    case Input::CtrlWheel: {
        const QPointF at(spin.width() / 2.0, spin.height() / 2.0);
        QWheelEvent event(at, spin.mapToGlobal(at), QPoint(), QPoint(0, wheelDelta), Qt::NoButton,
                          input == Input::CtrlWheel ? Qt::ControlModifier : Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&spin, &event);
        break;
    }
    }
}

// The colour the field is painted with: right of the text, and in the gap between the frame
// and the line edit, which the spin box paints itself. Invalid when the two differ.
QColor fieldColour(ProbedSpinEdit& spin)
{
    const QImage image = spin.grab().toImage();
    const QRect field = spin.lineEdit()->geometry();
    const QColor inEdit = image.pixelColor(field.right() - 3, field.center().y());
    const QColor inGap = image.pixelColor(field.left() - 1, field.center().y());
    return inEdit == inGap ? inEdit : QColor();
}

}  // namespace

Q_DECLARE_METATYPE(Input)

// A spin edit and a plain line edit in one shown window, so the focus can go between them.
struct BesideALineEdit {
    QWidget window;
    ProbedSpinEdit* spin = new ProbedSpinEdit;
    QLineEdit* other = new QLineEdit;

    BesideALineEdit()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
    }
    bool Active()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QuietUnsupportedWindowCalls(); }
    void init() { QApplication::clipboard()->clear(); }

    void startsAtZero();
    void valueReadsTheText_data();
    void valueReadsTheText();
    void setValueWritesPlainDecimal_data();
    void setValueWritesPlainDecimal();
    void range_data();
    void range();

    void typing_data();
    void typing();
    void refusalsKeepWorkingAfterUnreadableText();
    void clipboardAndUndoShortcuts();
    void insertPastedText_data();
    void insertPastedText();
    void insertPastedTextNeedsAnEditableControl();

    void stepping_data();
    void stepping();
    void wheelAddsUpPartialNotches_data();
    void wheelAddsUpPartialNotches();
    void noSteppingWhenReadOnlyOrDisabled();
    void arrowButtons();
    void holdingTheUpButtonRepeats();
    void focusOutLeavesTheTextAsTyped();
    void asksForNoInputMethod();

    void buttonFaceBackground();
    void propertiesFromAUiFile();
};

void TestSpinEdit::startsAtZero()
{
    ProbedSpinEdit spin;
    QCOMPARE(spin.text(), QStringLiteral("0"));
    QCOMPARE(spin.Value(), 0);
    QCOMPARE(spin.Tag(), 0);
    QCOMPARE(spin.MinValue(), 0);
    QCOMPARE(spin.MaxValue(), 0);
    QVERIFY(!UsesButtonFaceBackground(&spin));
}

void TestSpinEdit::valueReadsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "-42" << -42;
    QTest::newRow("blanks before hex") << "  $FF" << 255;
    QTest::newRow("all 32 bits") << "$FFFFFFFF" << -1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("decimal separator") << "1.5" << 0;
    QTest::newRow("trailing blank") << "12 " << 0;
    QTest::newRow("out of range") << "2147483648" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12") << 0;
    QTest::newRow("Latin-1 superscript") << QStringLiteral("1\u00B2") << 0;
}

void TestSpinEdit::valueReadsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    BeepCounter beeps;
    ProbedSpinEdit spin;
    spin.lineEdit()->setText(text);
    QCOMPARE(spin.Value(), value);
    QCOMPARE(spin.text(), text);  // reading never rewrites
    QCOMPARE(beeps.count(), 0);   // nor complains
}

void TestSpinEdit::setValueWritesPlainDecimal_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -5 << "-5";
    QTest::newRow("no grouping") << 1234567 << "1234567";
    QTest::newRow("largest") << kMax << "2147483647";
    QTest::newRow("smallest") << kMin << "-2147483648";
}

void TestSpinEdit::setValueWritesPlainDecimal()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    ProbedSpinEdit spin;
    spin.lineEdit()->setText("abc");
    spin.setValue(value);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.Value(), value);
}

void TestSpinEdit::range_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("writtenText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("read");
    QTest::newRow("inside") << 1 << 10 << 5 << "5" << "7" << 7;
    QTest::newRow("above") << 1 << 10 << 50 << "10" << "50" << 10;
    QTest::newRow("below") << 1 << 10 << -3 << "1" << "0" << 1;
    QTest::newRow("unreadable is MinValue") << 1 << 10 << 5 << "5" << "abc" << 1;
    QTest::newRow("negative range") << -10 << -1 << 0 << "-1" << "-20" << -10;
    QTest::newRow("min above max is no range") << 10 << 1 << 50 << "50" << "abc" << 10;
    QTest::newRow("min equal max is no range") << 7 << 7 << kMin << "-2147483648" << "abc" << 7;
}

void TestSpinEdit::range()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, written);
    QFETCH(QString, writtenText);
    QFETCH(QString, typed);
    QFETCH(int, read);
    ProbedSpinEdit spin;
    spin.setMinValue(minValue);
    spin.setMaxValue(maxValue);
    spin.setValue(written);
    QCOMPARE(spin.text(), writtenText);
    spin.lineEdit()->setText(typed);
    QCOMPARE(spin.Value(), read);
}

void TestSpinEdit::typing_data()
{
    QTest::addColumn<char>("decimalSeparator");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");

    const int none = Qt::NoModifier;
    // Accepted, at the end of "12" or elsewhere.
    QTest::newRow("digit") << '.' << 2 << int(Qt::Key_5) << "5" << none << "125" << 0;
    QTest::newRow("digit in the middle") << '.' << 1 << int(Qt::Key_0) << "0" << none << "102" << 0;
    QTest::newRow("keypad digit") << '.' << 2 << int(Qt::Key_9) << "9" << int(Qt::KeypadModifier)
                                  << "129" << 0;
    QTest::newRow("plus") << '.' << 2 << int(Qt::Key_Plus) << "+" << none << "12+" << 0;
    QTest::newRow("minus first") << '.' << 0 << int(Qt::Key_Minus) << "-" << none << "-12" << 0;
    QTest::newRow("point as separator") << '.' << 1 << int(Qt::Key_Period) << "." << none << "1.2"
                                        << 0;
    QTest::newRow("comma as separator") << ',' << 2 << int(Qt::Key_Comma) << "," << none << "12,"
                                        << 0;
    QTest::newRow("backspace") << '.' << 2 << int(Qt::Key_Backspace) << "\b" << none << "1" << 0;
    QTest::newRow("delete") << '.' << 0 << int(Qt::Key_Delete) << "\x7f" << none << "2" << 0;
    QTest::newRow("arrow key") << '.' << 0 << int(Qt::Key_Right) << "" << none << "12" << 0;

    // Refused, with a beep.
    QTest::newRow("point when separator is comma") << ',' << 2 << int(Qt::Key_Period) << "."
                                                   << none << "12" << 1;
    QTest::newRow("comma when separator is point") << '.' << 2 << int(Qt::Key_Comma) << ","
                                                   << none << "12" << 1;
    QTest::newRow("letter") << '.' << 2 << int(Qt::Key_A) << "a" << none << "12" << 1;
    QTest::newRow("shifted letter") << '.' << 2 << int(Qt::Key_A) << "A"
                                    << int(Qt::ShiftModifier) << "12" << 1;
    QTest::newRow("hex prefix x") << '.' << 0 << int(Qt::Key_X) << "x" << none << "12" << 1;
    QTest::newRow("hex prefix $") << '.' << 0 << int(Qt::Key_Dollar) << "$" << none << "12" << 1;
    QTest::newRow("blank") << '.' << 0 << int(Qt::Key_Space) << " " << none << "12" << 1;
    QTest::newRow("Latin-1 letter") << '.' << 2 << int(Qt::Key_Eacute) << QStringLiteral("\u00E9")
                                    << none << "12" << 1;
    QTest::newRow("AltGr character") << '.' << 2 << int(Qt::Key_Q) << "@"
                                     << int(Qt::ControlModifier | Qt::AltModifier) << "12" << 1;
    QTest::newRow("return") << '.' << 2 << int(Qt::Key_Return) << "\r" << none << "12" << 1;
    QTest::newRow("keypad enter") << '.' << 2 << int(Qt::Key_Enter) << "\r"
                                  << int(Qt::KeypadModifier) << "12" << 1;
    QTest::newRow("ctrl+return") << '.' << 2 << int(Qt::Key_Return) << ""
                                 << int(Qt::ControlModifier) << "12" << 1;
}

void TestSpinEdit::typing()
{
    QFETCH(char, decimalSeparator);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QFETCH(int, beeps);

    DecimalSeparatorScope separator(decimalSeparator);
    BeepCounter beepCounter;
    ProbedSpinEdit spin;
    spin.setValue(12);
    spin.lineEdit()->setCursorPosition(cursor);
    QTest::sendKeyEvent(QTest::Click, &spin, Qt::Key(key), keyText,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spin.text(), result);
    QCOMPARE(beepCounter.count(), beeps);
}

void TestSpinEdit::refusalsKeepWorkingAfterUnreadableText()
{
    // Pasted text that does not read must not make the line edit refuse or undo what follows.
    BeepCounter beeps;
    ProbedSpinEdit spin;
    spin.lineEdit()->clear();
    QApplication::clipboard()->setText("abc");
    QTest::keyClick(&spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(spin.text(), QStringLiteral("abc"));
    QTest::keyClicks(&spin, "x7-");
    QCOMPARE(spin.text(), QStringLiteral("abc7-"));
    QCOMPARE(beeps.count(), 1);
    QCOMPARE(spin.Value(), 0);
}

void TestSpinEdit::clipboardAndUndoShortcuts()
{
    BeepCounter beeps;
    ProbedSpinEdit spin;
    spin.setValue(12);
    QClipboard* clipboard = QApplication::clipboard();

    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&spin, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("12"));

    QTest::keyClick(&spin, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(spin.text(), QString());

    // Pasted letters and blanks go in as they are, and the text reads as MinValue.
    clipboard->setText(" abc $1");
    QTest::keyClick(&spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(spin.text(), QStringLiteral(" abc $1"));
    QCOMPARE(spin.Value(), 0);

    QTest::keyClick(&spin, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(spin.text(), QString());
    QTest::keyClick(&spin, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(spin.text(), QStringLiteral("12"));

    // Hex goes in through the clipboard only.
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    clipboard->setText("$7FFFFFFF");
    QTest::keyClick(&spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(spin.Value(), kMax);

    QCOMPARE(beeps.count(), 0);
}

// Text from outside, through the one entry point every paste road takes: at the cursor, in place
// of the selection, as text only, within MaxLength, and undone in one step.
void TestSpinEdit::insertPastedText_data()
{
    QTest::addColumn<QString>("already");
    QTest::addColumn<int>("selectionStart");  // -1: no selection, the cursor at selectionLength
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");
    const int max = TSpinEdit::MaxLength;
    QTest::newRow("at the cursor") << "12" << -1 << 1 << "5" << "152" << 0;
    QTest::newRow("over the selection") << "1234" << 1 << 2 << "\t0\r\n" << "1 04" << 0;
    QTest::newRow("controls and line breaks dropped") << "" << -1 << 0
                                                      << QStringLiteral("-\x1b[1\u20282") + QChar(0) << "-[12" << 0;
    QTest::newRow("nothing left keeps the selection") << "12" << 0 << 2 << QChar(0) + QStringLiteral("\ufffd")
                                                      << "12" << 0;
    QTest::newRow("filling it exactly") << "12" << 0 << 1 << QString(max - 1, u'9') << QString(max - 1, u'9') + u'2'
                                        << 0;
    QTest::newRow("one over, refused whole") << "12" << -1 << 2 << QString(max - 1, u'9') << "12" << 1;
}

void TestSpinEdit::insertPastedText()
{
    QFETCH(QString, already);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    QFETCH(int, beeps);
    BeepCounter beepCounter;
    ProbedSpinEdit spin;
    spin.lineEdit()->setText(already);
    if (selectionStart < 0)
        spin.lineEdit()->setCursorPosition(selectionLength);
    else
        spin.lineEdit()->setSelection(selectionStart, selectionLength);
    spin.insertPastedText(pasted);
    QCOMPARE(spin.text(), result);
    QCOMPARE(beepCounter.count(), beeps);
    if (result != already) {
        QTest::keyClick(&spin, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(spin.text(), already);
    } else if (selectionStart >= 0) {
        QCOMPARE(spin.lineEdit()->selectedText(), already.mid(selectionStart, selectionLength));
    }
}

void TestSpinEdit::insertPastedTextNeedsAnEditableControl()
{
    ProbedSpinEdit spin;
    spin.setValue(12);
    spin.setReadOnly(true);
    spin.insertPastedText("5");
    QCOMPARE(spin.text(), QStringLiteral("12"));
    spin.setReadOnly(false);
    spin.setEnabled(false);
    spin.insertPastedText("5");
    QCOMPARE(spin.text(), QStringLiteral("12"));
    spin.setEnabled(true);
    spin.insertPastedText("5");
    QCOMPARE(spin.text(), QStringLiteral("125"));
}

void TestSpinEdit::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("wheelDelta");
    QTest::addColumn<QString>("result");

    QTest::newRow("up") << "41" << Input::UpKey << 0 << "42";
    QTest::newRow("down") << "41" << Input::DownKey << 0 << "40";
    QTest::newRow("up from hex") << " $FF" << Input::UpKey << 0 << "256";
    QTest::newRow("up from letters") << "abc" << Input::UpKey << 0 << "1";
    QTest::newRow("down from letters") << "abc" << Input::DownKey << 0 << "-1";
    QTest::newRow("up from empty") << "" << Input::UpKey << 0 << "1";
    QTest::newRow("down from decimal separator") << "1.5" << Input::DownKey << 0 << "-1";
    QTest::newRow("down from out of range") << "2147483648" << Input::DownKey << 0 << "-1";
    QTest::newRow("up to the largest") << "2147483646" << Input::UpKey << 0 << "2147483647";
    QTest::newRow("up at the largest") << "2147483647" << Input::UpKey << 0 << "2147483647";
    QTest::newRow("up at the largest, hex") << "$7FFFFFFF" << Input::UpKey << 0 << "2147483647";
    QTest::newRow("down at the smallest") << "-2147483648" << Input::DownKey << 0
                                          << "-2147483648";
    QTest::newRow("down at the smallest, hex") << "$80000000" << Input::DownKey << 0
                                               << "-2147483648";
    QTest::newRow("ctrl+up") << "41" << Input::CtrlUp << 0 << "42";
    QTest::newRow("ctrl+down") << "41" << Input::CtrlDown << 0 << "40";
    QTest::newRow("page up") << "41" << Input::PageUp << 0 << "41";
    QTest::newRow("page down") << "41" << Input::PageDown << 0 << "41";
    QTest::newRow("page up keeps letters") << "abc" << Input::PageUp << 0 << "abc";
    QTest::newRow("wheel up") << "41" << Input::Wheel << 120 << "42";
    QTest::newRow("wheel down") << "41" << Input::Wheel << -120 << "40";
    QTest::newRow("ctrl+wheel") << "41" << Input::CtrlWheel << 120 << "42";
    QTest::newRow("wheel, two notches at once") << "41" << Input::Wheel << 240 << "43";
    QTest::newRow("wheel, half a notch") << "41" << Input::Wheel << 60 << "41";
    QTest::newRow("wheel at the largest") << "2147483647" << Input::Wheel << 360 << "2147483647";
}

void TestSpinEdit::stepping()
{
    QFETCH(QString, text);
    QFETCH(Input, input);
    QFETCH(int, wheelDelta);
    QFETCH(QString, result);
    BeepCounter beeps;
    ProbedSpinEdit spin;
    spin.lineEdit()->setText(text);
    send(spin, input, wheelDelta);
    QCOMPARE(spin.text(), result);
    QCOMPARE(beeps.count(), 0);
}

// High-resolution wheels and touchpads send a notch in parts: the parts add up to steps.
void TestSpinEdit::wheelAddsUpPartialNotches_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QString>("result");

    QTest::newRow("3 x 40 is one notch up") << QList<int>{40, 40, 40} << "42";
    QTest::newRow("8 x 15 is one notch up") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << "42";
    QTest::newRow("8 x -15 is one notch down") << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15} << "40";
    QTest::newRow("7 x 15 is not yet a notch") << QList<int>{15, 15, 15, 15, 15, 15, 15} << "41";
    QTest::newRow("5 x 60 is two notches and a half") << QList<int>{60, 60, 60, 60, 60} << "43";
    QTest::newRow("3 x 80: the part left over counts") << QList<int>{80, 80, 80} << "43";
    QTest::newRow("up and back down cancel out") << QList<int>{60, -60, 60, -60} << "41";
    QTest::newRow("a notch up in parts, then one down") << QList<int>{40, 40, 40, -120} << "41";
}

void TestSpinEdit::wheelAddsUpPartialNotches()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QString, result);
    ProbedSpinEdit spin;
    spin.lineEdit()->setText("41");
    for (int delta : deltas)
        send(spin, Input::Wheel, delta);
    QCOMPARE(spin.text(), result);
}

void TestSpinEdit::noSteppingWhenReadOnlyOrDisabled()
{
    ProbedSpinEdit spin;
    spin.setValue(5);
    spin.setReadOnly(true);
    send(spin, Input::UpKey, 0);
    send(spin, Input::DownKey, 0);
    send(spin, Input::Wheel, 120);
    QCOMPARE(spin.text(), QStringLiteral("5"));
    QVERIFY(spin.stepEnabled() == QAbstractSpinBox::StepNone);

    spin.setReadOnly(false);
    spin.setEnabled(false);
    QVERIFY(spin.stepEnabled() == QAbstractSpinBox::StepNone);
    spin.setEnabled(true);
    QVERIFY(spin.stepEnabled()
            == (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled));
    spin.stepUp();
    QCOMPARE(spin.text(), QStringLiteral("6"));
}

void TestSpinEdit::arrowButtons()
{
    ProbedSpinEdit spin;
    spin.resize(120, spin.sizeHint().height());
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    spin.lineEdit()->setText("abc");

    const QPoint up = spin.centreOf(QStyle::SC_SpinBoxUp);
    const QPoint down = spin.centreOf(QStyle::SC_SpinBoxDown);
    QVERIFY(up != down);

    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(spin.text(), QStringLiteral("1"));
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, down);
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, down);
    QCOMPARE(spin.text(), QStringLiteral("-1"));

    spin.setValue(kMax);
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(spin.Value(), kMax);
}

void TestSpinEdit::holdingTheUpButtonRepeats()
{
    ProbedSpinEdit spin;
    spin.resize(120, spin.sizeHint().height());
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));

    const QPoint up = spin.centreOf(QStyle::SC_SpinBoxUp);
    QTest::mousePress(&spin, Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(spin.Value(), 1);
    QTRY_VERIFY(spin.Value() >= 3);
    QTest::mouseRelease(&spin, Qt::LeftButton, Qt::NoModifier, up);
    const int released = spin.Value();
    // And it stops with the button: were it still repeating, its next step would come before a
    // timer of twice the repeat rate started now fires (timers fire in the order they are due).
    const int rate = spin.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &spin);
    QTimer nextRepeatDue;
    nextRepeatDue.setSingleShot(true);
    QSignalSpy due(&nextRepeatDue, &QTimer::timeout);
    nextRepeatDue.start(2 * rate);
    QVERIFY(due.wait());
    QCOMPARE(spin.Value(), released);
}

void TestSpinEdit::focusOutLeavesTheTextAsTyped()
{
    DecimalSeparatorScope separator('.');
    BesideALineEdit fixture;
    QVERIFY(fixture.Active());
    ProbedSpinEdit* const spin = fixture.spin;
    QLineEdit* const other = fixture.other;

    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->lineEdit()->clear();
    QTest::keyClicks(spin, "1.5");
    QCOMPARE(spin->text(), QStringLiteral("1.5"));

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(spin->text(), QStringLiteral("1.5"));
    QCOMPARE(spin->Value(), 0);

    // Tabbing back in and out again does not tidy it either.
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Tab);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(spin->text(), QStringLiteral("1.5"));
}

// What Qt's input context asks the focus object before it enables the platform's text input (on
// Wayland that shows the compositor's input panel): the spin edit says no, a plain line edit yes.
void TestSpinEdit::asksForNoInputMethod()
{
    BesideALineEdit fixture;
    QVERIFY(fixture.Active());
    ProbedSpinEdit* const spin = fixture.spin;
    QLineEdit* const other = fixture.other;
    const auto focusImEnabled = [] {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QObject* focus = QGuiApplication::focusObject();
        if (!focus)
            return QVariant();
        QCoreApplication::sendEvent(focus, &query);
        return query.value(Qt::ImEnabled);
    };
    for (int round = 0; round < 2; ++round) {  // also when the focus comes back
        spin->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(spin->hasFocus());
        QCOMPARE(focusImEnabled(), QVariant(false));
        QVERIFY(!spin->inputMethodQuery(Qt::ImEnabled).toBool());
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(focusImEnabled(), QVariant(true));
    }
    // Read-only and back does not bring it back.
    spin->setReadOnly(true);
    spin->setReadOnly(false);
    spin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(spin->hasFocus());
    QCOMPARE(focusImEnabled(), QVariant(false));
}

void TestSpinEdit::buttonFaceBackground()
{
    const QPalette original = QApplication::palette();
    QWidget dialog;  // palettes reach the control through its parent, as in the dialog
    ProbedSpinEdit spin(&dialog);
    spin.resize(120, spin.sizeHint().height());
    const auto withColour = [](QPalette p, QPalette::ColorRole role, QColor colour) {
        p.setColor(role, colour);
        return p;
    };

    QCOMPARE(fieldColour(spin), original.color(QPalette::Base));
    UseButtonFaceBackground(&spin, true);
    QVERIFY(original.color(QPalette::Button) != original.color(QPalette::Base));
    QCOMPARE(fieldColour(spin), original.color(QPalette::Button));
    QCOMPARE(spin.lineEdit()->palette().color(QPalette::Text), original.color(QPalette::Text));

    // A dark theme arrives as a new application palette, through posted events.
    QPalette dark = original;
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    QTRY_COMPARE(fieldColour(spin), QColor(0x35, 0x35, 0x35));
    QCOMPARE(spin.lineEdit()->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));

    // A parent's palette, changed more than once: the control keeps following it.
    dialog.setPalette(withColour(dialog.palette(), QPalette::Button, QColor(0x80, 0x40, 0x20)));
    QCOMPARE(fieldColour(spin), QColor(0x80, 0x40, 0x20));
    dialog.setPalette(withColour(dialog.palette(), QPalette::Button, QColor(0x20, 0x40, 0x80)));
    QCOMPARE(fieldColour(spin), QColor(0x20, 0x40, 0x80));

    // Its own palette too.
    spin.setPalette(withColour(spin.palette(), QPalette::Button, QColor(0x10, 0x60, 0x30)));
    QCOMPARE(fieldColour(spin), QColor(0x10, 0x60, 0x30));

    // Switched off, the field takes the text-field colour again and follows it from the parent.
    UseButtonFaceBackground(&spin, false);
    QVERIFY(!UsesButtonFaceBackground(&spin));
    QCOMPARE(fieldColour(spin), QColor(0x20, 0x20, 0x20));
    dialog.setPalette(withColour(dialog.palette(), QPalette::Base, QColor(0x50, 0x50, 0x10)));
    QCOMPARE(fieldColour(spin), QColor(0x50, 0x50, 0x10));
    QCOMPARE(spin.palette().color(QPalette::Button), QColor(0x10, 0x60, 0x30));  // left alone

    QApplication::setPalette(original);
}

void TestSpinEdit::propertiesFromAUiFile()
{
    QWidget form;
    Ui::SpinEditForm ui;
    ui.setupUi(&form);

    QCOMPARE(ui.population->Tag(), 2);
    QCOMPARE(ui.population->Value(), -7);
    QCOMPARE(ui.population->text(), QStringLiteral("-7"));
    // The form description names the controls that take the button face; a window gives it
    // to them once it is built.
    UseButtonFaceBackgrounds(&form);
    QVERIFY(UsesButtonFaceBackground(ui.population));
    QVERIFY(!UsesButtonFaceBackground(ui.area));
    QCOMPARE(ui.population->palette().color(QPalette::Base), form.palette().color(QPalette::Button));
    QCOMPARE(ui.area->palette().color(QPalette::Base), form.palette().color(QPalette::Base));

    // Written as dynamic properties they go through the property system; the range comes
    // first there, so the value is written inside it.
    QCOMPARE(ui.area->Tag(), 3);
    QCOMPARE(ui.area->MinValue(), 1);
    QCOMPARE(ui.area->MaxValue(), 10);
    QCOMPARE(ui.area->text(), QStringLiteral("10"));
    QCOMPARE(ui.area->property("Value").toInt(), 10);
    QVERIFY(ui.area->setProperty("Value", 4));
    QCOMPARE(ui.area->text(), QStringLiteral("4"));
}

QTEST_MAIN(TestSpinEdit)
#include "test_spin_edit.moc"

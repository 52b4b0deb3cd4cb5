// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Where the keyboard focus is, which row is selected and whether a spin edit's text reads, as a
// person sees them, measured on grabs of the real windows under a light and a dark palette and in
// each style: the focus cue of every control (given by a real Tab key, or by the opening of a
// dialog) against the same pixels without the focus, the radio buttons' circles against what they
// stand on, the text of selected rows on their fill, and the frame of a spin edit whose text does
// not read.

#include "gui_test_support.h"
#include "look_support.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleOptionButton>

#include <map>

namespace {

using GuiTest::FocusCue;

struct Look {
    const char* name;
    QPalette palette;
};

QList<Look> Palettes()
{
    return {{"light", GuiTest::LightPalette()}, {"dark", GuiTest::DarkerPalette()}};
}

const QStringList& Styles()
{
    static const QStringList styles{QStringLiteral("fusion"), QStringLiteral("windows")};
    return styles;
}

// The widget that shows the focus for `widget` (a spin box's field is the spin box's).
QWidget* FocusHolder(QWidget* widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// Presses Tab on whatever has the focus until `target` has it.
bool TabTo(QWidget* target)
{
    for (int presses = 0; presses < 24; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        if (FocusHolder(focus) == target)
            return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

QImage Picture(QWidget* window)
{
    QCoreApplication::processEvents();
    return window->grab().toImage();
}

// The focus cue of `control` in `window`: pictured focused (as the window opened, or given by
// Tab) and after Tab has taken the focus on to `away`.
std::optional<FocusCue> CueOf(QWidget* window, QWidget* control, QWidget* away, bool asOpened)
{
    if (!asOpened && FocusHolder(QApplication::focusWidget()) == control && !TabTo(away))
        return std::nullopt;
    if (!TabTo(control))
        return std::nullopt;
    const QImage focused = Picture(window);
    if (!TabTo(away))
        return std::nullopt;
    const QImage unfocused = Picture(window);
    const qreal scale = focused.devicePixelRatio();
    return GuiTest::MeasureFocusCue(focused, unfocused, GuiTest::DeviceRectIn(window, control, scale), scale);
}

QString Describe(const FocusCue& cue)
{
    return QStringLiteral("%1:1 over the needed %2 px (%3 px changed; %4 where it was %5)")
        .arg(cue.contrast, 0, 'f', 2)
        .arg(cue.needed)
        .arg(cue.changed)
        .arg(cue.focusedColour.isValid() ? cue.focusedColour.name() : QStringLiteral("-"))
        .arg(cue.unfocusedColour.isValid() ? cue.unfocusedColour.name() : QStringLiteral("-"));
}

// The colour most pixels of `area` have.
QColor CommonestColour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// The pixel of `area` that stands out most from `from`: the text's own colour where it is drawn.
QColor MostDistinct(const QImage& image, const QRect& area, const QColor& from)
{
    QColor best = from;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (ContrastRatio(c, from) > ContrastRatio(best, from))
                best = c;
        }
    return best;
}

QRect Scaled(const QRect& r, qreal scale)
{
    return QRect(QPoint(static_cast<int>(std::lround(r.left() * scale)), static_cast<int>(std::lround(r.top() * scale))),
                 QPoint(static_cast<int>(std::lround((r.right() + 1) * scale)) - 1,
                        static_cast<int>(std::lround((r.bottom() + 1) * scale)) - 1));
}

// A frame drawn on a control's edge: the pixels of the 2 pixel band inside its outline that
// changed from `before` and stand out 3:1 both from what lies outside the control and from its
// field; they must cover at least a 1 pixel perimeter.
struct FrameFigure {
    int pixels = 0;
    int needed = 0;
    double contrast = 1;  // the least of the pixels counted

    QString Describe() const
    {
        return QStringLiteral("%1 of the needed %2 px stand out, the least by %3:1").arg(pixels).arg(needed).arg(contrast, 0, 'f', 2);
    }
};

FrameFigure FrameOf(const QImage& after, const QImage& before, const QColor& outside, const QColor& field)
{
    const QImage a = after.convertToFormat(QImage::Format_RGB32);
    const QImage b = before.convertToFormat(QImage::Format_RGB32);
    const qreal scale = a.devicePixelRatio();
    const int band = static_cast<int>(std::lround(2 * scale));
    const QRect inner = a.rect().adjusted(band, band, -band, -band);
    FrameFigure figure;
    figure.needed = static_cast<int>(std::lround(scale * 2 * (a.width() + a.height())));
    figure.contrast = 21;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (inner.contains(x, y) || a.pixel(x, y) == b.pixel(x, y))
                continue;
            const QColor c(a.pixel(x, y));
            const double contrast = std::min(ContrastRatio(c, outside), ContrastRatio(c, field));
            if (contrast >= kNonTextContrast) {
                ++figure.pixels;
                figure.contrast = std::min(figure.contrast, contrast);
            }
        }
    return figure;
}

}  // namespace

class TestFocusLook : public QObject {
    Q_OBJECT

    QString originalStyle_;
    QPalette originalPalette_;

    void setLook(const QString& style, const QPalette& palette)
    {
        GuiTest::SetLook(style, palette);
        QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
    }

private slots:
    void initTestCase()
    {
        originalStyle_ = QApplication::style()->name();
        originalPalette_ = QApplication::palette();
    }

    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void cleanup()
    {
        GuiTest::SetLook(originalStyle_, originalPalette_);
    }

    void focusCueStandsOut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("palette");
        // Each control, and one far enough from it to take the focus away without its own cue
        // falling in the band measured.
        const struct {
            const char* window;
            const char* control;
            const char* away;
        } controls[] = {
            {"Form1", "ListBox1", "RichEdit1"}, {"Form1", "BitBtn1", "RichEdit1"},
            {"Form1", "BitBtn2", "RichEdit1"},  {"Form1", "BitBtn3", "RichEdit1"},
            {"Form1", "RichEdit1", "ListBox1"}, {"Form1", "BitBtn4", "ListBox1"},
            {"Form2", "ListBox1", "BitBtn2"},   {"Form2", "BitBtn1", "ListBox1"},
            {"Form2", "BitBtn2", "ListBox1"},   {"Form3", "RadioButton3", "BitBtn2"},
            {"Form3", "SpinEdit1", "BitBtn2"},  {"Form3", "SpinEdit2", "BitBtn2"},
            {"Form3", "SpinEdit3", "BitBtn2"},  {"Form3", "SpinEdit4", "BitBtn2"},
            {"Form3", "BitBtn1", "RadioButton3"}, {"Form3", "BitBtn2", "RadioButton3"},
            {"ConfirmBox", "YesButton", "NoButton"}, {"ConfirmBox", "NoButton", "YesButton"},
        };
        for (const QString& style : Styles())
            for (const Look& look : Palettes())
                for (const auto& c : controls)
                    QTest::addRow("%s %s %s.%s", qPrintable(style), look.name, c.window, c.control)
                        << c.window << c.control << c.away << style << look.palette;
    }

    // Every control's focus cue: at least 3:1 against the same pixels without the focus, over the
    // area of a 2 pixel perimeter, close round its outline. A dialog's first control (the level
    // button of Edit Country, the list of Add Country, Yes) shows it as the dialog opens.
    void focusCueStandsOut()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, away);
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        setLook(style, palette);

        // A dialog's first control is pictured as the dialog opens, before any key.
        const bool first = (window == QLatin1String("Form3") && control == QLatin1String("RadioButton3"))
                           || (window == QLatin1String("Form2") && control == QLatin1String("ListBox1"))
                           || (window == QLatin1String("ConfirmBox") && control == QLatin1String("YesButton"));
        std::optional<FocusCue> cue;
        bool focusedAtOpening = false;
        QString problem;
        const auto measure = [&](QWidget* shown) {
            auto* target = shown->findChild<QWidget*>(control);
            auto* other = shown->findChild<QWidget*>(away);
            if (!target || !other) {
                problem = QStringLiteral("no such control");
                return;
            }
            if (!QApplication::focusWidget()) {
                problem = QStringLiteral("nothing has the focus");
                return;
            }
            focusedAtOpening = FocusHolder(QApplication::focusWidget()) == target;
            cue = CueOf(shown, target, other, first);
            if (!cue)
                problem = QStringLiteral("Tab did not reach it");
        };
        if (window == QLatin1String("Form1")) {
            measure(Form1);
        } else {
            // Opened as the user opens it: Add, Edit on a level 3 client (all amounts enabled), Delete.
            Form1->ListBox1->SetItemIndex(0);
            QWidget* opener = window == QLatin1String("Form2")   ? Form1->BitBtn1
                              : window == QLatin1String("Form3") ? Form1->BitBtn2
                                                                 : Form1->BitBtn3;
            const GuiTest::ModalDriver driver([&](QWidget* modal) {
                measure(modal);
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    QTest::mouseClick(GuiTest::BoxButton(box, "NoButton"), Qt::LeftButton);
                else if (auto* form = qobject_cast<TForm*>(modal))
                    form->Close();
            });
            QTest::mouseClick(opener, Qt::LeftButton);
            QVERIFY(driver.Ran());
            QCOMPARE(Clients.Length(), 3);
        }
        QVERIFY2(cue, qPrintable(problem));
        qInfo("%s", qPrintable(Describe(*cue)));
        QVERIFY2(cue->contrast >= kNonTextContrast, qPrintable(Describe(*cue)));
        if (first)
            QVERIFY2(focusedAtOpening, "the dialog did not open with the focus there");
    }

    void radioCircleStandsOut_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("palette");
        for (const QString& style : Styles())
            for (const Look& look : Palettes())
                QTest::addRow("%s %s", qPrintable(style), look.name) << style << look.palette;
    }

    // A level button's circle, checked or not, stands out 3:1 from the window round it and from
    // the field inside it (the edge pixels on the four sides through its centre).
    void radioCircleStandsOut()
    {
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        setLook(style, palette);
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        Form3->RadioButton3->SetChecked(true);
        for (TRadioButton* button : {Form3->RadioButton1, Form3->RadioButton3}) {
            const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal scale = button->devicePixelRatioF();
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect box = Scaled(button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button), scale);
            const QColor outside = button->palette().color(button->backgroundRole());
            const int side = std::min(box.width(), box.height());
            const QPointF centre = QRectF(box).center();
            const auto at = [&](QPointF p) { return QColor(picture.pixel(QPoint(int(std::floor(p.x())), int(std::floor(p.y()))))); };
            double worst = 100;
            for (const QPointF step : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
                // Between the circle and a checked button's dot.
                const QColor field = at(centre + step * (side * 0.3));
                double best = 1;
                for (qreal d = side * 0.3; d < side / 2.0; d += 1)
                    best = std::max(best, std::min(ContrastRatio(at(centre + step * d), outside),
                                                   ContrastRatio(at(centre + step * d), field)));
                worst = std::min(worst, best);
            }
            qInfo("%s circle: %.2f:1 against the window (%s) and its field", qPrintable(button->objectName()), worst,
                  qPrintable(outside.name()));
            QVERIFY2(worst >= kNonTextContrast, qPrintable(button->objectName() + QString::number(worst)));
        }
        HideBetweenFrames(Form3);
    }

    void selectedRowTextReads_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("palette");
        for (const QString& style : Styles())
            for (const Look& look : Palettes())
                for (const char* list : {"Form1", "Form2"})
                    for (const char* focus : {"in the list", "elsewhere", "another window"})
                        QTest::addRow("%s %s %s, focus %s", qPrintable(style), look.name, list, focus)
                            << list << focus << style << look.palette;
    }

    // The text of a selected row reads on its fill, 4.5:1, with the focus in the list or not, and
    // while another window is active.
    void selectedRowTextReads()
    {
        QFETCH(QString, list);
        QFETCH(QString, focus);
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        setLook(style, palette);
        TForm* form = list == QLatin1String("Form1") ? static_cast<TForm*>(Form1) : static_cast<TForm*>(Form2);
        TListBox* box = list == QLatin1String("Form1") ? Form1->ListBox1 : Form2->ListBox1;
        form->Show();
        QVERIFY(GuiTest::ActivateWindow(form));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
        QCOMPARE(box->ItemIndex(), 1);
        QWidget other;
        if (focus == QLatin1String("elsewhere")) {
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != box);
        } else if (focus == QLatin1String("another window")) {
            other.setWindowTitle(QStringLiteral("another window"));
            other.resize(200, 100);
            other.show();
            QVERIFY(GuiTest::ActivateWindow(&other));
            QTRY_VERIFY(!form->isActiveWindow());
        }
        const QImage picture = box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = picture.devicePixelRatio();
        const QRect row = Scaled(box->visualItemRect(box->item(1)), scale).intersected(picture.rect());
        const QColor fill = CommonestColour(picture, row.adjusted(2, 2, -2, -2));
        const QColor text = MostDistinct(picture, row.adjusted(1, 1, -1, -1), fill);
        const double ratio = ContrastRatio(text, fill);
        qInfo("%s on %s: %.2f:1", qPrintable(text.name()), qPrintable(fill.name()), ratio);
        QVERIFY2(fill != box->palette().color(QPalette::Base), "the row is not drawn selected");
        QVERIFY2(ratio >= kReadableContrast, qPrintable(QString::number(ratio)));
        if (form != Form1)
            HideBetweenFrames(form);
    }

    void unreadableSpinEditSaysSo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("palette");
        for (const QString& style : Styles())
            for (const Look& look : Palettes()) {
                // The decimal separator may be typed (C locale: '.'); letters come by paste.
                QTest::addRow("%s %s typed 1.5", qPrintable(style), look.name) << "1.5" << false << style << look.palette;
                QTest::addRow("%s %s pasted word", qPrintable(style), look.name) << "twelve" << true << style << look.palette;
                QTest::addRow("%s %s typed lone sign", qPrintable(style), look.name) << "-" << false << style << look.palette;
            }
    }

    // Text that does not read shows a frame (drawn on the edge, standing out 3:1 from the window
    // and the field), a tool tip naming what Accept stores, and the same note first in what a
    // screen reader is told; text that reads again takes all three away.
    void unreadableSpinEditSaysSo()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        setLook(style, palette);
        SelectedClientIndex = 0;
        Form3->LoadSelectedClient();
        Form3->Show();
        QVERIFY(GuiTest::ActivateWindow(Form3));
        TSpinEdit* edit = Form3->SpinEdit1;
        QVERIFY(edit->isEnabled());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(accessible);
        const QString hint = edit->accessibleDescription();
        QVERIFY(!hint.isEmpty());

        QVERIFY(TabTo(edit));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("15"));
        QCOMPARE(edit->Value(), 15);
        QVERIFY(edit->toolTip().isEmpty());
        QCOMPARE(accessible->text(QAccessible::Description), hint);
        const QImage reading = edit->grab().toImage();

        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (pasted) {
            GuiTest::SetClipboardText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->Value(), 0);
        const QString note = QStringLiteral("Not a number: Accept stores 0");
        QCOMPARE(edit->toolTip(), note);
        QCOMPARE(accessible->text(QAccessible::Description), note + QStringLiteral(". ") + hint);
        const QImage unreadable = edit->grab().toImage();
        const QColor outside = Form3->GroupBox2->palette().color(Form3->GroupBox2->backgroundRole());
        const QColor field = edit->palette().color(QPalette::Base);
        const FrameFigure frame = FrameOf(unreadable, reading, outside, field);
        qInfo("frame: %s", qPrintable(frame.Describe()));
        QVERIFY2(frame.pixels >= frame.needed, qPrintable(frame.Describe()));

        // Reads again: no frame, no tip, the description alone.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("15"));
        QVERIFY(edit->toolTip().isEmpty());
        QCOMPARE(accessible->text(QAccessible::Description), hint);
        const FrameFigure gone = FrameOf(edit->grab().toImage(), reading, outside, field);
        QVERIFY2(gone.pixels < gone.needed, qPrintable(gone.Describe()));
        HideBetweenFrames(Form3);
    }
};

QUORLANE_GUI_TEST_MAIN(TestFocusLook)
#include "test_focus_look.moc"

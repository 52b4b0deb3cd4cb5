// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// How the windows look at the scale this run has (QT_SCALE_FACTOR): every caption fits its room and
// stays off bevels and frames in each style, group box captions sit in the frame's top line, the
// blue texts read and follow the palette's link colour, the amount fields' edges stand out and the
// link's focus frame stands out, clear of its text, under light, dark and high-contrast palettes,
// forms and data controls share one colour, the
// first placement keeps the title bar on screen, and the Confirm box is centred with a sharp icon.

#include "contrast.h"
#include "drawn_title.h"
#include "gui_test_support.h"
#include "interior.h"
#include "link_colour.h"
#include "look_support.h"
#include "message_dlg.h"
#include "question_icon.h"
#include "window_placement.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cmath>
#include <memory>

namespace {

// The form pointers are read anew on each call. Form1 comes first, so checks that loop over the
// list report on it before the two dialogs.
QList<TForm*> AllForms()
{
    return {Form1, Form2, Form3};
}

// Gives the caption as the user sees it: a single "&" only marks the shortcut letter and takes no
// room, while "&&" shows as one "&".
QString WithoutMnemonic(QString text)
{
    // The doubled ampersand is parked as \x01 first, or the removal below would delete both of its
    // halves. "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The room a text takes as a label lays it out (QLabel's own measure, ink and all).
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    // The huge rectangle keeps the text from being limited by its bounds, and TextShowMnemonic
    // leaves shortcut markers out of the measured width.
    return metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text)
        .width();
}

// Names a widget in failure messages as window.widget, because control names alone may repeat
// between forms.
QString Where(const QWidget* w)
{
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

using GuiTest::BlackOnWhitePalette;
using GuiTest::DarkerPalette;
using GuiTest::LightPalette;
using GuiTest::SetLook;
using GuiTest::WhiteOnBlackPalette;

// qt6ct's "darker" scheme with the link colour Qt's own palettes have, as if it set none.
QPalette DarkerWithQtsLink()
{
    QPalette palette = DarkerPalette();
    const QPalette standard = LightPalette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Link, standard.color(group, QPalette::Link));
    return palette;
}

// The palettes the blue texts and the fields are checked under. `linkColour` is the colour the
// blue texts take their hue from: the form's blue where the palette keeps Qt's link colour, the
// palette's own link colour where it sets one. `exact` says they are drawn in it unchanged (it
// reads there as it is).
void AddPaletteRows()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("linkColour");
    QTest::addColumn<bool>("exact");
    const QColor formBlue(0, 0, 255);
    const struct {
        const char* name;
        QPalette palette;
        QColor linkColour;
        bool exact;
    } rows[] = {
        {"light", LightPalette(), formBlue, true},
        {"dark", DarkerPalette(), QColor(0x09, 0x86, 0xd3), false},
        {"dark, Qt's link colour", DarkerWithQtsLink(), formBlue, false},
        {"white on black, cyan links", WhiteOnBlackPalette(), QColor(0, 0xff, 0xff), true},
        {"black on white", BlackOnWhitePalette(), QColor(0, 0, 0x9f), true},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.palette << row.linkColour << row.exact;
}

// The blue texts of the windows and what each is drawn on.
QList<TLabel*> BlueTexts()
{
    // blueTextReads() expects each label listed here to have pure blue, (0, 0, 255), as its
    // designed colour, so a label designed in another colour would fail there.
    return {Form1->Label1, Form3->Label3, Form3->Label5};
}

}  // namespace

class TestLook : public QObject {
    Q_OBJECT

    QString originalStyle_;
    // Taken once in initTestCase(), before a test has called SetLook(), and given back by
    // cleanup().
    QPalette originalPalette_;

    // Shows the three forms together, so later geometry and colour checks work on windows that
    // have been laid out and exposed.
    void showAllForms()
    {
        for (TForm* form : AllForms())
            form->Show();
        // Waiting is a second loop, so all the windows are already on their way when the first
        // wait starts.
        for (TForm* form : AllForms())
            QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    // Form1 stays as it is; only the two dialogs are put away between tests.
    void hideDialogs()
    {
        HideBetweenFrames(Form2);
        HideBetweenFrames(Form3);
    }

    // Every captioned control of a window against the room its parent gives it.
    void checkCaptions(TForm* form)
    {
        // The search goes through all levels, so a control inside a group box inside a panel is
        // measured against its direct parent, not against the form.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // isVisibleTo() asks whether the control would show when the form does, which leaves
            // out controls that are hidden on purpose. Child widgets that are windows of their own
            // have no room in the form to be checked against.
            if (!w->isVisibleTo(form) || w->isWindow())
                continue;
            QWidget* parent = w->parentWidget();
            const QRect room = InteriorOf(*parent);
            const QFontMetrics metrics = w->fontMetrics();
            // An empty caption means there is no width to check. The need and have figures are in
            // logical pixels, so the same comparison holds at every scale factor.
            QString caption;
            int need = 0;
            int have = 0;
            // A label has no bevel of its own here, so its whole width counts as room. The need
            // figure is used again further down to find where its text ends.
            if (auto* label = qobject_cast<TLabel*>(w)) {
                caption = label->text();
                need = TextWidth(metrics, caption);
                have = label->width();
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                caption = WithoutMnemonic(button->text());
                // The style works out the contents rectangle from this option, so it must carry
                // the button's real size, state and font. What comes back is the room left inside
                // the bevel, which differs from style to style.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                need = TextWidth(metrics, caption);
                have = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                caption = WithoutMnemonic(radio->text());
                // For a radio button the contents rectangle leaves out the round indicator, so
                // only the space beside it counts as room.
                QStyleOptionButton option;
                option.initFrom(radio);
                option.text = radio->text();
                need = TextWidth(metrics, caption);
                have = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
            } else if (auto* box = qobject_cast<TGroupBox*>(w)) {
                caption = box->title();
                need = TextWidth(metrics, caption);
                have = box->CaptionRect().width();
                const QRect frame = box->FrameRect();
                // The caption must stop short of the frame's corner: with the frame's right edge
                // at 200, the caption may reach 197 at most.
                QVERIFY2(box->CaptionRect().right() < frame.right() - 2,
                         qPrintable(Where(box) + ": the caption runs past the frame's right end"));
                // The caption crosses the frame's top line.
                QVERIFY2(box->CaptionRect().top() <= frame.top() && box->CaptionRect().bottom() >= frame.top(),
                         qPrintable(Where(box) + ": the caption is not in the frame's top line"));
            } else {
                // Lists, edits, panels and the like have no caption measured here, but they still
                // go through the check against their parent's room below.
                caption.clear();
            }
            if (!caption.isEmpty()) {
                QVERIFY2(need <= have, qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                                      .arg(Where(w), caption.left(40))
                                                      .arg(need)
                                                      .arg(have)));
            }
            // Nothing placed in a panel or group box covers its bevel, frame or caption.
            if (qobject_cast<TPanel*>(parent) || qobject_cast<TGroupBox*>(parent)) {
                // geometry() is in the parent's coordinates, so it can be compared directly with
                // the parent's interior.
                QVERIFY2(room.contains(w->geometry()),
                         qPrintable(QStringLiteral("%1 at (%2,%3 %4x%5) leaves the room (%6,%7 %8x%9) of %10")
                                        .arg(Where(w))
                                        .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                                        .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height())
                                        .arg(parent->objectName())));
            }
            // A label's text does not run into a neighbour.
            if (auto* label = qobject_cast<TLabel*>(w)) {
                // Only the part that the text fills counts, not the label's full width. A label at
                // x 10, 100 px wide with 60 px of text, covers 10 to 69, so a neighbour at 75 is
                // fine although the two widgets overlap.
                const QRect ink(label->pos(), QSize(need, label->height()));
                // Direct children only: they share the label's coordinate system, and deeper ones
                // lie inside a sibling that is already compared.
                for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (sibling != label && sibling->isVisibleTo(form))
                        QVERIFY2(!ink.intersects(sibling->geometry()),
                                 qPrintable(Where(label) + " runs into " + sibling->objectName()));
                }
            }
        }
    }

    // The frame's top line is drawn where the box says, with the caption in it and nothing above.
    void checkGroupBoxPicture(TGroupBox* box)
    {
        // The picture is in device pixels while FrameRect() and CaptionRect() are in logical ones,
        // so each coordinate is multiplied by the scale before it is used on the picture.
        const QImage picture = box->grab().toImage();
        const qreal scale = picture.devicePixelRatio();
        const QColor background = box->palette().color(box->backgroundRole());
        const QRect frame = box->FrameRect();
        // One column is enough to find horizontal lines. The box has to reach more than 40 px past
        // its caption for this column to fall inside the picture.
        const int x = static_cast<int>((box->CaptionRect().right() + 40) * scale);  // clear of caption and controls
        // Adds up the differences of the three channels and tolerates slight shading: on a
        // background of (239, 239, 239), a pixel of (231, 231, 231) gives 24 and still counts as
        // background, while (230, 230, 230) gives 27 and counts as drawn.
        const auto differs = [&](int y) {
            const QColor c = picture.pixelColor(x, y);
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                       + std::abs(c.blue() - background.blue())
                   > 24;
        };
        bool lineFound = false;
        // The line may lie anywhere in the first three logical pixels of the frame. With the top
        // at 7 and a scale of 1.5, device rows 10 to 14 are searched.
        for (int y = static_cast<int>(frame.top() * scale); y < static_cast<int>((frame.top() + 3) * scale); ++y)
            lineFound = lineFound || differs(y);
        QVERIFY2(lineFound, qPrintable(Where(box) + ": no frame line at its top"));
        // The device row just above the frame is left out, since a fractional scale can put the
        // line's edge there. With the top at 7 and a scale of 1.25 the frame starts at row 8, and
        // rows 0 to 6 must be background.
        for (int y = 0; y < static_cast<int>(frame.top() * scale) - 1; ++y)
            QVERIFY2(!differs(y), qPrintable(Where(box) + QStringLiteral(": drawn above the frame line at y %1").arg(y)));
        // Inside the frame, down to its first control, the box shows its background (no second
        // line lower down, where a style that puts the caption above the frame draws it).
        int firstControl = box->height();
        // Finds the top of the highest child. The column may cross a control below that point, and
        // its pixels would be taken for a stray line.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            firstControl = std::min(firstControl, child->y());
        for (int y = static_cast<int>((frame.top() + 3) * scale); y < static_cast<int>(firstControl * scale); ++y)
            QVERIFY2(!differs(y), qPrintable(Where(box) + QStringLiteral(": a line inside the frame at y %1").arg(y)));
    }

private slots:
    void initTestCase()
    {
        // Recorded before the tests change anything; the log line tells which platform, style and
        // scale a result belongs to.
        originalStyle_ = QApplication::style()->name();
        originalPalette_ = QApplication::palette();
        qInfo("platform %s, style %s, device pixel ratio %.2f", qPrintable(QGuiApplication::platformName()),
              qPrintable(originalStyle_), qApp->devicePixelRatio());
    }

    // Qt Test calls this after each test function and each of its data rows, also after a failed
    // one, so a failure under one look does not carry over to the next test.
    void cleanup()
    {
        SetLook(originalStyle_, originalPalette_);
        hideDialogs();
    }

    void captionsFit_data()
    {
        QTest::addColumn<QString>("style");
        QStringList styles{QStringLiteral("fusion"), QStringLiteral("windows")};
        // The style in use at this point is the one the run started with, as cleanup() has undone
        // earlier changes. It goes first in the list unless it is one of the two that are there
        // already, so no style is run twice.
        if (!styles.contains(QApplication::style()->name().toLower()))
            styles.prepend(QApplication::style()->name());
        for (const QString& style : styles)
            QTest::newRow(qPrintable(style)) << style;
    }

    void captionsFit()
    {
        QFETCH(QString, style);
        SetLook(style, std::nullopt);
        // A style that could not be set would leave another one active, and the row would pass or
        // fail for the wrong style.
        QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
        showAllForms();
        for (TForm* form : AllForms())
            checkCaptions(form);
        // This runs after the caption checks, with the forms still shown in the row's style.
        for (TGroupBox* box : Form3->findChildren<TGroupBox*>())
            checkGroupBoxPicture(box);
    }

    // Qt's own Wayland title bar shows each window's whole title, and the window is widened for it
    // only: its height and its controls stay as the form has them.
    void titleBarShowsTheWholeTitle()
    {
        std::vector<std::pair<TForm*, QList<QRect>>> before;
        for (TForm* form : AllForms()) {
            QList<QRect> places;
            for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                places << child->geometry();
            before.emplace_back(form, places);
        }
        const QList<int> heights{Form1->height(), Form2->height(), Form3->height()};
        showAllForms();
        for (auto& [form, places] : before) {
            QList<QRect> now;
            for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                now << child->geometry();
            QCOMPARE(now, places);
            if (!GuiTest::UnderQtTitleBar(form))
                continue;  // the window manager's or the compositor's title bar
            QVERIFY2(GuiTest::TitleBarShowsWholeTitle(form), qPrintable(form->windowTitle()));
        }
        QCOMPARE((QList<int>{Form1->height(), Form2->height(), Form3->height()}), heights);
    }

    void blueTextReads_data() { AddPaletteRows(); }

    // The colours the blue texts are given: at least 4.5:1 on what they lie on, in the link
    // colour's hue, and the link colour itself where it reads so.
    void blueTextReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(QColor, linkColour);
        QFETCH(bool, exact);
        SetLook(QStringLiteral("Fusion"), palette);
        showAllForms();
        const QColor designed(0, 0, 255);
        for (TLabel* label : BlueTexts()) {
            QVERIFY(label->DesignedTextColour() == designed);
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = label->palette().color(group, QPalette::WindowText);
                const QColor parentBack = label->parentWidget()->palette().color(group, QPalette::Window);
                const double ratio = ContrastRatio(text, parentBack);
                if (group == QPalette::Active)
                    qInfo("%s: %s on %s, %.2f:1 (the link colour there: %.2f:1)", qPrintable(Where(label)),
                          qPrintable(text.name()), qPrintable(parentBack.name()), ratio,
                          ContrastRatio(linkColour, parentBack));
                QVERIFY2(ratio >= kReadableContrast, qPrintable(Where(label) + QString::number(ratio)));
                if (exact) {
                    QCOMPARE(text, linkColour);
                } else {
                    QCOMPARE(ContrastRatio(linkColour, parentBack) < kReadableContrast, true);
                    QVERIFY2(std::abs(text.hslHue() - linkColour.hslHue()) <= 1, qPrintable(text.name()));
                }
            }
        }
        // Back to the light palette: the form's blue comes back, not the one adjusted.
        SetLook(QStringLiteral("Fusion"), LightPalette());
        for (TLabel* label : BlueTexts())
            QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), designed);
    }

    void blueTextsDrawn_data() { AddPaletteRows(); }

    // The blue texts as drawn (their grabs on what they lie on): at least 4.5:1, in the link
    // colour's hue, and in the link colour itself where it reads so; the form's blue unchanged
    // under the light palette.
    void blueTextsDrawn()
    {
        QFETCH(QPalette, palette);
        QFETCH(QColor, linkColour);
        QFETCH(bool, exact);
        SetLook(QStringLiteral("Fusion"), palette);
        showAllForms();
        Form3->RadioButton3->SetChecked(true);  // both amount groups enabled
        for (TLabel* label : BlueTexts()) {
            QVERIFY(label->isEnabled());
            const QImage picture = label->parentWidget()->grab(label->geometry()).toImage();
            const GuiTest::DrawnText drawn = GuiTest::MeasureDrawnText(picture);
            qInfo("%s drawn %s on %s, %.2f:1", qPrintable(Where(label)), qPrintable(drawn.colour.name()),
                  qPrintable(drawn.backdrop.name()), drawn.contrast);
            QCOMPARE(drawn.backdrop, label->parentWidget()->palette().color(label->parentWidget()->backgroundRole()));
            QVERIFY2(drawn.contrast >= kReadableContrast, qPrintable(Where(label)));
            if (exact)
                QCOMPARE(drawn.colour, linkColour);
            else
                QVERIFY2(std::abs(drawn.colour.hslHue() - linkColour.hslHue()) <= 1, qPrintable(drawn.colour.name()));
        }
    }

    void fieldEdgesStandOut_data() { AddPaletteRows(); }

    // Each amount field, enabled and without the focus, has an edge of at least 3:1 against what
    // lies round it (its inside is the same colour as the window: the edge alone shows the field).
    void fieldEdgesStandOut()
    {
        QFETCH(QPalette, palette);
        SetLook(QStringLiteral("Fusion"), palette);
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        Form3->RadioButton3->SetChecked(true);
        Form3->BitBtn2->setFocus(Qt::OtherFocusReason);
        for (TSpinEdit* field : {Form3->SpinEdit1, Form3->SpinEdit2, Form3->SpinEdit3, Form3->SpinEdit4}) {
            QVERIFY(field->isEnabled());
            QVERIFY(!field->hasFocus());
            QWidget* parent = field->parentWidget();
            const QImage picture = parent->grab(field->geometry().adjusted(-3, -3, 3, 3)).toImage();
            const qreal scale = picture.devicePixelRatio();
            const int margin = static_cast<int>(std::lround(3 * scale));
            const QRect control(margin, margin, static_cast<int>(std::lround(field->width() * scale)),
                                static_cast<int>(std::lround(field->height() * scale)));
            const GuiTest::DrawnEdge edge = GuiTest::MeasureEdge(picture, control);
            qInfo("%s: edge %s on %s, %.2f:1 (%s)", qPrintable(Where(field)), qPrintable(edge.edge.name()),
                  qPrintable(edge.outside.name()), edge.contrast, qPrintable(edge.where));
            QVERIFY2(edge.contrast >= kNonTextContrast, qPrintable(Where(field) + QLatin1Char(' ') + edge.where));
        }
    }

    void linkFocusFrameStandsOut_data() { AddPaletteRows(); }

    // The link's focus frame: there only while it has the focus, and at least 3:1 against what
    // adjoins it on every side, the backdrop outside and the gap before the text inside.
    void linkFocusFrameStandsOut()
    {
        QFETCH(QPalette, palette);
        SetLook(QStringLiteral("Fusion"), palette);
        Form1->Show();
        QVERIFY(GuiTest::ActivateWindow(Form1));
        TLabel* link = Form1->Label1;
        QWidget* backdrop = link->parentWidget();
        // The label and one pixel round it, as drawn on its panel.
        const auto picture = [&] { return backdrop->grab(link->geometry().adjusted(-1, -1, 1, 1)).toImage(); };
        Form1->ListBox1->setFocus(Qt::TabFocusReason);
        const QImage unfocused = picture();
        Form1->RichEdit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->RichEdit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(link));
        const QImage focused = picture();

        const int w = focused.width(), h = focused.height();
        const int frameReach = static_cast<int>(std::ceil(2 * focused.devicePixelRatio()));  // outside pixel + line
        struct Side { const char* name; QPoint from; QPoint step; };
        const Side sides[] = {{"left", {0, h / 2}, {1, 0}}, {"right", {w - 1, h / 2}, {-1, 0}},
                              {"top", {w / 2, 0}, {0, 1}}, {"bottom", {w / 2, h - 1}, {0, -1}}};
        for (const Side& side : sides) {
            const QColor outside = focused.pixelColor(side.from);
            QPoint p = side.from;
            int steps = 0;
            while (steps <= frameReach && focused.pixelColor(p) == outside)
                p += side.step, ++steps;
            QVERIFY2(steps <= frameReach, qPrintable(QStringLiteral("no focus frame on the %1 side").arg(side.name)));
            const QColor frame = focused.pixelColor(p);
            QVERIFY2(unfocused.pixelColor(p) == unfocused.pixelColor(side.from),
                     qPrintable(QStringLiteral("a frame on the %1 side without the focus").arg(side.name)));
            while (focused.pixelColor(p) == frame)
                p += side.step;
            const QColor inside = focused.pixelColor(p);
            const double out = ContrastRatio(frame, outside), in = ContrastRatio(frame, inside);
            qInfo("%s side: frame %s, %.2f:1 against %s outside, %.2f:1 against %s inside", side.name,
                  qPrintable(frame.name()), out, qPrintable(outside.name()), in, qPrintable(inside.name()));
            QVERIFY2(out >= 3.0 && in >= 3.0, side.name);
        }

        // Between the text and the frame a pixel is left free on either side: no stroke of a
        // letter (nor the underline) touches the frame.
        const QColor backdropColour = focused.pixelColor(0, h / 2);
        int firstDrawn = 0;
        while (firstDrawn < w / 2 && focused.pixelColor(firstDrawn, h / 2) == backdropColour)
            ++firstDrawn;
        const QColor frame = focused.pixelColor(firstDrawn, h / 2);
        const auto frameLine = [&](int x) {
            for (int y = frameReach; y < h - frameReach; ++y)
                if (focused.pixelColor(x, y) != frame)
                    return false;
            return true;
        };
        const auto freeColumn = [&](int x) {
            for (int y = frameReach; y < h - frameReach; ++y)
                if (focused.pixelColor(x, y) != backdropColour)
                    return false;
            return true;
        };
        const int pixel = static_cast<int>(std::lround(focused.devicePixelRatio()));
        int left = 0, right = w - 1;
        while (left < w / 2 && !frameLine(left))
            ++left;
        while (right > w / 2 && !frameLine(right))
            --right;
        QVERIFY2(left < w / 2 && right > w / 2, "no frame line at the sides");
        // The frame's line may be more than one pixel wide.
        while (frameLine(left + 1))
            ++left;
        while (frameLine(right - 1))
            --right;
        int freeLeft = 0, freeRight = 0;
        while (freeColumn(left + 1 + freeLeft))
            ++freeLeft;
        while (freeColumn(right - 1 - freeRight))
            ++freeRight;
        qInfo("free columns between the text and the frame: %d on the left, %d on the right", freeLeft, freeRight);
        QVERIFY2(freeLeft >= pixel, "the first letter touches the focus frame");
        QVERIFY2(freeRight >= pixel, "the last letter touches the focus frame");
    }

    void readableOnRules_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::newRow("blue on light grey") << QColor(0, 0, 255) << QColor(0xef, 0xef, 0xef);
        QTest::newRow("blue on dark window") << QColor(0, 0, 255) << QColor(0x22, 0x20, 0x20);
        QTest::newRow("blue on dark button") << QColor(0, 0, 255) << QColor(0x42, 0x42, 0x45);
        QTest::newRow("light blue on white") << QColor(0x99, 0x99, 0xff) << QColor(Qt::white);
        // The extreme case: the two colours are the same, so the contrast starts at 1:1.
        QTest::newRow("blue on blue") << QColor(0, 0, 255) << QColor(0, 0, 255);
        // Grey has no saturation, so here there is no hue to keep and only the contrast is
        // checked.
        QTest::newRow("grey on mid grey") << QColor(0x80, 0x80, 0x80) << QColor(0x77, 0x77, 0x77);
    }

    void readableOnRules()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        const QColor got = ReadableOn(wanted, background);
        QVERIFY2(ContrastRatio(got, background) >= kReadableContrast, qPrintable(got.name()));
        // A colour that already reads well must come back untouched. Otherwise the hue has to stay
        // within one degree, except for a grey or when the result is pure white or black, which
        // have no hue to compare.
        if (ContrastRatio(wanted, background) >= kReadableContrast)
            QCOMPARE(got, wanted);
        else if (wanted.hslSaturation() > 0 && got != QColor(Qt::white) && got != QColor(Qt::black))
            QVERIFY(std::abs(got.hslHue() - wanted.hslHue()) <= 1);
    }

    void linkColourRules_data()
    {
        QTest::addColumn<QColor>("designed");
        QTest::addColumn<QColor>("paletteLink");
        QTest::addColumn<QColor>("expected");
        const QColor qtLink = LightPalette().color(QPalette::Link), cyan(0, 0xff, 0xff), red(0xc0, 0, 0);
        QTest::newRow("Qt's link blue, a palette with Qt's link") << qtLink << qtLink << qtLink;
        QTest::newRow("Qt's link blue, a palette with its own link") << qtLink << cyan << cyan;
        QTest::newRow("another colour, a palette with its own link") << red << cyan << red;
    }

    // Only a text in Qt's link colour stands for the link colour, and only a palette's own link
    // colour replaces it.
    void linkColourRules()
    {
        QFETCH(QColor, designed);
        QFETCH(QColor, paletteLink);
        QFETCH(QColor, expected);
        QPalette palette = LightPalette();
        palette.setColor(QPalette::Link, paletteLink);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(InLinkColour(designed, palette, *fusion, group), expected);
    }

    void contrastFigures()
    {
        // WCAG's own examples: black on white is 21:1; the form's blue on white about 8.6:1.
        QCOMPARE(std::round(ContrastRatio(Qt::black, Qt::white) * 100) / 100, 21.0);
        // Rounded to two decimals before comparing, as QCOMPARE allows almost no difference
        // between doubles. Blue has a luminance of 0.0722, so the ratio is 1.05 / 0.1222, about
        // 8.59.
        QCOMPARE(std::round(ContrastRatio(QColor(0, 0, 255), Qt::white) * 100) / 100, 8.59);
        QCOMPARE(ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
        // The order of the two colours makes no difference, so callers may pass text and
        // background either way round.
        QCOMPARE(ContrastRatio(Qt::white, Qt::black), ContrastRatio(Qt::black, Qt::white));
    }

    void oneButtonFaceColour_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << LightPalette();
        QTest::newRow("dark") << DarkerPalette();
    }

    void oneButtonFaceColour()
    {
        QFETCH(QPalette, palette);
        SetLook(QStringLiteral("Fusion"), palette);
        // The palette's button colour is the reference for all three kinds of surface: the forms'
        // background, the Base of the data controls, and panels and group boxes.
        const QColor face = palette.color(QPalette::Active, QPalette::Button);
        for (TForm* form : AllForms()) {
            QCOMPARE(form->palette().color(form->backgroundRole()), face);
            for (QWidget* w : form->findChildren<QWidget*>()) {
                // These controls fill their area with Base, which normally differs from the button
                // colour, so this is the role that has to be compared.
                const bool dataControl = qobject_cast<TListBox*>(w) || qobject_cast<TRichEdit*>(w)
                                         || qobject_cast<TSpinEdit*>(w);
                if (dataControl)
                    QVERIFY2(w->palette().color(QPalette::Base) == face,
                             qPrintable(Where(w) + QLatin1Char(' ') + w->palette().color(QPalette::Base).name()));
                if (qobject_cast<TPanel*>(w) || qobject_cast<TGroupBox*>(w))
                    QVERIFY2(w->palette().color(w->backgroundRole()) == face, qPrintable(Where(w)));
            }
        }
    }

    void firstShowFramePosition_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // Centred means half of what is left over: (800 - 200) / 2 = 300 and (600 - 100) / 2 =
        // 250.
        QTest::newRow("fits: centred") << QRect(0, 0, 800, 600) << QSize(200, 100) << QPoint(300, 250);
        QTest::newRow("a panel above: centred on the rest") << QRect(0, 30, 800, 570) << QSize(200, 100)
                                                            << QPoint(300, 265);
        // 676 does not fit in 640, so x is the screen's left edge; the height fits and is centred,
        // (512 - 370) / 2 = 71.
        QTest::newRow("wider than the screen: left edge on it") << QRect(0, 0, 640, 512) << QSize(676, 370)
                                                                << QPoint(0, 71);
        QTest::newRow("taller too: top-left corner on it") << QRect(0, 0, 640, 300) << QSize(676, 370)
                                                           << QPoint(0, 0);
        // Positions are in desktop coordinates, so a frame too wide for this screen starts at
        // 1280, not at 0.
        QTest::newRow("second screen to the right") << QRect(1280, 0, 640, 512) << QSize(700, 100)
                                                    << QPoint(1280, 206);
    }

    // The position is computed from plain rectangles, so screen sizes and layouts can be tested
    // that the running desktop does not have.
    void firstShowFramePosition()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(FirstShowFramePosition(available, frame), expected);
    }

    void windowsPlacedOnScreen()
    {
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("a Wayland client cannot place its windows: the compositor does");
        showAllForms();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (TForm* form : AllForms()) {
            // frameGeometry() includes the title bar and borders, which is the part that has to
            // stay on the screen.
            const QRect frame = form->frameGeometry();
            qInfo("%s: frame %d,%d %dx%d on %d,%d %dx%d", qPrintable(form->objectName()), frame.x(), frame.y(),
                  frame.width(), frame.height(), available.x(), available.y(), available.width(), available.height());
            QVERIFY2(available.contains(frame.topLeft()), qPrintable(form->objectName()));
            if (frame.width() <= available.width()) {
                // One pixel of difference is allowed because QRect::center() rounds down to whole
                // pixels.
                QVERIFY2(std::abs(frame.center().x() - available.center().x()) <= 1, qPrintable(form->objectName()));
            } else {
                QCOMPARE(frame.left(), available.left());
            }
            if (frame.height() <= available.height())
                QVERIFY2(std::abs(frame.center().y() - available.center().y()) <= 1, qPrintable(form->objectName()));
        }
    }

    void confirmBoxCentredWithSharpIcon()
    {
        GuiTest::ResetToStart();
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->ListBox1->SetItemIndex(1);
        // Filled in while the box is open and checked after it has closed, when the box can no
        // longer be asked.
        QRect frame;
        QPixmap icon;
        int iconSize = 0;
        qreal ratio = 0;
        // Has to be in place before the click below, which does not return until the box is
        // closed; the function runs from inside the box's own event loop.
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            QVERIFY(QTest::qWaitForWindowExposed(box));
            frame = box->frameGeometry();
            qInfo("box frame %d,%d %dx%d, size %dx%d", frame.x(), frame.y(), frame.width(), frame.height(),
                  box->width(), box->height());
            // This is the name QMessageBox itself gives its icon label. If it is not found, the
            // icon stays null and the test fails on that after the box has closed.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                icon = label->pixmap();
            iconSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
            ratio = box->devicePixelRatioF();
            QTest::mouseClick(GuiTest::BoxButton(box, "NoButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        QVERIFY(driver.Ran());
        // The box was answered with No, so the list must still hold its three clients.
        QCOMPARE(Clients.Length(), 3);

        QVERIFY(!icon.isNull());
        QCOMPARE(icon.devicePixelRatio(), ratio);
        // A sharp icon has one picture pixel for each device pixel: a size of 32 needs 40 pixels
        // at a ratio of 1.25 and 48 at 1.5.
        QCOMPARE(icon.width(), static_cast<int>(std::lround(iconSize * ratio)));
        QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(iconSize, iconSize));

        // Only the placement is skipped; the icon has been checked by now on every platform.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("a Wayland client cannot place its windows: the compositor does");
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(std::abs(frame.center().x() - available.center().x()) <= 1, qPrintable(QString::number(frame.x())));
        QVERIFY2(std::abs(frame.center().y() - available.center().y()) <= 1, qPrintable(QString::number(frame.y())));
    }

    void questionIconDrawnAtEachDensity()
    {
        // Drawn for two device pixels per unit it holds detail a one-pixel picture scaled up lacks.
        const QImage sharp = QuestionIcon(32, 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
        // Enlarged to the same 64 by 64 pixels, and both converted to ARGB32, so the two can be
        // compared pixel by pixel.
        const QImage blurred = QuestionIcon(32, 1.0)
                                   .toImage()
                                   .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        long difference = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = sharp.pixel(x, y), b = blurred.pixel(x, y);
                difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b));
            }
        // The limit is 4096, an average difference of more than 1 per pixel over alpha and red
        // together. An icon merely scaled up from the small picture would stay near zero.
        QVERIFY2(difference > 64 * 64, qPrintable(QString::number(difference)));
        // And it is a question mark in a bubble: opaque in the middle, clear in the corners.
        QCOMPARE(qAlpha(sharp.pixel(0, 0)), 0);
        // Device pixel (32, 20) is (16, 10) in the icon's own units.
        QCOMPARE(qAlpha(sharp.pixel(32, 20)), 255);
        // The size asked for is multiplied by the ratio: 48 × 1.5 = 72 device pixels.
        QCOMPARE(QuestionIcon(48, 1.5).size(), QSize(72, 72));
    }
};

QUORLANE_GUI_TEST_MAIN(TestLook)
#include "test_look.moc"

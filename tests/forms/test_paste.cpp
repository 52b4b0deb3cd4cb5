// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// What comes into the report pane and the spin edits from outside: pastes by key, by the context
// menu and by middle click, drops, typing and input methods, with every kind of clipboard
// content, on the real windows. Offscreen the clipboard lives in this process; on X it is the
// server's, and a clipboard with no owner is one of the cases.

#include "beep_counter.h"
#include "gui_test_support.h"
#include "outside_text.h"
#include "process_report.h"
#include "text.h"

#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

enum class Path { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

enum class Content { NoFormats, NoOwner, EmptyText, ImageOnly, FileList, HtmlOnly, Text, TextWithLineBreaks };

const QString kFileAddress = QStringLiteral("file:///tmp/a.txt");

struct ContentCase {
    Content content;
    const char* name;
    QString inserted;  // what the pane or the field gains
};

const QList<ContentCase>& contentCases()
{
    static const QList<ContentCase> cases = {
        {Content::NoFormats, "no formats", {}},
        {Content::NoOwner, "cleared", {}},
        {Content::EmptyText, "empty text", {}},
        {Content::ImageOnly, "image only", {}},
        {Content::FileList, "file list", kFileAddress},  // Qt's text form of a file list: its addresses
        {Content::HtmlOnly, "html only", {}},
        {Content::Text, "text", QStringLiteral("pasted 12")},
        {Content::TextWithLineBreaks, "line breaks", QStringLiteral("one\ntwo\r\nthree")},
    };
    return cases;
}

// Text from outside as the clipboard or a drop carries it: a string, or bytes said to be UTF-8.
struct OutsideCase {
    const char* name;
    QString text;
    QByteArray utf8;    // used when text is null
    QString paneGets;   // as the pane's toPlainText() gives it back
    QString spinGets;
    bool hasUtf8Form = true;  // false: a clipboard that carries bytes cannot carry it
};

const QList<OutsideCase>& outsideCases()
{
    static const QList<OutsideCase> cases = {
        {"NUL", QStringLiteral("1") + QChar(0) + u'2', {}, "12", "12"},
        {"other C0 controls and DEL", QStringLiteral("1\x01\x08\x0b\x0c\x1b\x1f\x7f" "2"), {}, "12", "12"},
        {"C1 controls", QStringLiteral("1\u0085\u009b" "2"), {}, "12", "12"},
        {"tab", QStringLiteral("\t5"), {}, " 5", " 5"},
        {"line end after a number", QStringLiteral("12\r\n"), {}, "12\n", "12"},
        {"every line break", QStringLiteral("1\r2\n3\u2028" "4\u2029" "5"), {}, "1\n2\n3\n4\n5", "12345"},
        {"invalid UTF-8", {}, QByteArray("4\xff" "2\xc3(\xe2\x82"), "42(", "42("},
        {"valid UTF-8", {}, QByteArray("\xc3\xa9\xe2\x82\xac"), QStringLiteral("\u00e9\u20ac"),
         QStringLiteral("\u00e9\u20ac")},
        {"U+FFFD", QStringLiteral("5\ufffd"), {}, "5", "5"},
        {"lone surrogate halves", QString(QChar(0xd800)) + u'5' + QChar(0xdc00), {}, "5", "5", false},
        {"noncharacters", QStringLiteral("\ufdd0" "5\ufffe\uffff"), {}, "5", "5"},
        {"noncharacters outside the BMP",
         QString::fromUcs4(U"\U0001fffe" "5\U0002ffff\U000efffe" "6\U0010fffe\U0010ffff"), {}, "56", "56"},
        {"a pair outside the BMP", QString::fromUtf8("\xf0\x9f\x98\x80"), {}, QString::fromUtf8("\xf0\x9f\x98\x80"),
         QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"nothing left", QStringLiteral("\x01\ufffd") + QChar(0), {}, {}, {}},
    };
    return cases;
}

QString offeredText(const OutsideCase& c)
{
    return c.text.isNull() ? QString::fromUtf8(c.utf8) : c.text;
}

QMimeData* makeMimeData(const OutsideCase& c)
{
    auto* data = new QMimeData;
    if (c.text.isNull())
        data->setData(QStringLiteral("text/plain;charset=utf-8"), c.utf8);
    else
        data->setText(c.text);
    return data;
}

QMimeData* makeMimeData(Content content)
{
    auto* data = new QMimeData;
    switch (content) {
    case Content::NoFormats:
    case Content::NoOwner:
        break;
    case Content::EmptyText: data->setText(QString()); break;
    case Content::ImageOnly: {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        break;
    }
    case Content::FileList: data->setUrls({QUrl(kFileAddress)}); break;
    case Content::HtmlOnly: data->setHtml(QStringLiteral("<b>bold</b>")); break;
    case Content::Text: data->setText(QStringLiteral("pasted 12")); break;
    case Content::TextWithLineBreaks: data->setText(QStringLiteral("one\ntwo\r\nthree")); break;
    }
    return data;
}

QClipboard::Mode modeFor(Path path)
{
    return path == Path::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
}

// Whether the test can make the clipboard read as cleared. A Wayland compositor takes a client's
// new selection, and so a clear, only with the serial of a fresh input event of that client; QTest's
// events are not the compositor's and carry none, so it may ignore the clear and keep the content
// before, which Qt then answers from (seen in runs side by side).
bool canClear(Path path)
{
    return path == Path::Drop || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether the clipboard hands this process's own data back as it is. Qt's Wayland clipboard may
// read it back through the compositor, as the UTF-8 bytes Qt wrote for it.
bool clipboardKeepsStrings()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Puts `data` on the clipboard and on the selection the middle click pastes, and waits until both
// read as `text`: on Wayland an earlier copy's end can still be on its way, and until it has come
// the clipboard reads as that copy.
bool offerEverywhere(const std::function<QMimeData*()>& data, const QString& text)
{
    QList<QClipboard::Mode> modes = {QClipboard::Clipboard};
    if (QApplication::clipboard()->supportsSelection())
        modes << QClipboard::Selection;
    for (QClipboard::Mode mode : modes) {
        GuiTest::SetClipboard(data(), mode);
        if (!QTest::qWaitFor([&] { return QApplication::clipboard()->text(mode) == text; }))
            return false;
    }
    return true;
}

// Whether the test can open a spin edit's context menu, a popup. A Wayland compositor grants a
// popup only with the serial of a fresh input event of the client, and QTest's events carry none:
// the menu may be dismissed before it can be chosen from (seen in runs one after another).
bool canOpenPopups()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Puts the content where the path reads it from; the clipboard takes the data over.
void offer(Content content, Path path)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (content == Content::NoOwner)
        clipboard->clear(modeFor(path));  // on X: the selection has no owner at all
    else
        GuiTest::SetClipboard(makeMimeData(content), modeFor(path));
}

// What the pane's toPlainText() gives back of inserted text: every line break Qt stores (CR LF,
// CR, U+2029) and U+2028, which it keeps inside its line, come back as LF.
QString plainOf(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    plain.replace(QChar::ParagraphSeparator, u'\n');
    plain.replace(QChar::LineSeparator, u'\n');
    return plain;
}

// Delivers a drag of `data` onto `target` and drops it there.
void dropOn(QWidget* target, const QMimeData* data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Opens the spin box's own context menu, as the menu key does, and chooses its Paste there (or
// closes it when Paste is disabled, as it is with no text to paste).
void pasteFromOwnContextMenu(QWidget* spin)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && action->text().remove(u'&').startsWith(QLatin1String("Paste"))) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    poll.start();
    const QPoint at = spin->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, spin->mapToGlobal(at));
    QApplication::sendEvent(spin, &event);  // returns once the menu is closed
}

void triggerMenuPaste(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&').startsWith(QLatin1String("Paste"))) {
            action->trigger();  // a disabled action does nothing, as in the menu
            return;
        }
    }
    QFAIL("the context menu has no Paste");
}

// Lines of 80 characters (79 and a line break), `total` characters in all, the last one cut short.
QString lines(qsizetype total)
{
    QString text;
    text.reserve(total);
    const QString line = QString(79, u'y') + u'\n';
    while (text.size() + line.size() <= total)
        text += line;
    text += QString(total - text.size(), u'y');
    return text;
}

struct RegisterSnapshot {
    QStringList names;
    QList<std::int32_t> levels;
    static RegisterSnapshot now()
    {
        RegisterSnapshot s{GuiTest::RegisterNames(), {}};
        for (std::int32_t i = 0; i < Clients.Length(); ++i)
            s.levels << Clients[i].Level;
        return s;
    }
    bool operator==(const RegisterSnapshot&) const = default;
};

// Counts the characters of a report as the pane holds them: each line and its line break.
class LengthSink : public ReportLineSink {
public:
    void Add(const std::string& text) override
    {
        const qsizetype line = ToQString(text).size();
        length += line + 1;
        longestLine = std::max(longestLine, line);
    }
    qsizetype length = 0;
    qsizetype longestLine = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Path)

class TestPaste : public QObject {
    Q_OBJECT

private:
    TRichEdit* pane() { return Form1->RichEdit1; }

    void pasteInto(QWidget* field, QWidget* clickTarget, Path path, const QMimeData* dropped)
    {
        switch (path) {
        case Path::CtrlV: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
        case Path::ShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
        case Path::ContextMenu: {
            if (qobject_cast<QAbstractSpinBox*>(field)) {
                pasteFromOwnContextMenu(field);
                break;
            }
            auto* edit = qobject_cast<QPlainTextEdit*>(field);
            QVERIFY(edit);
            const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            triggerMenuPaste(menu.get());
            break;
        }
        case Path::MiddleClick:
            QTest::mouseClick(clickTarget, Qt::MiddleButton, Qt::NoModifier, clickTarget->rect().center());
            break;
        case Path::Drop: dropOn(clickTarget, dropped, clickTarget->rect().center()); break;
        }
    }

    static void addPathRows()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("content");
        for (const auto& [path, pathName] : allPaths()) {
            for (int i = 0; i < contentCases().size(); ++i) {
                const ContentCase& c = contentCases()[i];
                if (path == Path::Drop && c.content == Content::NoOwner)
                    continue;  // a drop always carries its own data
                QTest::addRow("%s/%s", pathName, c.name) << path << i;
            }
        }
    }

    static bool skipUnsupported(Path path)
    {
        return path == Path::MiddleClick && !QApplication::clipboard()->supportsSelection();
    }

private slots:
    void init()
    {
        GuiTest::ResetToStart();
        QApplication::clipboard()->clear();
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->clear(QClipboard::Selection);
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void paneTakesPlainTextOnly_data() { addPathRows(); }
    void paneTakesPlainTextOnly()
    {
        QFETCH(Path, path);
        QFETCH(int, content);
        if (skipUnsupported(path))
            QSKIP("this platform has no selection to paste with the middle button");
        const ContentCase& c = contentCases()[content];
        if (c.content == Content::NoOwner && !canClear(path))
            QSKIP("a Wayland compositor ignores a clear without a real input event's serial (QTest's have none)");
        const RegisterSnapshot before = RegisterSnapshot::now();

        pane()->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(1);
        pane()->setTextCursor(cursor);
        pane()->setFocus();

        const std::unique_ptr<QMimeData> dropped(makeMimeData(c.content));
        if (path != Path::Drop)
            offer(c.content, path);
        // A middle click or a drop inserts under the pointer, the keys and the menu at the caret.
        pasteInto(pane(), pane()->viewport(), path, dropped.get());

        QString text = pane()->toPlainText();
        if (c.inserted.isEmpty())
            QCOMPARE(text, QStringLiteral("ab"));
        else if (path == Path::MiddleClick || path == Path::Drop)
            QVERIFY2(text.size() == 2 + plainOf(c.inserted).size() && text.remove(plainOf(c.inserted)) == QStringLiteral("ab"),
                     qPrintable(pane()->toPlainText()));
        else
            QCOMPARE(text, u'a' + plainOf(c.inserted) + u'b');
        QVERIFY(RegisterSnapshot::now() == before);
    }

    void spinEditTakesTextWhole_data() { addPathRows(); }
    void spinEditTakesTextWhole()
    {
        QFETCH(Path, path);
        QFETCH(int, content);
        if (skipUnsupported(path))
            QSKIP("this platform has no selection to paste with the middle button");
        const ContentCase& c = contentCases()[content];
        if (c.content == Content::NoOwner && !canClear(path))
            QSKIP("a Wayland compositor ignores a clear without a real input event's serial (QTest's have none)");
        if (path == Path::ContextMenu && !canOpenPopups())
            QSKIP("a Wayland compositor dismisses a popup opened without a real input event's serial");
        if (c.content == Content::TextWithLineBreaks)
            QSKIP("line breaks in a spin edit: outsideTextReachesASpinEditAsText");
        const RegisterSnapshot before = RegisterSnapshot::now();

        QVERIFY(GuiTest::InEditCountrySpinEdit([&](TSpinEdit* spin, QLineEdit* line) {
            line->selectAll();
            const std::unique_ptr<QMimeData> dropped(makeMimeData(c.content));
            if (path != Path::Drop)
                offer(c.content, path);
            pasteInto(spin, line, path, dropped.get());
            const QString expected = c.inserted.isEmpty() ? QStringLiteral("7") : c.inserted;
            if (path == Path::MiddleClick || path == Path::Drop)
                QVERIFY2(line->text().size() == expected.size() + (c.inserted.isEmpty() ? 0 : 1)
                             && line->text().remove(c.inserted) == QStringLiteral("7"),
                         qPrintable(line->text()));
            else
                QCOMPARE(line->text(), expected);
        }, 7));
        QVERIFY(RegisterSnapshot::now() == before);  // cancelled: the register keeps its values
    }

    static const QList<QPair<Path, const char*>>& allPaths()
    {
        static const QList<QPair<Path, const char*>> paths = {
            {Path::CtrlV, "ctrl+v"}, {Path::ShiftInsert, "shift+insert"}, {Path::ContextMenu, "menu"},
            {Path::MiddleClick, "middle click"}, {Path::Drop, "drop"}};
        return paths;
    }

    static void addOutsideRows()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < outsideCases().size(); ++i)
            QTest::newRow(outsideCases()[i].name) << i;
    }

    // Into the empty pane, so that a drop or a middle click inserts where the keys do.
    void outsideTextReachesThePaneAsText_data() { addOutsideRows(); }
    void outsideTextReachesThePaneAsText()
    {
        QFETCH(int, row);
        const OutsideCase& c = outsideCases()[row];
        const bool byClipboard = c.hasUtf8Form || clipboardKeepsStrings();
        QVERIFY(!byClipboard || offerEverywhere([&] { return makeMimeData(c); }, offeredText(c)));
        pane()->setFocus();
        for (const auto& [path, pathName] : allPaths()) {
            if (skipUnsupported(path) || (path != Path::Drop && !byClipboard))
                continue;
            pane()->clear();
            const BeepCounter beeps;
            const std::unique_ptr<QMimeData> dropped(makeMimeData(c));
            pasteInto(pane(), pane()->viewport(), path, dropped.get());
            QVERIFY2(pane()->toPlainText() == c.paneGets,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(pathName), pane()->toPlainText())));
            QCOMPARE(beeps.count(), 0);
        }
    }

    void outsideTextReachesASpinEditAsText_data() { addOutsideRows(); }
    void outsideTextReachesASpinEditAsText()
    {
        QFETCH(int, row);
        const OutsideCase& c = outsideCases()[row];
        const bool byClipboard = c.hasUtf8Form || clipboardKeepsStrings();
        QVERIFY(!byClipboard || offerEverywhere([&] { return makeMimeData(c); }, offeredText(c)));
        QVERIFY(GuiTest::InEditCountrySpinEdit([&](TSpinEdit* spin, QLineEdit* line) {
            for (const auto& [path, pathName] : allPaths()) {
                if (skipUnsupported(path) || (path != Path::Drop && !byClipboard)
                    || (path == Path::ContextMenu && !canOpenPopups()))
                    continue;
                line->clear();
                const BeepCounter beeps;
                const std::unique_ptr<QMimeData> dropped(makeMimeData(c));
                pasteInto(spin, line, path, dropped.get());
                QVERIFY2(line->text() == c.spinGets,
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(pathName), line->text())));
                QCOMPARE(beeps.count(), 0);
            }
        }));
    }

    // The field holds at most TSpinEdit::MaxLength characters: a paste that would carry it past
    // that is refused whole with a beep, by every road; one that reaches it exactly is taken and
    // read by the rule. Rows: the field's text, whether it is all selected, the paste.
    void spinEditPasteStopsAtItsLimit_data()
    {
        QTest::addColumn<QString>("already");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        const int max = TSpinEdit::MaxLength;
        const QString atLimit = QString(max - 1, u' ') + u'5';
        QTest::newRow("empty field, exactly the limit") << QString() << false << atLimit << true;
        QTest::newRow("empty field, one over") << QString() << false << u' ' + atLimit << false;
        QTest::newRow("replacing a selection") << QStringLiteral("12") << true << atLimit << true;
        QTest::newRow("at the caret, one over") << QStringLiteral("1") << false << atLimit << false;
        QTest::newRow("dropped characters do not count") << QString() << false << atLimit + QStringLiteral("\r\n") << true;
        QTest::newRow("zeros before the number") << QString() << false << QString(max - 1, u'0') + u'5' << true;
        QTest::newRow("fifty megabytes") << QStringLiteral("7") << false << QString(50 * 1024 * 1024, u'9') << false;
    }
    void spinEditPasteStopsAtItsLimit()
    {
        QFETCH(QString, already);
        QFETCH(bool, selected);
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        TSpinEdit* spin = Form3->SpinEdit1;
        QLineEdit* line = spin->findChild<QLineEdit*>();
        const QString expected = TextFromOutside(pasted, OutsideLineBreaks::Drop, pasted.size()).value();
        QVERIFY(offerEverywhere(
            [&] {
                auto* data = new QMimeData;
                data->setText(pasted);
                return data;
            },
            pasted));
        for (const auto& [path, pathName] : allPaths()) {
            // A middle click or a drop inserts where it lands, never over the selection.
            if (skipUnsupported(path) || (selected && (path == Path::MiddleClick || path == Path::Drop))
                || (path == Path::ContextMenu && !canOpenPopups()))
                continue;
            line->setText(already);
            if (selected)
                line->selectAll();
            const BeepCounter beeps;
            const std::unique_ptr<QMimeData> dropped(new QMimeData);
            dropped->setText(pasted);
            pasteInto(spin, line, path, dropped.get());
            const QString where = QString::fromLatin1(pathName);
            QVERIFY2(line->text().size() <= TSpinEdit::MaxLength, qPrintable(where));
            if (taken) {
                QVERIFY2(line->text() == (selected ? QString() : already) + expected, qPrintable(where));
                QCOMPARE(spin->Value(), 5);
                QCOMPARE(beeps.count(), 0);
                // Full: a typed digit is refused with a beep too.
                if (line->text().size() == TSpinEdit::MaxLength) {
                    QTest::keyClick(spin, Qt::Key_1);
                    QCOMPARE(line->text().size(), TSpinEdit::MaxLength);
                    QCOMPARE(beeps.count(), 1);
                }
            } else {
                QVERIFY2(line->text() == already, qPrintable(where));
                QCOMPARE(beeps.count(), 1);
            }
        }
    }

    // The limit is the pane's, not the report's: the largest report the register can hold
    // (every client it can take, at level 3, with the amounts that print longest) fits with room
    // to spare.
    void largestReportFitsTheLimit()
    {
        const QStringList catalogue = GuiTest::ListRows(Form2->ListBox1);
        qsizetype longestLine = 0;
        const auto fill = [&](std::int32_t amount) {
            SeedDefaultClients();
            for (const QString& name : catalogue) {
                if (!ClientExists(ToBytes(name)))
                    AddClient(ToBytes(name));
            }
            for (std::int32_t i = 0; i < Clients.Length(); ++i) {
                Kelvaro_Client_Structure_FrameWork& c = Clients[i];
                c.Level = 3;
                c.TaxCollectionAmount = c.AdditionalRequests = c.TotalCitizensAmount = c.AdditionalAmount = amount;
            }
            LengthSink sink;
            BuildProcessReport(Clients, sink);
            longestLine = std::max(longestLine, sink.longestLine);
            return sink.length;
        };
        qsizetype largest = 0;
        std::int32_t longestAmount = 0;
        for (std::int32_t amount : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            if (const qsizetype length = fill(amount); length > largest) {
                largest = length;
                longestAmount = amount;
            }
        }
        fill(longestAmount);
        QCOMPARE(Clients.Length(), 238);
        qInfo("largest report: %lld characters, its longest line %lld; the pane's limits %d and %d",
              static_cast<long long>(largest), static_cast<long long>(longestLine), TRichEdit::MaxLength,
              TRichEdit::MaxLineLength);
        QVERIFY(largest <= TRichEdit::MaxLength);
        QVERIFY(longestLine <= TRichEdit::MaxLineLength);
        // Process puts it all in, and the pane is still under its limit for the user.
        Form1->RefreshClientList();
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QCOMPARE(pane()->toPlainText().size(), largest);
    }

    // Rows: the pane's text, the caret (and selection) in it, the clipboard's text, whether it
    // goes in. Lines are of 80 characters unless a row says otherwise.
    void pasteBeyondALimitIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("already");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        const int max = TRichEdit::MaxLength;
        const int line = TRichEdit::MaxLineLength;
        const QString half = lines(max / 2);
        QTest::newRow("empty pane, exactly the limit") << QString() << 0 << 0 << lines(max) << true;
        QTest::newRow("empty pane, one over") << QString() << 0 << 0 << lines(max) + u'y' << false;
        QTest::newRow("half full, the rest") << half << 0 << 0 << lines(max - half.size()) << true;
        QTest::newRow("half full, one over") << half << 0 << 0 << lines(max - half.size()) + u'y' << false;
        const QString full = lines(max);
        QTest::newRow("full, replacing a selection of the same size") << full << 10 << 20 << QString(10, u'y') << true;
        QTest::newRow("full, replacing it with one more") << full << 10 << 20 << QString(11, u'y') << false;
        QTest::newRow("fifty megabytes") << QStringLiteral("ab") << 1 << 1 << lines(50 * 1024 * 1024) << false;
        QTest::newRow("one line of the longest") << QString() << 0 << 0 << QString(line, u'y') << true;
        QTest::newRow("one line, one too long") << QString() << 0 << 0 << QString(line + 1, u'y') << false;
        const QString hundred(100, u'x');
        QTest::newRow("joining a line, up to the longest") << hundred << 50 << 50 << QString(line - 100, u'y') << true;
        QTest::newRow("joining a line, one over") << hundred << 50 << 50 << QString(line - 99, u'y') << false;
        QTest::newRow("replacing part of a line") << hundred << 0 << 50 << QString(line - 50, u'y') << true;
        QTest::newRow("first line joins what is before")
            << hundred << 100 << 100 << QString(line - 99, u'y') + QStringLiteral("\nz") << false;
        QTest::newRow("last line joins what is after")
            << hundred << 0 << 0 << QStringLiteral("z\n") + QString(line - 99, u'y') << false;
        QTest::newRow("a line inside, too long")
            << QString() << 0 << 0 << QStringLiteral("a\r\n") + QString(line + 1, u'y') + QStringLiteral("\r\nb") << false;
        QTest::newRow("lines split where they join")
            << hundred << 50 << 50 << QString(line - 50, u'y') + QStringLiteral("\r\n") + QString(line - 50, u'y') << true;
        // Qt keeps U+2028 inside its line; CR LF, CR and U+2029 end a line, one character each.
        const QString halfLine(line / 2, u'y');
        QTest::newRow("U+2028 keeps one line, one over")
            << QString() << 0 << 0 << halfLine + QChar::LineSeparator + halfLine << false;
        QTest::newRow("U+2028 inside the longest line")
            << QString() << 0 << 0 << halfLine.mid(1) + QChar::LineSeparator + halfLine << true;
        QTest::newRow("U+2029 ends a line")
            << QString() << 0 << 0 << QString(line, u'y') + QChar::ParagraphSeparator + QString(line, u'y') << true;
        QTest::newRow("CR ends a line") << QString() << 0 << 0 << QString(line, u'y') + u'\r' + QString(line, u'y') << true;
        QString crlf = lines(max);
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        QTest::newRow("CR LF lines, exactly the limit once stored") << QString() << 0 << 0 << crlf << true;
        QTest::newRow("CR LF lines, one over once stored") << QString() << 0 << 0 << crlf + u'y' << false;
    }
    void pasteBeyondALimitIsRefusedWhole()
    {
        QFETCH(QString, already);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        pane()->setPlainText(already);
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        pane()->setTextCursor(cursor);
        GuiTest::SetClipboardText(pasted);

        const BeepCounter beeps;
        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        const QString now = pane()->toPlainText();
        // Whatever went in, the pane holds no more than its limits, counted as it stores the text.
        QVERIFY(pane()->document()->characterCount() - 1 <= TRichEdit::MaxLength);
        for (QTextBlock block = pane()->document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() - 1 <= TRichEdit::MaxLineLength);
        if (taken) {
            QVERIFY(now == already.left(anchor) + plainOf(pasted) + already.mid(position));
            QCOMPARE(beeps.count(), 0);
        } else {
            QVERIFY(now == already);
            QCOMPARE(beeps.count(), 1);
        }
    }

    void typingAndInputMethodsStopAtTheLimits()
    {
        const int max = TRichEdit::MaxLength;
        // Full to one character short, the caret on the short last line.
        pane()->setPlainText(lines(max - 1));
        pane()->moveCursor(QTextCursor::End);
        pane()->setFocus();
        const BeepCounter beeps;
        const auto length = [this] { return pane()->document()->characterCount() - 1; };

        QTest::keyClick(pane(), Qt::Key_A);
        QCOMPARE(length(), max);
        QCOMPARE(beeps.count(), 0);
        QTest::keyClick(pane(), Qt::Key_B);
        QCOMPARE(length(), max);
        QCOMPARE(beeps.count(), 1);
        QVERIFY(pane()->toPlainText().endsWith(u"ya"));

        // Keys that type nothing still work at the limit.
        QTest::keyClick(pane(), Qt::Key_Backspace);
        QCOMPARE(length(), max - 1);

        QInputMethodEvent fits(QString(), {});
        fits.setCommitString(QStringLiteral("c"));
        QApplication::sendEvent(pane(), &fits);
        QVERIFY(pane()->toPlainText().endsWith(u"yc"));
        QCOMPARE(beeps.count(), 1);

        QInputMethodEvent tooLong(QString(), {});
        tooLong.setCommitString(QStringLiteral("de"));
        QApplication::sendEvent(pane(), &tooLong);
        QCOMPARE(length(), max);
        QCOMPARE(beeps.count(), 2);

        // Replacing the character before the caret with two is one more: refused as well.
        QInputMethodEvent replacing(QString(), {});
        replacing.setCommitString(QStringLiteral("fg"), -1, 1);
        QApplication::sendEvent(pane(), &replacing);
        QVERIFY(pane()->toPlainText().endsWith(u"yc"));
        QCOMPARE(beeps.count(), 3);

        // A line stops at its own limit, wherever the pane's total is.
        pane()->setPlainText(QString(TRichEdit::MaxLineLength - 1, u'x'));
        pane()->moveCursor(QTextCursor::End);
        QTest::keyClick(pane(), Qt::Key_A);
        QTest::keyClick(pane(), Qt::Key_B);
        QCOMPARE(pane()->toPlainText().size(), TRichEdit::MaxLineLength);
        QCOMPARE(beeps.count(), 4);
    }

    // An input method's commit that replaces text (a reconversion of what it committed before,
    // or the selection) or its own preedit is charged only for what it adds: at the limit, a
    // commit as long as what it replaces is taken, one character more is refused.
    void inputMethodCommitReplacingAtTheLimit_data()
    {
        QTest::addColumn<int>("selected");          // characters selected before the caret
        QTest::addColumn<QString>("preedit");       // shown before the commit (not in the text)
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replacementStart");  // relative to the caret
        QTest::addColumn<int>("replacementLength");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one before the caret by one") << 0 << QString() << "f" << -1 << 1 << true;
        QTest::newRow("three before the caret by three") << 0 << QString() << "fgh" << -3 << 3 << true;
        QTest::newRow("three before the caret by two") << 0 << QString() << "fg" << -3 << 3 << true;
        QTest::newRow("three before the caret by four") << 0 << QString() << "fghi" << -3 << 3 << false;
        QTest::newRow("one before the caret by two") << 0 << QString() << "fg" << -1 << 1 << false;
        QTest::newRow("the selection by as many") << 4 << QString() << "fghi" << 0 << 0 << true;
        QTest::newRow("the selection by one more") << 4 << QString() << "fghij" << 0 << 0 << false;
        QTest::newRow("a preedit by its commit") << 0 << "日本" << "日本" << 0 << 0 << false;
        QTest::newRow("a preedit and two before it by its commit") << 0 << "日本" << "日本" << -2 << 2 << true;
    }

    void inputMethodCommitReplacingAtTheLimit()
    {
        QFETCH(int, selected);
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(int, replacementStart);
        QFETCH(int, replacementLength);
        QFETCH(bool, taken);
        const int max = TRichEdit::MaxLength;
        pane()->setPlainText(lines(max));
        pane()->moveCursor(QTextCursor::End);
        QTextCursor cursor = pane()->textCursor();
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
        pane()->setTextCursor(cursor);
        pane()->setFocus();
        const QString before = pane()->toPlainText();
        const int caret = pane()->textCursor().selectionStart();
        if (!preedit.isEmpty()) {
            QInputMethodEvent composing(preedit, {});
            QApplication::sendEvent(pane(), &composing);
        }

        const BeepCounter beeps;
        QInputMethodEvent committing(QString(), {});
        committing.setCommitString(commit, replacementStart, replacementLength);
        QApplication::sendEvent(pane(), &committing);
        const QString now = pane()->toPlainText();
        if (taken) {
            const int from = caret + replacementStart;
            const QString expected = before.left(from) + commit + before.mid(caret + selected + replacementStart + replacementLength);
            QVERIFY2(now == expected, qPrintable(QStringLiteral("ends %1").arg(now.right(12))));
            QCOMPARE(beeps.count(), 0);
        } else {
            QVERIFY2(now == before, qPrintable(QStringLiteral("ends %1").arg(now.right(12))));
            QCOMPARE(beeps.count(), 1);
        }
        QVERIFY(pane()->document()->characterCount() - 1 <= max);
    }

    // An input method's commit is text from outside: what the rule leaves of it goes in, in place
    // of what the commit replaces; when nothing is left, nothing changes.
    void inputMethodCommitIsTextOnly()
    {
        pane()->setPlainText(QStringLiteral("ab"));
        pane()->moveCursor(QTextCursor::End);
        const BeepCounter beeps;
        const auto commit = [this](const QString& text, int replaceFrom = 0, int replaceLength = 0) {
            QInputMethodEvent event(QString(), {});
            event.setCommitString(text, replaceFrom, replaceLength);
            QApplication::sendEvent(pane(), &event);
        };
        commit(QStringLiteral("c") + QChar(0) + QStringLiteral("\u0085d\r\ne"));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abcd\ne"));
        commit(QStringLiteral("\x1b\ufffd"), -1, 1);
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abcd\ne"));
        commit(QStringLiteral("f\x07"), -1, 1);
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abcd\nf"));
        QCOMPARE(beeps.count(), 0);
    }

    // The pane's update bracket: Close fills the pane; leaving the scope without it (an error)
    // fills nothing and only gives the pane its repainting back.
    void linesScopeFillsOnCloseOnly()
    {
        TRichEditLines& lines = pane()->Lines();
        {
            LinesUpdateScope update(lines);
            lines.Add("one");
            QVERIFY(!pane()->updatesEnabled());
            QVERIFY(pane()->toPlainText().isEmpty());
            update.Close();
            QCOMPARE(pane()->toPlainText(), QStringLiteral("one\n"));
            QVERIFY(pane()->updatesEnabled());
            lines.Add("two");  // after Close the lines go straight in
            QCOMPARE(pane()->toPlainText(), QStringLiteral("one\ntwo\n"));
        }
        QCOMPARE(pane()->toPlainText(), QStringLiteral("one\ntwo\n"));
        lines.Clear();
        {
            const LinesUpdateScope update(lines);
            lines.Add("lost");
        }
        QVERIFY(pane()->toPlainText().isEmpty());
        QVERIFY(pane()->updatesEnabled());
        lines.Add("after");  // the bracket is closed: straight in
        QCOMPARE(pane()->toPlainText(), QStringLiteral("after\n"));
    }

    // Deleting a line break joins two lines; refused when the joined line would be too long.
    void joiningLinesStopsAtTheLineLimit_data()
    {
        QTest::addColumn<int>("firstLength");
        QTest::addColumn<int>("secondLength");
        QTest::addColumn<bool>("joined");
        const int line = TRichEdit::MaxLineLength;
        QTest::newRow("up to the longest") << line / 2 << line - line / 2 << true;
        QTest::newRow("one over") << line / 2 << line - line / 2 + 1 << false;
    }
    void joiningLinesStopsAtTheLineLimit()
    {
        QFETCH(int, firstLength);
        QFETCH(int, secondLength);
        QFETCH(bool, joined);
        const QString text = QString(firstLength, u'x') + u'\n' + QString(secondLength, u'y');
        const int breakAt = firstLength;
        const BeepCounter beeps;
        const QList<QPair<Qt::Key, int>> ways = {{Qt::Key_Backspace, breakAt + 1}, {Qt::Key_Delete, breakAt}};
        for (const auto& [key, caret] : ways) {
            pane()->setPlainText(text);
            QTextCursor cursor = pane()->textCursor();
            cursor.setPosition(caret);
            pane()->setTextCursor(cursor);
            QTest::keyClick(pane(), key);
            QCOMPARE(pane()->blockCount(), joined ? 1 : 2);
        }
        // A selection across the break, deleted.
        pane()->setPlainText(text);
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(breakAt - 1);
        cursor.setPosition(breakAt + 2, QTextCursor::KeepAnchor);
        pane()->setTextCursor(cursor);
        QTest::keyClick(pane(), Qt::Key_Delete);
        const bool shortEnough = firstLength + secondLength - 2 <= TRichEdit::MaxLineLength;
        QCOMPARE(pane()->blockCount(), shortEnough ? 1 : 2);
        QCOMPARE(beeps.count(), (joined ? 0 : 2) + (shortEnough ? 0 : 1));
    }
};

QUORLANE_GUI_TEST_MAIN(TestPaste)
#include "test_paste.moc"

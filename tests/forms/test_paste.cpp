// What comes into the report pane and the spin edits from outside: pastes by key, by the context
// menu and by middle click, drops, typing and input methods, with every kind of clipboard
// content, on the real windows. Offscreen the clipboard lives in this process; on X it is the
// server's, and a clipboard with no owner is one of the cases.

#include "beep.h"
#include "gui_test_support.h"
#include "process_report.h"
#include "text.h"

#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cstdint>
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

// Puts the content where the path reads it from; the clipboard takes the data over.
void offer(Content content, Path path)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (content == Content::NoOwner)
        clipboard->clear(modeFor(path));  // on X: the selection has no owner at all
    else
        clipboard->setMimeData(makeMimeData(content), modeFor(path));
}

QString plainOf(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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

// Counts the beeps while it lives.
class BeepCounter {
public:
    BeepCounter() { SetBeepHandlerForTesting([this] { ++count; }); }
    ~BeepCounter() { SetBeepHandlerForTesting(nullptr); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int count = 0;
};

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
    void Add(const std::string& text) override { length += ToQString(text).size() + 1; }
    qsizetype length = 0;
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
            std::unique_ptr<QMenu> menu;
            if (auto* edit = qobject_cast<QPlainTextEdit*>(field))
                menu.reset(edit->createStandardContextMenu());
            else if (auto* line = field->findChild<QLineEdit*>())
                menu.reset(line->createStandardContextMenu());
            QVERIFY(menu);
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
        const QList<QPair<Path, const char*>> paths = {
            {Path::CtrlV, "ctrl+v"}, {Path::ShiftInsert, "shift+insert"}, {Path::ContextMenu, "menu"},
            {Path::MiddleClick, "middle click"}, {Path::Drop, "drop"}};
        for (const auto& [path, pathName] : paths) {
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
            QVERIFY2(text.remove(plainOf(c.inserted)) == QStringLiteral("ab"), qPrintable(pane()->toPlainText()));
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
        if (c.content == Content::TextWithLineBreaks)
            QSKIP("a line edit takes one line; what it makes of line breaks is Qt's");
        const RegisterSnapshot before = RegisterSnapshot::now();

        TSpinEdit* spin = Form3->SpinEdit1;
        const GuiTest::ModalDriver driver([&](QWidget*) {
            QLineEdit* line = spin->findChild<QLineEdit*>();
            spin->setValue(7);
            line->setFocus();
            line->selectAll();
            const std::unique_ptr<QMimeData> dropped(makeMimeData(c.content));
            if (path != Path::Drop)
                offer(c.content, path);
            pasteInto(spin, line, path, dropped.get());
            const QString expected = c.inserted.isEmpty() ? QStringLiteral("7") : c.inserted;
            if (path == Path::MiddleClick || path == Path::Drop)
                QVERIFY2(line->text().remove(c.inserted) == QStringLiteral("7"), qPrintable(line->text()));
            else
                QCOMPARE(line->text(), expected);
            Form3->BitBtn2->click();  // Cancel: the register keeps its values
        });
        Form1->ListBox1->setCurrentRow(0);
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
        QVERIFY(driver.Ran());
        QVERIFY(RegisterSnapshot::now() == before);
    }

    void spinEditReadsAPasteOfAnyLength()
    {
        TSpinEdit* spin = Form3->SpinEdit1;
        QLineEdit* line = spin->findChild<QLineEdit*>();
        const QString pasted = QString(1 << 20, u' ') + u'5';
        QApplication::clipboard()->setText(pasted);
        spin->setValue(0);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(line->text().size(), pasted.size());
        QCOMPARE(spin->Value(), 5);
    }

    // The limit is the pane's, not the report's: the largest report the register can hold
    // (every client it can take, at level 3, with the amounts that print longest) fits with room
    // to spare.
    void largestReportFitsTheLimit()
    {
        const QStringList catalogue = GuiTest::ListRows(Form2->ListBox1);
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
        qInfo("largest report: %lld characters, pane limit %d", static_cast<long long>(largest), TRichEdit::MaxLength);
        QVERIFY(largest <= TRichEdit::MaxLength);
        // Process puts it all in, and the pane is still under its limit for the user.
        Form1->RefreshClientList();
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QCOMPARE(pane()->toPlainText().size(), largest);
    }

    void pasteBeyondTheLimitIsRefusedWhole_data()
    {
        QTest::addColumn<int>("already");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("taken");
        const int max = TRichEdit::MaxLength;
        QTest::newRow("empty pane, exactly the limit") << 0 << 0 << max << true;
        QTest::newRow("empty pane, one over") << 0 << 0 << max + 1 << false;
        QTest::newRow("half full, the rest") << max / 2 << 0 << max - max / 2 << true;
        QTest::newRow("half full, one over") << max / 2 << 0 << max - max / 2 + 1 << false;
        QTest::newRow("full, replacing a selection of the same size") << max << 10 << 10 << true;
        QTest::newRow("full, replacing with one more") << max << 10 << 11 << false;
        QTest::newRow("fifty megabytes") << 2 << 0 << 50 * 1024 * 1024 << false;
    }
    void pasteBeyondTheLimitIsRefusedWhole()
    {
        QFETCH(int, already);
        QFETCH(int, selected);
        QFETCH(int, pasted);
        QFETCH(bool, taken);
        const QString before(already, u'x');
        pane()->setPlainText(before);
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(already);
        cursor.setPosition(already - selected, QTextCursor::KeepAnchor);
        pane()->setTextCursor(cursor);
        QApplication::clipboard()->setText(QString(pasted, u'y'));

        const BeepCounter beeps;
        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        const qsizetype length = pane()->document()->characterCount() - 1;
        if (taken) {
            QCOMPARE(length, already - selected + pasted);
            QCOMPARE(beeps.count, 0);
        } else {
            QCOMPARE(length, already);
            QVERIFY(pane()->toPlainText() == before);
            QCOMPARE(beeps.count, 1);
        }
    }

    void typingAndInputMethodsStopAtTheLimit()
    {
        const int max = TRichEdit::MaxLength;
        pane()->setPlainText(QString(max - 1, u'x'));
        pane()->moveCursor(QTextCursor::End);
        pane()->setFocus();
        const BeepCounter beeps;

        QTest::keyClick(pane(), Qt::Key_A);
        QCOMPARE(pane()->document()->characterCount() - 1, max);
        QCOMPARE(beeps.count, 0);
        QTest::keyClick(pane(), Qt::Key_B);
        QCOMPARE(pane()->document()->characterCount() - 1, max);
        QCOMPARE(beeps.count, 1);
        QVERIFY(pane()->toPlainText().endsWith(u"xa"));

        // Keys that type nothing still work at the limit.
        QTest::keyClick(pane(), Qt::Key_Backspace);
        QCOMPARE(pane()->document()->characterCount() - 1, max - 1);

        QInputMethodEvent fits(QString(), {});
        fits.setCommitString(QStringLiteral("c"));
        QApplication::sendEvent(pane(), &fits);
        QVERIFY(pane()->toPlainText().endsWith(u"xc"));
        QCOMPARE(beeps.count, 1);

        QInputMethodEvent tooLong(QString(), {});
        tooLong.setCommitString(QStringLiteral("de"));
        QApplication::sendEvent(pane(), &tooLong);
        QCOMPARE(pane()->document()->characterCount() - 1, max);
        QCOMPARE(beeps.count, 2);

        // Replacing the character before the caret with two is one more: refused as well.
        QInputMethodEvent replacing(QString(), {});
        replacing.setCommitString(QStringLiteral("fg"), -1, 1);
        QApplication::sendEvent(pane(), &replacing);
        QVERIFY(pane()->toPlainText().endsWith(u"xc"));
        QCOMPARE(beeps.count, 3);
    }
};

QUORLANE_GUI_TEST_MAIN(TestPaste)
#include "test_paste.moc"

// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Prints the fonts the program draws with, as this system resolves them, one line each:
//     <what> <TAB> <family asked for> <TAB> <family drawn> <TAB> fixed|proportional <TAB> <width> px
// after the real start-up, with the confirmation box open as Delete opens it. Exits 1 when a
// text font resolves to a fixed-pitch one, or when a family asked for by name is drawn with
// another (the forms' family may be drawn with one of its substitutes).
#include "message_dlg.h"
#include "start_up.h"

#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream out(stdout);
bool ok = true;

void Report(const char* what, const QFont& font, const QStringList& acceptable, int width)
{
    const QFontInfo drawn(font);
    out << what << '\t' << font.family() << '\t' << drawn.family() << '\t'
        << (drawn.fixedPitch() ? "fixed" : "proportional") << '\t' << width << " px\n";
    if (drawn.fixedPitch() || (!acceptable.isEmpty() && !acceptable.contains(drawn.family(), Qt::CaseInsensitive))) {
        out << "  " << what << ": drawn with " << drawn.family() << (drawn.fixedPitch() ? ", a fixed-pitch font" : "")
            << "; acceptable: " << (acceptable.isEmpty() ? QStringLiteral("any proportional font") : acceptable.join(", "))
            << '\n';
        ok = false;
    }
}

// Reads the confirmation box once it has been shown (its size settled), then answers No.
class ConfirmBoxReader : public QObject {
public:
    bool seen = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Show && box && box->objectName() == QLatin1String("ConfirmBox"))
            QMetaObject::invokeMethod(this, [this, box] { read(box); }, Qt::QueuedConnection);
        return false;
    }

private:
    void read(QMessageBox* box)
    {
        seen = true;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // The box's text is in the application's default font: any proportional family will do.
        Report("confirm box", label ? label->font() : box->font(), {}, box->width());
        box->reject();
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StartUp();
    Form1->show();
    Report("main window", Form1->font(), QFont::substitutes(Form1->font().family()) << Form1->font().family(),
           Form1->width());
    // The question mark of the box's icon is drawn in this family by name (QuestionIcon).
    Report("question icon", QFont(QStringLiteral("DejaVu Sans")), {QStringLiteral("DejaVu Sans")}, 0);

    ConfirmBoxReader reader;
    application.installEventFilter(&reader);
    ConfirmYesNo(QStringLiteral("Are you sure you want to delete: South-Africa"));
    application.removeEventFilter(&reader);
    if (!reader.seen) {
        out << "the confirmation box was never shown\n";
        ok = false;
    }
    out.flush();
    return ok ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A bare QPlainTextEdit that pastes from a clipboard nobody owns, on the X display it is given:
// what the report pane guards against. Qt 6.4 crashes here; "survived" means it no longer does.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return 2;
    QApplication::clipboard()->clear();  // ours, so nobody owns it once cleared
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    std::puts("survived");
    return 0;
}

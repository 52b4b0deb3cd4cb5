// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The list's keys: where a navigation key leaves the selected row, with and without Ctrl, from a
// list with no row selected and from one with a row selected.

#include "list_box.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int kRows = 40;  // more than a page, so PageUp/PageDown move by less than the whole list

// A shown list of kRows rows whose current row is `current`, selected or not.
struct ListWithCurrentRow {
    TListBox list;

    ListWithCurrentRow(int current, bool selected)
    {
        for (int i = 0; i < kRows; ++i)
            list.Items().Add("row " + std::to_string(i));
        list.resize(160, 200);
        list.show();
        list.SetItemIndex(current);
        if (!selected)
            list.clearSelection();  // the row stays current
    }
};

}  // namespace

class TestListBox : public QObject {
    Q_OBJECT

private slots:
    void navigationKeys_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("landing");  // -1: the key lands nowhere new and nothing is selected

        const Qt::KeyboardModifiers plain;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const int last = kRows - 1;
        // With nothing selected, every navigation key selects the row it lands on, the current
        // one included, with Ctrl as without it.
        for (const auto& [name, modifiers] : {std::pair{"", plain}, std::pair{"ctrl+", ctrl}}) {
            const QByteArray m(name);
            QTest::newRow(m + "home on the first row, none selected") << 0 << false << int(Qt::Key_Home) << modifiers << 0;
            QTest::newRow(m + "up on the first row, none selected") << 0 << false << int(Qt::Key_Up) << modifiers << 0;
            QTest::newRow(m + "page up on the first row, none selected") << 0 << false << int(Qt::Key_PageUp) << modifiers << 0;
            QTest::newRow(m + "end on the last row, none selected") << last << false << int(Qt::Key_End) << modifiers << last;
            QTest::newRow(m + "down on the last row, none selected") << last << false << int(Qt::Key_Down) << modifiers << last;
            QTest::newRow(m + "page down on the last row, none selected") << last << false << int(Qt::Key_PageDown) << modifiers << last;
            QTest::newRow(m + "down in the middle, none selected") << 5 << false << int(Qt::Key_Down) << modifiers << 6;
            QTest::newRow(m + "up in the middle, none selected") << 5 << false << int(Qt::Key_Up) << modifiers << 4;
            QTest::newRow(m + "home in the middle, none selected") << 5 << false << int(Qt::Key_Home) << modifiers << 0;
            QTest::newRow(m + "end in the middle, none selected") << 5 << false << int(Qt::Key_End) << modifiers << last;
            // A selected row moves with the key.
            QTest::newRow(m + "down, row selected") << 5 << true << int(Qt::Key_Down) << modifiers << 6;
            QTest::newRow(m + "home, row selected") << 5 << true << int(Qt::Key_Home) << modifiers << 0;
            QTest::newRow(m + "home on the first row, selected") << 0 << true << int(Qt::Key_Home) << modifiers << 0;
        }
        // Keys that are not navigation keys select nothing.
        QTest::newRow("ctrl+space deselects") << 5 << true << int(Qt::Key_Space) << ctrl << -1;
    }

    void navigationKeys()
    {
        QFETCH(int, current);
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, landing);
        ListWithCurrentRow fixture(current, selected);
        TListBox& list = fixture.list;
        QCOMPARE(list.currentRow(), current);
        QCOMPARE(list.ItemIndex(), selected ? current : -1);

        QTest::keyClick(&list, Qt::Key(key), modifiers);
        QCOMPARE(list.ItemIndex(), landing);
        if (landing >= 0)
            QCOMPARE(list.currentRow(), landing);
        QCOMPARE(list.selectedItems().size(), landing >= 0 ? 1 : 0);
    }
};

QTEST_MAIN(TestListBox)
#include "test_list_box.moc"

// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "click_actions.h"

#include "Unit1.h"
#include "Unit2.h"
#include "client_register.h"
#include "describe.h"
#include "text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Clicks one control of a window: ClickControl draws a kind by weight, then a control of that
// kind, then a point on it. Lists go on to ClickList, which in a growing stretch mostly looks for
// a row not yet in Clients, and otherwise hits empty space or a row, plainly, with Ctrl or twice.
// Growing depends on the journal's event count alone, so Actions::Act and ClickList agree on when
// the register grows.
void ClickActions::ClickControl(QWidget* top, const Controls& c)
{
    // Weights per kind of control, among the kinds this window has.
    struct Kind {
        int weight;
        int which;
    };
    std::vector<Kind> kinds;
    if (!c.buttons.empty())
        kinds.push_back({36, 0});
    if (!c.lists.empty())
        kinds.push_back({30, 1});
    if (!c.spins.empty())
        kinds.push_back({26, 2});
    if (!c.panes.empty())
        kinds.push_back({6, 3});
    if (!c.labels.empty())
        kinds.push_back({3, 4});
    kinds.push_back({3, 5});
    int total = 0;
    for (const Kind& k : kinds)
        total += k.weight;
    // Each kind takes a slice as wide as its weight. With buttons, lists and the catch-all kind
    // the total is 36 + 30 + 3 = 69; r = 40 passes the buttons, becomes 4 and lands in the lists.
    int r = static_cast<int>(random_.Below(static_cast<std::uint64_t>(total)));
    int which = 5;
    for (const Kind& k : kinds) {
        if (r < k.weight) {
            which = k.which;
            break;
        }
        r -= k.weight;
    }
    switch (which) {
    case 0: {
        QAbstractButton* b = random_.Pick(c.buttons);
        // Process fills the pane with the whole register; keep it to a share that leaves time for the rest.
        if (b == Form1->BitBtn4 && !random_.Chance(25))
            b = random_.Pick(c.buttons);
        journal_.Trail("click " + Describe(b).toStdString());
        // Keeps off the border: a button 80 wide is hit at x from 2 to 77. The max holds the upper
        // bound at 2 when the button is narrower than 5.
        input_.Click(b, QPoint(random_.Int(2, std::max(2, b->width() - 3)), random_.Int(2, std::max(2, b->height() - 3))));
        break;
    }
    case 1:
        ClickList(random_.Pick(c.lists));
        break;
    case 2: {
        QAbstractSpinBox* s = random_.Pick(c.spins);
        const int part = static_cast<int>(random_.Below(10));
        // The arrows sit at the right end, up above down; the rest is the text.
        const int x = part < 8 ? s->width() - 1 - random_.Int(1, 10) : random_.Int(1, std::max(1, s->width() - 22));
        // Parts 0 to 3 hit the up arrow, 4 to 7 the down arrow, 8 and 9 the text. At height 24 the
        // up range is 1 to 10 and the down range 14 to 22, leaving a gap around the line between
        // them.
        const int y = part < 4 ? random_.Int(1, s->height() / 2 - 2)
                      : part < 8 ? random_.Int(s->height() / 2 + 2, s->height() - 2)
                                 : random_.Int(1, s->height() - 2);
        journal_.Trail("click " + Describe(s).toStdString() + (part < 4 ? " up" : part < 8 ? " down" : " text"));
        input_.Click(s, QPoint(x, y));
        break;
    }
    case 3: {
        QPlainTextEdit* p = random_.Pick(c.panes);
        journal_.Trail("click " + Describe(p).toStdString());
        input_.Click(p->viewport(), Inside(random_, p->viewport()));
        break;
    }
    case 4: {
        QLabel* l = random_.Pick(c.labels);
        journal_.Trail("click " + Describe(l).toStdString());
        input_.Click(l, Inside(random_, l));
        break;
    }
    default: {
        QWidget* w = c.others.empty() ? top : random_.Pick(c.others);
        journal_.Trail("click " + Describe(w).toStdString());
        input_.Click(w, Inside(random_, w));
        break;
    }
    }
}

bool ClickActions::Growing() const
{
    // Events 0 to 9,999 give 0 and don't grow, 10,000 to 19,999 give 1 and do, and 25,000 gives 2,
    // which doesn't.
    return (journal_.EventsDone() / 10000) % 2 == 1;
}

void ClickActions::ClickList(QListWidget* list)
{
    if (list == Form2->ListBox1 && Growing() && random_.Chance(70)) {
        std::vector<int> fresh;
        std::set<std::string> clients;
        for (std::int32_t i = 0; i < Clients.Length(); ++i)
            clients.insert(Clients[i].Name);
        for (int row = 0; row < list->count(); ++row)
            if (!clients.count(ToBytes(list->item(row)->text())))
                fresh.push_back(row);
        // Once every row is a client this falls through to the ordinary click below.
        if (!fresh.empty()) {
            const int row = random_.Pick(fresh);
            // Scrolling has to come before visualItemRect, whose result moves with the scroll
            // position.
            list->scrollToItem(list->item(row));
            const QRect rect = list->visualItemRect(list->item(row));
            journal_.Trail("click " + Describe(list).toStdString() + " row " + std::to_string(row) + " (not a client)");
            input_.Click(list->viewport(), QPoint(std::min(rect.left() + 8, rect.right()), rect.center().y()));
            return;
        }
    }
    const int roll = static_cast<int>(random_.Below(100));
    if (list->count() == 0 || roll < 10) {
        // Empty space, or anywhere in the view.
        QWidget* vp = list->viewport();
        QPoint p = Inside(random_, vp);
        if (list->count() > 0) {
            // When the rows end above the bottom of the view, y is moved below them: a last row
            // ending at 57 in a view 100 high gives 59 to 99. In a full view the point stays where
            // it fell and may hit a row.
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            if (last.bottom() + 3 < vp->height())
                p.setY(random_.Int(last.bottom() + 2, vp->height() - 1));
        }
        journal_.Trail("click " + Describe(list).toStdString() + " space");
        input_.Click(vp, p);
        return;
    }
    const int row = static_cast<int>(random_.Below(static_cast<std::uint64_t>(list->count())));
    list->scrollToItem(list->item(row));  // the user scrolls it into view
    const QRect rect = list->visualItemRect(list->item(row));
    // The view's width caps a wider row: one from 0 to 199 in a view 120 wide gives x from 1 to
    // 118. The outer max keeps the range valid for a very narrow row.
    const QPoint p(random_.Int(rect.left() + 1, std::max(rect.left() + 1, std::min(rect.right(), list->viewport()->width() - 1) - 1)),
                   rect.center().y());
    if (roll < 20) {
        journal_.Trail("ctrl+click " + Describe(list).toStdString() + " row " + std::to_string(row));
        input_.Click(list->viewport(), p, Qt::ControlModifier);
    } else if (roll < 26) {
        journal_.Trail("double-click " + Describe(list).toStdString() + " row " + std::to_string(row));
        input_.MouseAt(list->viewport(), p, Qt::LeftButton, Qt::NoModifier, true);
    } else {
        journal_.Trail("click " + Describe(list).toStdString() + " row " + std::to_string(row));
        input_.Click(list->viewport(), p);
    }
}

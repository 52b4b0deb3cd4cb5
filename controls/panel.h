#pragma once
// A grouping panel with a raised inner bevel inside a lowered outer one. It takes no focus.

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once
// A static text that sizes itself to its text and reports a left-button click.
// Its hint shows as a tooltip.

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitText();

    static constexpr int kParentEdge = 2;  // a panel's two bevels
    bool pressed_ = false;
};

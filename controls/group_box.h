#pragma once
// A group box whose Enabled state is its own: it greys the caption and leaves the controls inside
// exactly as they are (Qt would disable every child with it). The window sets its controls' enabled
// state itself. Screen readers get this state too (controls/accessibility.cpp).

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(bool boxEnabled READ Enabled WRITE setBoxEnabled)
public:
    explicit TGroupBox(QWidget* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void setBoxEnabled(bool enabled) { SetEnabled(enabled); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool enabled_ = true;
};

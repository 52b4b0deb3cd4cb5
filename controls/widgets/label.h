// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A static text that sizes itself to its text and reports a left-button click (pressed and
// released on it). Its hint shows as a tooltip. A label marked as a link is one to screen readers
// too, with an action that clicks it; it is a Tab stop, Enter or Space clicks it, and while it
// has the focus a frame in its text colour surrounds it (the label keeps room for the frame).
// A text colour of its own (the form's blue) gives way to the palette's link colour where the
// palette sets one (link_colour.h), and is kept where it reads against the background the label
// is drawn on, otherwise replaced by the same hue made light or dark enough to read.

#include <QColor>
#include <QLabel>

#include <optional>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool link READ IsLink WRITE setLink)
public:
    explicit TLabel(QWidget* parent = nullptr);

    bool IsLink() const { return link_; }
    void setLink(bool link);

    // What a left click does, asked for otherwise (an assistive technology's action): clicked() is
    // emitted from the event loop, as after a real click, not from inside the caller.
    void Click();
    // The text colour the form gave the label, before any adjustment for contrast.
    std::optional<QColor> DesignedTextColour() const { return designedText_; }

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The focus frame's line and the gap between it and the text.
    static constexpr int kFocusFrame = 1;
    static constexpr int kFocusGap = 1;

    void fitText();
    void keepTextReadable();

    std::optional<QColor> designedText_;
    QColor appliedText_;
    bool applyingPalette_ = false;
    bool pressed_ = false;
    bool link_ = false;
};

// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A group box whose Enabled state is its own: it greys the caption and leaves the controls inside
// exactly as they are (Qt would disable every child with it). The window sets its controls' enabled
// state itself. Screen readers get this state too (controls/accessibility.cpp).
//
// The caption is set into an etched frame's top line near its left end, in every style, as the
// windows' layouts assume (some styles, Fusion among them, put it above the frame instead, where
// the controls placed at the top of the box would cover the frame).

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
    // A .ui file's <property name="boxEnabled"> ends up in setBoxEnabled().
    Q_PROPERTY(bool boxEnabled READ BoxEnabled WRITE setBoxEnabled)
public:
    explicit TGroupBox(QWidget* parent = nullptr);

    // The box's own state: greyed caption and frame, controls untouched. Not QWidget's enabled
    // state (setEnabled), which would disable every control inside and is never used for this.
    bool BoxEnabled() const { return enabled_; }
    void setBoxEnabled(bool enabled);

    // Where the caption is drawn, its frame line, and the room inside both for the box's controls.
    QRect CaptionRect() const;
    QRect FrameRect() const;
    QRect FrameInterior() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kCaptionIndent = 8;  // from the box's left edge to the caption's text
    static constexpr int kCaptionPadding = 2; // line gap either side of the caption
    bool enabled_ = true;
};

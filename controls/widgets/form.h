// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A top-level window built from a form description. It is centred on the screen's available area
// the first time it is shown (moved as needed so that its title bar and top-left corner stay on
// screen) and keeps its place afterwards; its size is fixed. ShowModal runs it as an
// application-modal window until Close. Esc closes nothing and no button is a default.
// Under Qt's own Wayland title bar a window too narrow for its title is widened to fit it; the
// controls keep their places.

#include <QWidget>

#include <QMargins>

#include <functional>

class QEventLoop;

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool toolWindow READ toolWindow WRITE setToolWindow)
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Shows the window modally and returns once it has ended: mrCancel after Close, and when the
    // window is destroyed while shown.
    int ShowModal();
    // A modal window ends its display once the running handler has returned; another one hides.
    void Close();
    // isModal() holds only while ShowModal runs: the window is modal then, and only then.
    // Whether its modal display still runs: no longer once Close has taken effect, while the
    // window may still be going (on Wayland it goes between two frames).
    bool InModalDisplay() const { return modalLoop_ != nullptr; }

    // Shows the window, centring it on the desktop the first time.
    void Show();
    // Every hide goes between frames on Wayland (hide_between_frames.h), whoever asks for it.
    void setVisible(bool visible) override;

    // Run once by the application right after the window has been built.
    void SetOnCreate(std::function<void()> handler) { onCreate_ = std::move(handler); }
    void RunOnCreate();

    bool toolWindow() const { return toolWindow_; }
    void setToolWindow(bool on);

protected:
    // Fixes the window at the size its form description gave it and gives the window and the
    // controls the description names the button-face colour; call after setupUi.
    void FinishFormDescription();
    void closeEvent(QCloseEvent* event) override;

private:
    void applyWindowFlags();
    void centreOnDesktopOnce();
    void placeByKnownFrame();

    std::function<void()> onCreate_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = 0;
    bool toolWindow_ = false;
    bool placed_ = false;
    QMargins expectedFrame_;
};

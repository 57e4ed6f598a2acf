#pragma once

#include <QElapsedTimer>
#include <QMenuBar>
#include <QWidget>

#include <string>
#include <vector>

#include "../Forms.h"
#include "QtHandle.h"
#include "Surface.h"

// The top-level window of a form: its menu bar above the client surface.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form);
    TForm* Form() const { return form_; }
    Surface* Client() const { return client_; }
    void SetMenu(TMenu* menu);
    // A press on target, a widget of this window: unless it is on the menu bar, the bar leaves
    // its keyboard mode and the focus goes back where it was.
    void EndMenuMode(const QWidget* target);
    // Shown, yet not on the screen: the window system has still to map and expose it. For a
    // short while only, in case it never does.
    bool AwaitingFirstFrame() const;
    void MarkShown() { shown_.start(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab follow the model's tab order, as on the classic form.
    bool focusNextPrevChild(bool next) override;

private:
    void LayOut();
    void RebuildMenu();
    void ReportGeometry();

    TForm* form_;
    Surface* client_;
    QMenuBar* menuBar_ = nullptr;
    TMenu* menu_ = nullptr;
    struct MenuEntry {
        TMenuItem* item;
        std::string look;
        QAction* action;
    };
    std::vector<MenuEntry> entries_;  // the menu bar's, in order
    bool rebuildQueued_ = false;
    QElapsedTimer shown_;
};

class QtFormHandle : public TFormHandle {
public:
    explicit QtFormHandle(TForm* form) : window_(new FormWindow(form)), handle_(window_, form) {}

    void SetBounds(const TRect& r) override { handle_.SetBounds(r); }
    void SetVisible(bool visible) override { handle_.SetVisible(visible); }
    void SetEnabled(bool enabled) override { handle_.SetEnabled(enabled); }
    void SetText(const std::string& text) override { window_->setWindowTitle(QString::fromStdString(text)); }
    void SetParentHandle(TWinHandle*) override {}
    void Raise() override { window_->raise(); }
    void Invalidate(const TRect& area) override { window_->Client()->update(area.Left, area.Top, area.Width(), area.Height()); }
    void Update() override { PaintPendingNow(window_->Client()); }
    void SetFocus() override { window_->Client()->setFocus(Qt::OtherFocusReason); }
    void SetRightToLeft(bool rightToLeft) override { handle_.SetRightToLeft(rightToLeft); }
    void SetCursor(int cursor) override { ShowCursor(window_->Client(), cursor); }
    void Render(TBitmap& surface, TPoint origin, const TRect& area) override
    {
        RenderWidget(window_->Client(), surface, origin, area);
    }
    void* ClientWidget() override { return window_->Client(); }

    void ShowWindow(int windowState) override;
    void SetMenu(TMenu* menu) override { window_->SetMenu(menu); }
    void SetMinimumSize(int width, int height) override { window_->setMinimumSize(width, height); }
    void SetFrame(int borderStyle, bool stayOnTop) override;
    void Activate() override;
    TBitmap Grab() override;

private:
    FormWindow* window_;
    QtHandle handle_;  // owns the window
};

#include "FormWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "../Application.h"
#include "QtGraphics.h"

FormWindow::FormWindow(TForm* form) : form_(form), client_(new Surface(form, this))
{
    BindWidget(client_, form);
    setAttribute(Qt::WA_DeleteOnClose, false);
    LayOut();
}

void FormWindow::LayOut()
{
    const int menu = menuBar_ ? TFrameMetrics::MenuBar : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
    client_->setGeometry(0, menu, width(), std::max(0, height() - menu));
}

void FormWindow::SetMenu(TMenu* menu)
{
    menu_ = menu;
    if (!menu_) {
        delete menuBar_;
        menuBar_ = nullptr;
        LayOut();
        return;
    }
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->setFont(ToQFont(form_->Font()));
        menuBar_->show();
        LayOut();
    }
    // Rebuilt after the current handler: the change may come from a menu command in progress.
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] { RebuildMenu(); });
}

namespace {

void AddItems(QMenu* menu, TMenuItem* parent);

QAction* MakeAction(QObject* owner, TMenuItem* item)
{
    auto* action = new QAction(QString::fromStdString(item->Caption()), owner);
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    QObject::connect(action, &QAction::triggered, [item] { Guarded([item] { item->Click(); }); });
    return action;
}

void AddItem(QWidget* container, TMenuItem* item)
{
    if (!item->Visible()) return;
    if (item->Count() == 0) {
        container->addAction(MakeAction(container, item));
        return;
    }
    auto* submenu = new QMenu(QString::fromStdString(item->Caption()), container);
    submenu->setEnabled(item->Enabled());
    AddItems(submenu, item);
    container->addAction(submenu->menuAction());
}

void AddItems(QMenu* menu, TMenuItem* parent)
{
    for (int i = 0; i < parent->Count(); ++i) AddItem(menu, parent->Items(i));
}

}  // namespace

void ShowPopupMenu(TMenuItem* items, TPoint screen)
{
    QMenu menu;
    AddItems(&menu, items);
    if (!menu.isEmpty()) menu.exec(QPoint(screen.X, screen.Y));
}

void FormWindow::RebuildMenu()
{
    rebuildQueued_ = false;
    if (!menuBar_ || !menu_) return;
    for (QAction* action : menuBar_->actions()) {
        menuBar_->removeAction(action);
        if (QMenu* submenu = action->menu()) submenu->deleteLater();
        action->deleteLater();
    }
    for (int i = 0; i < menu_->Items()->Count(); ++i) AddItem(menuBar_, menu_->Items()->Items(i));
}

void FormWindow::ReportGeometry()
{
    const QRect g = geometry();
    Guarded([&] { form_->NativeGeometryChanged(Bounds(g.x(), g.y(), g.width(), g.height())); });
}

void FormWindow::resizeEvent(QResizeEvent*)
{
    LayOut();
    ReportGeometry();
}

void FormWindow::moveEvent(QMoveEvent*) { ReportGeometry(); }

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The model decides: a popup's close box only hides it, the main form's ends the program.
    event->ignore();
    Guarded([this] { form_->Close(); });
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    // What no control of the window took: Enter and Esc go to the window's buttons.
    const int key = event->key();
    char dialogKey = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) dialogKey = '\r';
    if (key == Qt::Key_Escape) dialogKey = 27;
    bool handled = false;
    if (dialogKey && event->modifiers() == Qt::NoModifier) Guarded([&] { handled = form_->DialogKey(dialogKey); });
    if (!handled) QWidget::keyPressEvent(event);
}

void QtFormHandle::ShowWindow(int windowState)
{
    switch (windowState) {
    case wsMaximized: window_->showMaximized(); break;
    case wsMinimized: window_->showMinimized(); break;
    default: window_->showNormal(); break;
    }
}

void QtFormHandle::SetFrame(int borderStyle, bool stayOnTop)
{
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle == bsToolWindow || borderStyle == bsSizeToolWin) flags = Qt::Tool;
    if (borderStyle == bsNone) flags |= Qt::FramelessWindowHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (window_->windowFlags() == flags) return;
    const bool visible = window_->isVisible();
    window_->setWindowFlags(flags);
    if (visible) window_->show();
}

void QtFormHandle::Activate()
{
    window_->raise();
    window_->activateWindow();
}

void QtFormHandle::Render(TBitmap& into)
{
    into = BitmapFromImage(window_->grab().toImage());
}

std::unique_ptr<TFormHandle> NewFormHandle(TForm* form) { return std::make_unique<QtFormHandle>(form); }

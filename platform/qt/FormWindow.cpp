#include "FormWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "../Application.h"
#include "../TabOrder.h"
#include "QtGraphics.h"
#include "QtInput.h"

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
        entries_.clear();
        LayOut();
        return;
    }
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->setFont(ToQFont(form_->Font()));
        menuBar_->show();
        LayOut();
        // A new bar runs no command yet: filled at once, it is there in the window's first frame.
        RebuildMenu();
        return;
    }
    // Rebuilt after the current handler: the change may come from a menu command in progress.
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] { RebuildMenu(); });
}

void FormWindow::EndMenuMode(const QWidget* target)
{
    // The bar holds the focus only in keyboard mode; Esc is its own way out of it.
    if (!menuBar_ || !menuBar_->hasFocus() || menuBar_->isAncestorOf(target)) return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(menuBar_, &escape);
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

// The native entry of an item, its submenu built when it has items.
QAction* NewEntry(QWidget* container, TMenuItem* item)
{
    if (item->Count() == 0) return MakeAction(container, item);
    auto* submenu = new QMenu(QString::fromStdString(item->Caption()), container);
    submenu->setEnabled(item->Enabled());
    AddItems(submenu, item);
    return submenu->menuAction();
}

void AddItems(QMenu* menu, TMenuItem* parent)
{
    for (int i = 0; i < parent->Count(); ++i)
        if (TMenuItem* item = parent->Items(i); item->Visible()) menu->addAction(NewEntry(menu, item));
}

// Everything an entry shows, and the items its commands reach: equal looks, equal entries.
void DescribeEntry(const TMenuItem* item, std::string& look)
{
    look.append(item->Caption()).push_back('\0');
    look.push_back(static_cast<char>('0' + item->Enabled() + 2 * item->Checked() + 4 * item->Visible()));
    look.append(reinterpret_cast<const char*>(&item), sizeof item);
    look.push_back('(');
    for (int i = 0; i < item->Count(); ++i) DescribeEntry(item->Items(i), look);
    look.push_back(')');
}

void DeleteEntry(QAction* action)
{
    if (QMenu* submenu = action->menu()) submenu->deleteLater();
    action->deleteLater();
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
    // An entry that looks and acts as before keeps its native menu: building menus is what costs.
    std::vector<MenuEntry> entries;
    QList<QAction*> actions;
    TMenuItem* root = menu_->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (!item->Visible()) continue;
        std::string look;
        DescribeEntry(item, look);
        auto same = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const MenuEntry& e) { return e.action && e.item == item && e.look == look; });
        QAction* action = same != entries_.end() ? std::exchange(same->action, nullptr) : NewEntry(menuBar_, item);
        entries.push_back({item, std::move(look), action});
        actions.push_back(action);
    }
    if (menuBar_->actions() != actions) {
        for (QAction* action : menuBar_->actions()) menuBar_->removeAction(action);
        menuBar_->addActions(actions);
    }
    // Deleted later: the change may come from one of these entries' commands.
    for (const MenuEntry& gone : entries_)
        if (gone.action) DeleteEntry(gone.action);
    entries_ = std::move(entries);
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
    Guarded([this] { form_->Perform(WM_CLOSE, 0, 0); });
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    // What no control of the window took: Enter and Esc go to the window's buttons.
    const unsigned short key = ToVirtualKey(event->key());
    bool handled = false;
    if ((key == VK_RETURN || key == VK_ESCAPE) && event->modifiers() == Qt::NoModifier)
        Guarded([&] { handled = form_->Perform(CM_DIALOGKEY, key, KeyData(ToShiftState(event))) != 0; });
    if (!handled) QWidget::keyPressEvent(event);
}

bool FormWindow::focusNextPrevChild(bool next)
{
    bool moved = false;
    Guarded([&] {
        if (TWinControl* target = NextTabControl(form_, form_->FocusedControl(), next)) {
            // The style shows where the keyboard went, as after Qt's own Tab.
            setAttribute(Qt::WA_KeyboardFocusChange);
            target->SetFocus();
            moved = true;
        }
    });
    return moved;
}

bool FormWindow::AwaitingFirstFrame() const
{
    constexpr int PatienceMs = 500;
    const QWindow* native = windowHandle();
    return shown_.isValid() && isVisible() && !isMinimized() && native && !native->isExposed() &&
           shown_.elapsed() < PatienceMs;
}

void QtFormHandle::ShowWindow(int windowState)
{
    window_->MarkShown();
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

TBitmap QtFormHandle::Grab() { return BitmapFromImage(window_->grab().toImage()); }

std::unique_ptr<TFormHandle> NewFormHandle(TForm* form) { return std::make_unique<QtFormHandle>(form); }

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QSaveFile>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>

#include <optional>
#include <utility>

#include "../Application.h"
#include "../Icon.h"
#include "../LayoutReader.h"
#include "../Services.h"
#include "../SysUtils.h"
#include "AccessibleControls.h"
#include "FormWindow.h"
#include "InputBridge.h"
#include "TestSwitches.h"
#include "NativeControls.h"

namespace {

int argumentCount = 1;
char programName[] = "Settings";
char* arguments[] = {programName, nullptr};
QApplication* toolkit = nullptr;


bool WindowsOnTheirWay()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        auto* form = dynamic_cast<FormWindow*>(w);
        return form && form->AwaitingFirstFrame();
    });
}

// Read by our own reader: Qt's goes through an image plugin and colour-managed conversions, a
// noticeable part of the start-up for 32 by 32 pixels. Pictures stored as PNG are left to Qt.
// A program built without the icon (a test, a fuzz target) keeps the desktop's default one.
QIcon ProgramIcon()
{
    const std::string path = "icons/MAINICON";
    if (!QResource(":/" + QString::fromStdString(path)).isValid()) return {};
    const std::string_view bytes = LoadResource(path);
    const TIconImage icon = ReadIcon(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (icon.pixels.empty())
        return QIcon(QPixmap::fromImage(QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                         static_cast<int>(bytes.size()), "ico")));
    const QImage image(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height, icon.width * 4,
                       QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
}

TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

// Popups go to screen positions, which Wayland gives no client. Where an X display is at hand
// (XWayland) and the user chose no platform, run as an X client.
void PreferXcbPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

void TApplication::Initialize()
{
    if (qApp) return;
    PreferXcbPlatform();
    toolkit = new QApplication(argumentCount, arguments);
    // One look on every desktop, so own-painted panels and native widgets always match.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(ProgramIcon());
    InstallInputBridge();
    InstallNativeInput();
    InstallAccessibility();
    // The classic dialogs' small face.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
}

void TApplication::Run()
{
    if (mainForm_ && !terminated_) mainForm_->Show();
    // Wakes the loop while it waits for a window that may never come to the screen.
    QTimer patience;
    patience.setSingleShot(true);
    patience.setInterval(50);
    // While the mouse is on a popup, the loop wakes now and then to see whether it left.
    QTimer mouseWatch;
    mouseWatch.setInterval(100);
    bool awaitedFrame = false;
    while (!terminated_) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (terminated_) break;
        // The classic loop paints before it idles: a window on its way to the screen is work
        // still to come, and the idle handler's work would only hold its first frame back.
        if (WindowsOnTheirWay()) {
            awaitedFrame = true;
            if (!patience.isActive()) patience.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            continue;
        }
        // Nor should it compete with the display server putting that frame up.
        if (std::exchange(awaitedFrame, false)) {
            QGuiApplication::sync();
            continue;
        }
        const bool done = Idle();
        if (!MouseOnSecondWindow())
            mouseWatch.stop();
        else if (!mouseWatch.isActive())
            mouseWatch.start();
        if (done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

void TApplication::ProcessMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::Finalize()
{
    FreeReleased();
    DestroyComponents();
    mainForm_ = nullptr;
    delete toolkit;
    toolkit = nullptr;
    return 0;
}

void PostMessage(TForm* form, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    QTimer::singleShot(0, qApp, [form, msg, wParam, lParam] {
        const auto& forms = Screen->Forms();
        if (std::find(forms.begin(), forms.end(), form) != forms.end())
            Guarded([&] { form->Perform(msg, wParam, lParam); });
    });
}

void UseOffscreenDisplay(int width, int height, const std::vector<double>& scales)
{
    // Window frames off, so window geometry is the same on every machine. Written whole and
    // then renamed: test programs running side by side share the file.
    QString screens, name = QString("settings-offscreen-%1x%2").arg(width).arg(height);
    for (size_t i = 0; i < scales.size(); ++i) {
        const double scale = ScreenScale(scales[i]);
        screens += QString(R"(%1{"name": "Offscreen%2", "x": %3, "y": 0, "width": %4, "height": %5, )"
                           R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %6})")
                       .arg(i ? ", " : "")
                       .arg(i)
                       .arg(static_cast<int>(i) * width)
                       .arg(width)
                       .arg(height)
                       .arg(scale);
        name += QString("-%1").arg(scale);
    }
    const QString path = QDir::temp().filePath(name + ".json");
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const QByteArray config = QString(R"({"windowFrameMargins": false, "screens": [%1]})").arg(screens).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size() || !file.commit())
        throw EInvalidOperation("Cannot write " + path.toStdString());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
}

TPoint GetCursorPos()
{
    if (const auto& cursorPos = TestSwitches().cursorPos) return cursorPos();
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

TRect ScreenRect()
{
    if (const auto& screen = TestSwitches().screen) return screen->first;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->geometry()) : TRect{0, 0, 1024, 768};
}

TRect WorkAreaRect()
{
    if (const auto& screen = TestSwitches().screen) return screen->second;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : TRect{0, 0, 1024, 768};
}

TRect MaximizedWindowRect(int caption)
{
    const TRect area = WorkAreaRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen && !TestSwitches().screen ? ScreenScale(screen->devicePixelRatio()) : 1;
    // Rounded as Qt rounds the manager's geometry into logical pixels, so that it finds no change.
    const double top = area.Top * scale + caption, bottom = area.Bottom * scale;
    return Bounds(area.Left, qRound(top / scale), area.Width(), qRound((bottom - top) / scale));
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (const auto& answer = TestSwitches().messageBox) return answer(text, caption, flags);
    if (const auto& unanswered = TestSwitches().unansweredBox) {
        unanswered(caption + ": " + text);
        return IDCANCEL;
    }
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (flags & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_RETRYCANCEL: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // The second button is the default only when asked; Esc and the close box cancel.
    if (flags & MB_DEFBUTTON2) {
        switch (flags & 0x0F) {
        case MB_OKCANCEL:
        case MB_RETRYCANCEL: box.setDefaultButton(QMessageBox::Cancel); break;
        case MB_YESNO: box.setDefaultButton(QMessageBox::No); break;
        default: break;
        }
    }
    // Above the stay-on-top popups and dialogs, and brought forward.
    if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (flags & MB_SETFOREGROUND) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    default: return IDCANCEL;
    }
}

TTestSwitches& TestSwitches()
{
    static TTestSwitches switches;
    return switches;
}

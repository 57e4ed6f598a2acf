/*
 * Connects the toolkit-neutral graphics types to Qt. Bitmaps are wrapped as QImages over their own
 * pixel memory, colours and fonts are translated, and TCanvas text calls are carried out by a
 * QPainter. Each drawing call goes through PaintText, which wraps the canvas surface, clips and
 * offsets in device pixels and scales to the surface grid, so the callback passed to it draws in
 * logical pixels. The measuring calls build font metrics from ToQFont alone, with no surface.
 */
#include "QtGraphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "../SysUtils.h"

QImage ImageView(TBitmap& bitmap)
{
    if (bitmap.PixelWidth() <= 0 || bitmap.PixelHeight() <= 0) return {};
    QImage view(bitmap.ScanLine(0), bitmap.PixelWidth(), bitmap.PixelHeight(), bitmap.Stride() * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(bitmap.Grid().Scale);
    return view;
}

QImage ImageView(const TBitmap& bitmap)
{
    if (bitmap.PixelWidth() <= 0 || bitmap.PixelHeight() <= 0) return {};
    QImage view(bitmap.ScanLine(0), bitmap.PixelWidth(), bitmap.PixelHeight(), bitmap.Stride() * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(bitmap.Grid().Scale);
    return view;
}

TBitmap BitmapFromImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const double scale = ScreenScale(rgb.devicePixelRatio());
    TBitmap bitmap;
    // The logical size is the pixel size divided by the scale and rounded, e.g. a 201-pixel-wide
    // image at scale 2 asks for qRound(100.5) = 101 logical columns.
    bitmap.SetSize(qRound(rgb.width() / scale), qRound(rgb.height() / scale), {scale, {}});
    // After that rounding the bitmap's pixel size can differ from the image's, so only the rows
    // and columns that both have are copied, at 4 bytes per pixel.
    const int width = std::min(rgb.width(), bitmap.PixelWidth());
    for (int y = 0; y < std::min(rgb.height(), bitmap.PixelHeight()); ++y)
        std::copy_n(rgb.constScanLine(y), width * 4, bitmap.ScanLine(y));
    return bitmap;
}


namespace {

// System colours when no application palette exists yet (the classic defaults).
TColor ClassicSystemColor(int index)
{
    // Indices not listed, such as 8 and 18 before a QApplication exists, give clBlack.
    switch (index) {
    case 5: return clWhite;     // clWindow
    case 15: return 0xC8D0D4;   // clBtnFace
    case 16: return 0x808080;   // clBtnShadow
    case 20: return clWhite;    // clBtnHighlight
    case 21: return 0x404040;   // cl3DDkShadow
    case 22: return 0xC8D0D4;   // cl3DLight
    default: return clBlack;
    }
}

// Puts red in the low byte, green in the next and blue in the third, the layout that ToQColor
// unpacks; alpha is dropped.
TColor FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

TColor ColorToRGB(TColor color)
{
    // A colour without the system flag is plain RGB with its top byte masked off. With the flag,
    // the low byte picks the system colour, e.g. index 15 maps to the palette's Window colour.
    if ((color & clSystemColor) == 0) return color & 0xFFFFFF;
    const int index = color & 0xFF;
    // Before a QApplication exists there is no palette to read, so the fixed table answers.
    if (!qApp) return ClassicSystemColor(index);
    // Own-painted panels take the palette of the native widgets beside them.
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: return FromQColor(palette.color(QPalette::Base));
    case 8: return FromQColor(palette.color(QPalette::WindowText));
    case 15: return FromQColor(palette.color(QPalette::Window));
    case 16: return FromQColor(palette.color(QPalette::Mid));
    case 18: return FromQColor(palette.color(QPalette::ButtonText));
    case 20: return FromQColor(palette.color(QPalette::Light));
    case 21: return FromQColor(palette.color(QPalette::Shadow));
    case 22: return FromQColor(palette.color(QPalette::Midlight));
    default: return ClassicSystemColor(index);
    }
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QFont ToQFont(const TFont& font)
{
    // The classic faces are not on Linux; these metric-alike faces stand in.
    QString family = QString::fromStdString(font.Name);
    if (SameText(font.Name, "MS Sans Serif") || SameText(font.Name, "Arial") || SameText(font.Name, "Tahoma"))
        family = "Liberation Sans";
    else if (SameText(font.Name, "Verdana"))
        family = "DejaVu Sans";
    QFont f(family);
    // A negative Height is used as the pixel size as it stands. A positive one is scaled by three
    // quarters with integer division and kept at least 1: -13 gives 13, 16 gives 12 and 1 gives 1.
    f.setPixelSize(font.Height < 0 ? -font.Height : std::max(1, font.Height * 3 / 4));
    f.setBold(font.Style.Contains(fsBold));
    f.setItalic(font.Style.Contains(fsItalic));
    f.setUnderline(font.Style.Contains(fsUnderline));
    f.setStrikeOut(font.Style.Contains(fsStrikeOut));
    return f;
}

void TBitmap::SaveToPNG(const std::string& path) const
{
    // A failed Qt save becomes EInvalidGraphic naming the path.
    if (!ImageView(*this).save(QString::fromStdString(path), "PNG"))
        throw EInvalidGraphic("Cannot write the picture to " + path);
}

namespace {

// Centre wins over right, so DT_CENTER | DT_RIGHT centres, and without DT_VCENTER the text sits at
// the top. Word wrap is on only for DT_WORDBREAK without DT_SINGLELINE. An ampersand shows as a
// mnemonic unless DT_NOPREFIX is set.
int QtTextFlags(unsigned flags)
{
    // Left and right mean the edges, whatever the reading order.
    int q = Qt::AlignAbsolute | ((flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
    q |= (flags & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) q |= Qt::TextWordWrap;
    q |= (flags & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    return q;
}

// Text is laid out in logical pixels and drawn at the surface's device resolution; origin and
// clip are in device pixels.
template <class Paint>
void PaintText(TBitmap* surface, TPoint origin, const TRect& clip, const TFont& font, Paint paint)
{
    // Nothing is drawn without a surface or when the clip is empty.
    if (!surface || clip.IsEmpty()) return;
    QImage view = ImageView(*surface);
    // With a ratio of 1, painter coordinates are device pixels, the units of origin and clip. The
    // later scale turns the callback's logical coordinates into device pixels: at scale 2, a point
    // 10 logical pixels from origin lands 20 device pixels away.
    view.setDevicePixelRatio(1);
    // The painter is declared after the view, so it is destroyed and finishes drawing before the
    // view goes.
    QPainter painter(&view);
    painter.setClipRect(clip.Left, clip.Top, clip.Width(), clip.Height());
    painter.translate(origin.X, origin.Y);
    if (const double scale = surface->Grid().Scale; scale != 1) painter.scale(scale, scale);
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(font.Color));
    paint(painter);
}

}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const TRect r = ClipRect();
    // The rectangle runs from (x, y) to the clip's right and bottom edges. std::max keeps its size
    // from going negative when the point lies beyond the clip.
    TextRect({x, y, std::max(x, r.Right), std::max(y, r.Bottom)}, x, y, text);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text)
{
    // r is converted to device pixels and cut to the canvas clip, so nothing is drawn outside r.
    const TRect clip = DeviceRect(r).Intersect(deviceClip_);
    PaintText(surface_, DeviceOrigin(), clip, Font, [&](QPainter& p) {
        const QFontMetrics metrics(p.font());
        // Unless the brush is clear, it fills the text's advance width and the font's line height
        // at (x, y).
        if (Brush.Style != bsClear)
            p.fillRect(x, y, metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height(),
                       ToQColor(Brush.Color));
        // drawText takes a baseline, so adding the ascent makes y the top of the text.
        p.drawText(x, y + metrics.ascent(), QString::fromStdString(text));
    });
}

int TCanvas::TextWidth(const std::string& text) const
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) const { return QFontMetrics(ToQFont(Font)).height(); }

void TCanvas::DrawText(const TRect& r, const std::string& text, unsigned flags)
{
    // Only the canvas clip limits the drawing; r is the box that the flags align the text within.
    PaintText(surface_, DeviceOrigin(), deviceClip_, Font, [&](QPainter& p) {
        if (flags & DT_RTLREADING) p.setLayoutDirection(Qt::RightToLeft);
        // AlignAbsolute from QtTextFlags keeps DT_LEFT and DT_RIGHT on their edges under
        // right-to-left reading.
        p.drawText(QRect(r.Left, r.Top, r.Width(), r.Height()), QtTextFlags(flags), QString::fromStdString(text));
    });
}

TRect TCanvas::CalcTextRect(const TRect& r, const std::string& text, unsigned flags) const
{
    // Measured by the same layout that DrawText paints with, so the text breaks alike.
    const QRect box = QFontMetrics(ToQFont(Font)).boundingRect(QRect(r.Left, r.Top, std::max(r.Width(), 0), 0),
                                                             QtTextFlags(flags), QString::fromStdString(text));
    // The result keeps r's top-left corner and takes the measured size. The box is passed with
    // height 0 so the text can grow downward as far as it needs.
    return Bounds(r.Left, r.Top, box.width(), box.height());
}

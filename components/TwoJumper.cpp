/*
 * Draws one two-pin jumper in three steps on each paint. DrawLying paints it lying into
 * drawBitmap_, Turn copies those device pixels rotated for the orientation into turnedBitmap_, and
 * Paint copies the result onto the control. A change between lying and standing only flags
 * swapPending_, so the size swap waits for the next paint. A click or SetClosed flips the shunt,
 * repaints and tells the accessibility listeners; under a TRadioPanel, a click also lets the panel
 * select the jumper.
 */
#include "TwoJumper.h"

#include <algorithm>
#include <cmath>

#include "RadioPanel.h"
#include "WinControl.h"

namespace {

// Up and down lie, drawn wider than high; left and right stand.
bool Lying(TOrientationType o) { return o == otUp || o == otDown; }

// Nearest integer, halves to even.
int Round(double value) { return static_cast<int>(std::nearbyint(value)); }

// The parent is matched by class name, and this is what lets Click cast it to TRadioPanel.
bool InRadioPanel(const TControl& control)
{
    return control.Parent() && control.Parent()->ClassNameIs("TRadioPanel");
}

}  // namespace

TTwoJumper::TTwoJumper(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle().Include(csReplicatable));
    SetWidth(34);
    SetHeight(18);
    orientation_ = otUp;
    closed_ = false;
    turnedBitmap_ = std::make_unique<TBitmap>();
    drawBitmap_ = std::make_unique<TBitmap>();
    swapPending_ = false;
    paintedOnce_ = false;
    baseColor_ = 0x808080;
    pinColor_ = 0x00FFFF;
    jumperColor_ = 0x000080;
    borderStyle_ = bsSingle;
}

void TTwoJumper::SetOrientation(TOrientationType value)
{
    if (value == orientation_) return;
    // Up to down, or left to right, keeps the size; only a move between lying and standing flags a
    // swap, so otUp to otLeft turns a 34 by 18 jumper into 18 by 34 at the next paint.
    if (Lying(value) != Lying(orientation_)) swapPending_ = true;
    orientation_ = value;
    Invalidate();
}

void TTwoJumper::SetClosed(bool value)
{
    if (!ChangeValue(closed_, value)) return;
    Invalidate();
    AccessibleChanged(this, acState);
}

void TTwoJumper::SetBaseColor(TColor value)
{
    if (ChangeValue(baseColor_, value)) Invalidate();
}

void TTwoJumper::SetPinColor(TColor value)
{
    if (ChangeValue(pinColor_, value)) Invalidate();
}

void TTwoJumper::SetJumperColor(TColor value)
{
    if (ChangeValue(jumperColor_, value)) Invalidate();
}

void TTwoJumper::SetBorderStyle(TBorderStyle value)
{
    if (ChangeValue(borderStyle_, value)) Invalidate();
}

void TTwoJumper::Click()
{
    closed_ = !closed_;
    Invalidate();
    AccessibleChanged(this, acState);
    if (InRadioPanel(*this)) {
        auto* panel = static_cast<TRadioPanel*>(Parent());
        if (panel->RadioEnabled()) panel->SelectJumper(this);
    }
    // Handlers see the new state and the panel's selection made.
    TGraphicControl::Click();
}

std::string TTwoJumper::AccessibleDescription() const
{
    return "Jumper on the card: checked means closed, a shunt over both pins; clear means open";
}

TAccessibleState TTwoJumper::AccessibleState() const
{
    TAccessibleState state = TGraphicControl::AccessibleState();
    state.Include(asCheckable);
    if (closed_) state.Include(asChecked);
    return state;
}

void TTwoJumper::Paint()
{
    DrawLying();
    Turn();
    if (swapPending_) {
        swapPending_ = false;
        // Before the first paint the size set by its maker stands.
        if (paintedOnce_) SetBounds(Left(), Top(), Height(), Width());
    }
    // The bitmaps were sized before the swap above, so in that paint they and the control can
    // differ; only what both cover is copied.
    const int w = std::min(Width(), turnedBitmap_->Width()), h = std::min(Height(), turnedBitmap_->Height());
    BitBlt(Canvas(), 0, 0, w, h, turnedBitmap_->Canvas(), 0, 0, SRCCOPY);
    paintedOnce_ = true;
}

// The jumper always lies on the drawing surface: a standing one is drawn as wide as it is high,
// on the device pixels of its box turned.
void TTwoJumper::DrawLying()
{
    TBitmap& draw = *drawBitmap_;
    const TPixelGrid grid = Canvas().Grid();
    if (Lying(orientation_))
        draw.SetSize(Width(), Height(), grid);
    else
        draw.SetSize(Height(), Width(), grid.Transposed());
    const int W = draw.Width(), H = draw.Height();
    TCanvas& canvas = draw.Canvas();
    // Pen and brush are restored at the end, so the canvas leaves this call as it came.
    const TPen savedPen = canvas.Pen;
    const TBrush savedBrush = canvas.Brush;

    const TColor background = InRadioPanel(*this) ? Parent()->Color() : clBtnFace;
    canvas.Pen = {background, psSolid, 1};
    canvas.Brush = {background, bsSolid};
    canvas.Rectangle(0, 0, W, H);

    // Closed fills the whole box as the shunt; open draws a base inset by one pixel with ends
    // rounded by half its height. Without a single border the pen takes the fill colour, so the
    // outline vanishes into the shape.
    const TColor fill = closed_ ? jumperColor_ : baseColor_;
    canvas.Pen = {borderStyle_ == bsSingle ? clBlack : fill, psSolid, 1};
    canvas.Brush = {fill, bsSolid};
    if (closed_)
        canvas.Rectangle(0, 0, W, H);
    else
        canvas.RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);

    canvas.Pen.Style = psClear;
    canvas.Brush.Color = pinColor_;
    // Pin centres sit K + 1 in from each end: for 34 by 18, K = Round(9.71) = 10, X = 11, Y = 9
    // and R = min(3, Round(4.5) = 4) = 3, so the pins span 8 to 14 and 20 to 26.
    const int K = Round(W / 3.5), X = K + 1, Y = H / 2;
    const int R = std::min(K / 3, Round(H / 4.0));
    canvas.Ellipse(X - R, Y - R, X + R, Y + R);
    canvas.Ellipse(W - X - R, Y - R, W - X + R, Y + R);

    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
}

void TTwoJumper::Turn()
{
    const TBitmap& draw = *drawBitmap_;
    // W and H count device pixels, so the turn is exact at any scale. Down turns a half turn; left
    // maps (x, y) to (y, W-1-x), so the right end goes to the top; right maps it to (H-1-y, x), so
    // the right end goes to the bottom.
    const int W = draw.PixelWidth(), H = draw.PixelHeight();
    TBitmap& turned = *turnedBitmap_;
    if (Lying(orientation_))
        turned.SetSize(draw.Width(), draw.Height(), draw.Grid());
    else
        turned.SetSize(draw.Height(), draw.Width(), draw.Grid().Transposed());
    for (int y = 0; y < H; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(draw.ScanLine(y));
        for (int x = 0; x < W; ++x) {
            int tx = x, ty = y;
            switch (orientation_) {
            case otUp: break;
            case otDown: tx = W - 1 - x, ty = H - 1 - y; break;
            case otLeft: tx = y, ty = W - 1 - x; break;
            case otRight: tx = H - 1 - y, ty = x; break;
            }
            reinterpret_cast<std::uint32_t*>(turned.ScanLine(ty))[tx] = source[x];
        }
    }
}

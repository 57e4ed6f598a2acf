/*
 * TCustomPanel is a panel that draws nested frames and a one-line caption. Each setter stores its
 * value and repaints only when ChangeValue reports that the value changed. Paint works inward
 * through the client rectangle: the border style's edge, the outer bevel, the border width in the
 * panel colour, then the inner bevel. It fills what remains and draws the caption there. Frame3D
 * shrinks the rectangle it is given by reference, which is what places each layer inside the one
 * before.
 */
#include "ExtCtrls.h"

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    // The frames and the final fill together cover the whole client rectangle, so the panel is
    // marked opaque.
    SetControlStyle(ControlStyle().Include(csOpaque));
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    if (ChangeValue(bevelInner_, value)) Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (ChangeValue(bevelOuter_, value)) Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // A bevel width below 1 is ignored, as is a border width below 0.
    if (value >= 1 && ChangeValue(bevelWidth_, value)) Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    if (value >= 0 && ChangeValue(borderWidth_, value)) Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (ChangeValue(borderStyle_, value)) Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    if (ChangeValue(alignment_, value)) Invalidate();
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width)
{
    // The caller's brush is saved and put back, so drawing a frame leaves the canvas brush
    // unchanged.
    const TBrush saved = canvas.Brush;
    canvas.Brush.Style = bsSolid;
    // Each pass draws a one-pixel ring and shrinks the rectangle by one on every side; width 2 on
    // a 10×10 rectangle leaves 6×6, and drawing stops early once the rectangle is empty.
    for (; width > 0 && !rect.IsEmpty(); --width) {
        const TRect& r = rect;
        canvas.Brush.Color = topColor;
        // The top row stops short of the right end and the left column short of the bottom, so the
        // top-right and bottom-left corner pixels take the bottom colour.
        canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
        canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1});
        canvas.Brush.Color = bottomColor;
        canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        rect = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    canvas.Brush = saved;
}

namespace {

void Bevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width)
{
    if (cut == bvNone) return;
    const bool lowered = cut == bvLowered;
    // A bvSpace bevel is drawn in the face colour, so it only adds space.
    const TColor light = cut == bvSpace ? clBtnFace : clBtnHighlight;
    const TColor dark = cut == bvSpace ? clBtnFace : clBtnShadow;
    Frame3D(canvas, rect, lowered ? dark : light, lowered ? light : dark, width);
}

}  // namespace

void TCustomPanel::Paint()
{
    TCanvas& canvas = Canvas();
    TRect rect = ClientRect();
    if (borderStyle_ == bsSingle) {
        // The classic sunken edge in 3D, a flat black line without.
        if (Ctl3D()) {
            Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
            Frame3D(canvas, rect, cl3DDkShadow, cl3DLight, 1);
        } else {
            Frame3D(canvas, rect, clBlack, clBlack, 1);
        }
    }
    Bevel(canvas, rect, bevelOuter_, bevelWidth_);
    // The border width is painted in the panel's own colour, between the outer and inner bevels.
    Frame3D(canvas, rect, Color(), Color(), borderWidth_);
    Bevel(canvas, rect, bevelInner_, bevelWidth_);
    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(rect);
    if (Caption().empty()) return;
    canvas.Brush.Style = bsClear;
    canvas.Font = Font();
    TAlignment alignment = alignment_;
    // Right-to-left mirrors the alignment too.
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    // Maps the alignment, after any right-to-left mirroring, to the matching DrawText flag.
    const unsigned align = alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    canvas.DrawText(rect, Caption(), DT_VCENTER | DT_SINGLELINE | align | (UseRightToLeftReading() ? DT_RTLREADING : 0));
}

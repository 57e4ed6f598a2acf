/*
 * Implements the status bar: panels that hold text, width and bevel, and the bar that lays them
 * out and paints them. Every panel setter, and each change to the panel list, calls the bar's
 * PanelsChanged, which repaints and tells assistive tools the text changed. PanelRect places parts
 * left to right from the panel widths, with a gap between them, and stretches the last part to the
 * grip or to the right edge. Paint draws each part and then the grip. The grip rectangle goes to
 * the native handle whenever the parent, the size or the handle changes, and only once a handle
 * exists.
 */
#include "ComCtrls.h"

#include <algorithm>

#include "ExtCtrls.h"
#include "Forms.h"
#include "SysUtils.h"

namespace {

// The classic bar keeps two pixels above its parts and between them.
constexpr int PartGap = 2;
// The grip's side in pixels; a bar shorter than this gets a grip as tall as the bar.
constexpr int GripSize = 16;
// Text keeps this far from a part's edge, its bevel included.
constexpr int TextMargin = 3;

}  // namespace

void TStatusPanel::SetText(const std::string& value)
{
    if (ChangeValue(text_, value)) bar_.PanelsChanged();
}

void TStatusPanel::SetWidth(int value)
{
    // A negative width is refused before anything changes; zero is allowed and gives an empty part
    // that still takes a gap after it.
    if (value < 0) throw EInvalidOperation("A status panel cannot be " + std::to_string(value) + " pixels wide");
    if (ChangeValue(width_, value)) bar_.PanelsChanged();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    if (ChangeValue(bevel_, value)) bar_.PanelsChanged();
}

TStatusPanel* TStatusPanels::Add()
{
    // The list owns each panel through a unique pointer, so the pointer Add returns stays valid as
    // the vector grows, until Clear destroys the panel.
    items_.push_back(std::make_unique<TStatusPanel>(bar_));
    bar_.PanelsChanged();
    return items_.back().get();
}

TStatusPanel& TStatusPanels::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Status panel " + std::to_string(index) + " does not exist: the bar has " +
                                std::to_string(Count()));
    return *items_[static_cast<size_t>(index)];
}

void TStatusPanels::Clear()
{
    items_.clear();
    bar_.PanelsChanged();
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner)
{
    // csSetCaption is dropped so a new Name never becomes the bar's caption (see
    // TControl::SetName).
    SetControlStyle(ControlStyle().Exclude(csSetCaption).Include(csOpaque));
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value)
{
    if (!ChangeValue(simplePanel_, value)) return;
    Invalidate();
    AccessibleChanged(this, acText);
}

void TStatusBar::SetSimpleText(const std::string& value)
{
    // While the panels show, a new simple text is only stored: nothing repaints and the tools are
    // not told until SimplePanel is set.
    if (!ChangeValue(simpleText_, value) || !simplePanel_) return;
    Invalidate();
    AccessibleChanged(this, acText);
}

void TStatusBar::SetSizeGrip(bool value)
{
    if (!ChangeValue(sizeGrip_, value)) return;
    // The native window learns the new grip area before the repaint.
    PushSizeGrip();
    Invalidate();
}

TRect TStatusBar::SizeGripRect() const
{
    const auto* form = dynamic_cast<const TForm*>(Parent());
    // Only the direct parent counts: a bar inside a panel on a sizeable form gets no grip.
    const bool sizeable = form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
    if (!sizeGrip_ || !sizeable) return {};
    // Example: a bar 200 wide and 19 high gets {184,3,200,19}; one 10 high gets {190,0,200,10}.
    const int size = std::min(GripSize, ClientHeight());
    return {ClientWidth() - size, ClientHeight() - size, ClientWidth(), ClientHeight()};
}

TRect TStatusBar::PanelRect(int index) const
{
    const TRect grip = SizeGripRect();
    const int end = grip.IsEmpty() ? ClientWidth() : grip.Left;
    if (simplePanel_) return {0, PartGap, end, ClientHeight()};
    const int last = panels_.Count() - 1;
    int left = 0;
    // Each part starts PartGap pixels after the previous part's right edge. Example: widths 50 and
    // 80, three panels, grip at 284: part 0 is 0..50, part 1 is 52..132, part 2 is 134..284.
    for (int i = 0; i < index; ++i) left += panels_[i].Width() + PartGap;
    // max keeps the last part from turning inside out when the widths before it already pass the
    // end; an index past the last panel raises through panels_[index].
    const int right = index == last ? std::max(end, left) : left + panels_[index].Width();
    return {left, PartGap, right, ClientHeight()};
}

void TStatusBar::SetParent(TWinControl* parent)
{
    TCustomControl::SetParent(parent);
    // The grip depends on the parent being a sizeable form, so it is worked out again after each
    // reparent.
    PushSizeGrip();
}

void TStatusBar::Resize()
{
    TCustomControl::Resize();
    PushSizeGrip();
}

void TStatusBar::PanelsChanged()
{
    Invalidate();
    AccessibleChanged(this, acText);
}

std::string TStatusBar::AccessibleName() const
{
    // Panel texts that are not empty, joined by single spaces: "Ready", "" and "Ln 3" give "Ready
    // Ln 3".
    if (simplePanel_) return simpleText_;
    std::string text;
    for (int i = 0; i < panels_.Count(); ++i) {
        const std::string& part = panels_[i].Text();
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

void TStatusBar::PushSizeGrip()
{
    // Before a handle exists there is nothing to tell; InitializeHandle pushes the grip once it
    // does. A handle that is no TStatusBarHandle gets nothing.
    if (!HandleAllocated()) return;
    if (auto* h = dynamic_cast<TStatusBarHandle*>(Handle())) h->SetSizeGrip(SizeGripRect());
}

std::unique_ptr<TWinHandle> TStatusBar::CreateHandle() { return NewStatusBarHandle(this); }

void TStatusBar::InitializeHandle()
{
    TCustomControl::InitializeHandle();
    PushSizeGrip();
}

void TStatusBar::Paint()
{
    if (simplePanel_)
        PaintPart(PanelRect(0), simpleText_, pbLowered);
    else
        for (int i = 0; i < panels_.Count(); ++i) PaintPart(PanelRect(i), panels_[i].Text(), panels_[i].Bevel());
    // The grip is drawn last, over the parts; an empty grip rectangle draws nothing.
    PaintSizeGrip();
}

void TStatusBar::PaintPart(const TRect& part, const std::string& text, TStatusPanelBevel bevel)
{
    TCanvas& canvas = Canvas();
    TRect inner = part;
    if (bevel == pbLowered) Frame3D(canvas, inner, clBtnShadow, clBtnHighlight, 1);
    if (bevel == pbRaised) Frame3D(canvas, inner, clBtnHighlight, clBtnShadow, 1);
    if (text.empty()) return;
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;
    // Text is placed from part, not inner: TextMargin already covers the bevel.
    canvas.DrawText({part.Left + TextMargin, part.Top, part.Right - TextMargin, part.Bottom}, text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TStatusBar::PaintSizeGrip()
{
    // Three diagonal ridges, lit from the top left: a light line above two dark ones.
    const TRect grip = SizeGripRect();
    TCanvas& canvas = Canvas();
    for (int y = grip.Top; y < grip.Bottom; ++y)
        for (int x = grip.Left; x < grip.Right; ++x) {
            // distance counts diagonals from the bottom-right pixel. Distances 1, 2, 5, 6, 9 and
            // 10 are dark and 3, 7 and 11 light; 0, 4, 8 and 12 onwards keep the background,
            // giving three ridges.
            const int distance = (grip.Right - 1 - x) + (grip.Bottom - 1 - y);
            if (distance < 1 || distance >= 12 || distance % 4 == 0) continue;
            canvas.SetPixel(x, y, distance % 4 == 3 ? clBtnHighlight : clBtnShadow);
        }
}

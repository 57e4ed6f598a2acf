#pragma once

#include <functional>
#include <string>

#include "ClassRegistry.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"

// What a stored layout may hold. Positions keep to the classic 16-bit window coordinates.
// A control wider or taller than 8192 is wider than the widest screens and would need a
// back buffer of 256 MiB or more at its first paint: such a layout is damaged. Text is at
// most 4096 pixels tall, taller than any screen. Within these, no sum of bounds overflows.
constexpr int MaxLayoutPosition = 32767;
constexpr int MaxLayoutSize = 8192;
constexpr int MaxFontHeight = 4096;
constexpr int MaxFontPoints = MaxFontHeight * 72 / 96;

// Name tables shared by the classes that publish these types.
extern const TEnumNames<TAlign> AlignNames;
extern const TEnumNames<TAnchorKind> AnchorNames;
extern const TEnumNames<TBevelCut> BevelNames;
// A control's border: none or a single line; the other four styles are a window's.
extern const TEnumNames<TBorderStyle> BorderStyleNames;
extern const TEnumNames<TAlignment> AlignmentNames;
extern const TEnumNames<TBiDiMode> BiDiModeNames;
extern const TEnumNames<TScrollStyle> ScrollStyleNames;

namespace published_detail {

extern const TEnumNames<TFontStyle> FontStyleNames;

template <class C>
void FontProperty(TPublished<C>& p, const std::string& name, std::function<void(TFont&, const TLayoutValue&)> set)
{
    p.Custom("Font." + name, [set](C& c, const TLayoutValue& v, TReadContext&) {
        TFont font = c.Font();
        set(font, v);
        c.SetFont(font);
    });
}

template <class C>
void ConstraintProperty(TPublished<C>& p, const std::string& name, int TSizeConstraints::*field)
{
    p.Custom("Constraints." + name, [field](C& c, const TLayoutValue& v, TReadContext&) {
        TSizeConstraints constraints = c.Constraints();
        constraints.*field = v.AsInt(0, MaxLayoutSize);
        c.SetConstraints(constraints);
    });
}

int CharsetFromValue(const TLayoutValue& v);

}  // namespace published_detail

// Property groups that control classes publish, each class choosing its own.

// Visibility, alignment, constraints, hints and the mouse.
template <class C>
TPublished<C>& PublishControlBasics(TPublished<C>& p)
{
    p.Bool("Visible", &C::SetVisible)
        .Bool("Enabled", &C::SetEnabled)
        .Bool("ShowHint", &C::SetShowHint)
        .Bool("ParentShowHint", &C::SetParentShowHint)
        .template Enum<TAlign>("Align", &C::SetAlign, AlignNames)
        .template Event<TNotifyEvent>("OnClick", &C::OnClick)
        .template Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown)
        .template Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp)
        .template Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove);
    published_detail::ConstraintProperty(p, "MinWidth", &TSizeConstraints::MinWidth);
    published_detail::ConstraintProperty(p, "MinHeight", &TSizeConstraints::MinHeight);
    published_detail::ConstraintProperty(p, "MaxWidth", &TSizeConstraints::MaxWidth);
    published_detail::ConstraintProperty(p, "MaxHeight", &TSizeConstraints::MaxHeight);
    return p;
}

// Colour, and whether the font is the parent's.
template <class C>
TPublished<C>& PublishColor(TPublished<C>& p)
{
    return p.Color("Color", &C::SetColor)
        .Bool("ParentColor", &C::SetParentColor)
        .Bool("ParentFont", &C::SetParentFont);
}

// Colour and font.
template <class C>
TPublished<C>& PublishAppearance(TPublished<C>& p)
{
    PublishColor(p);
    using published_detail::FontProperty;
    FontProperty(p, "Name", [](TFont& f, const TLayoutValue& v) { f.Name = v.AsString(); });
    FontProperty(p, "Height", [](TFont& f, const TLayoutValue& v) { f.Height = v.AsInt(-MaxFontHeight, MaxFontHeight); });
    FontProperty(p, "Size", [](TFont& f, const TLayoutValue& v) {
        f.Height = FontHeightOfPoints(v.AsInt(-MaxFontPoints, MaxFontPoints));
    });
    FontProperty(p, "Color", [](TFont& f, const TLayoutValue& v) { f.Color = ColorFromValue(v); });
    FontProperty(p, "Charset", [](TFont& f, const TLayoutValue& v) { f.Charset = published_detail::CharsetFromValue(v); });
    FontProperty(p, "Style", [](TFont& f, const TLayoutValue& v) {
        f.Style = {};
        for (const std::string& item : v.AsSet()) f.Style.Include(EnumFromName(published_detail::FontStyleNames, item));
    });
    return p;
}

template <class C>
TPublished<C>& PublishAnchors(TPublished<C>& p)
{
    return p.template Set<TAnchorKind>("Anchors", &C::SetAnchors, AnchorNames);
}

template <class C>
TPublished<C>& PublishDblClick(TPublished<C>& p)
{
    return p.template Event<TNotifyEvent>("OnDblClick", &C::OnDblClick);
}

// The panel's own look: bevels and border.
template <class C>
TPublished<C>& PublishBevels(TPublished<C>& p)
{
    return p.template Enum<TBevelCut>("BevelInner", &C::SetBevelInner, BevelNames)
        .template Enum<TBevelCut>("BevelOuter", &C::SetBevelOuter, BevelNames)
        .Int("BevelWidth", &C::SetBevelWidth)
        .Int("BorderWidth", &C::SetBorderWidth)
        .template Enum<TBorderStyle>("BorderStyle", &C::SetBorderStyle, BorderStyleNames)
        .Bool("FullRepaint", &C::SetFullRepaint);
}

template <class C>
TPublished<C>& PublishPopupMenu(TPublished<C>& p)
{
    return p.template Ref<TPopupMenu>("PopupMenu", &C::SetPopupMenu);
}

// Right-to-left text, and the 3D look of frames.
template <class C>
TPublished<C>& PublishBiDiAndCtl3D(TPublished<C>& p)
{
    return p.template Enum<TBiDiMode>("BiDiMode", &C::SetBiDiMode, BiDiModeNames)
        .Bool("ParentBiDiMode", &C::SetParentBiDiMode)
        .Bool("Ctl3D", &C::SetCtl3D)
        .Bool("ParentCtl3D", &C::SetParentCtl3D);
}

// Asked while resizing.
template <class C>
TPublished<C>& PublishResizeEvents(TPublished<C>& p)
{
    return p.template Event<TCanResizeEvent>("OnCanResize", &C::OnCanResize)
        .template Event<TConstrainedResizeEvent>("OnConstrainedResize", &C::OnConstrainedResize)
        .template Event<TNotifyEvent>("OnResize", &C::OnResize);
}

// What every control on a native widget publishes: place, look, keyboard.
template <class C>
TPublished<C>& PublishNative(TPublished<C>& p)
{
    PublishControlBasics(p);
    PublishAnchors(p);
    PublishAppearance(p);
    return PublishFocus(p);
}

// The multi-line editors' options.
template <class C>
TPublished<C>& PublishMemoOptions(TPublished<C>& p)
{
    return p.Bool("ReadOnly", &C::SetReadOnly)
        .template Enum<TScrollStyle>("ScrollBars", &C::SetScrollBars, ScrollStyleNames)
        .Bool("WordWrap", &C::SetWordWrap);
}

// The keyboard: tab order and focus events.
template <class C>
TPublished<C>& PublishFocus(TPublished<C>& p)
{
    // The classic tab order: -1 for none, else a place among at most 32768 siblings.
    return p.Int("TabOrder", &C::SetTabOrder, -1, 32767)
        .Bool("TabStop", &C::SetTabStop)
        .template Event<TNotifyEvent>("OnEnter", &C::OnEnter)
        .template Event<TNotifyEvent>("OnExit", &C::OnExit);
}

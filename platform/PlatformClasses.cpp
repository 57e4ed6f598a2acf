/*
 * Declares how a stored layout's properties reach the platform's classes. Name tables turn
 * identifiers into enum values. RegisterPlatformClasses builds each class's published table,
 * naming its parent and giving the setter and allowed range of every property. Base classes are
 * registered before any class that names them as its parent. Colour and charset values accept
 * either an identifier from a table or a plain number, and a few designer-only properties are read
 * with their values dropped.
 */
#include "PlatformClasses.h"

#include "Application.h"

// These tables are shared with other classes' registrations through the extern declarations in the
// header.
const TEnumNames<TAlign> AlignNames{{"alNone", alNone},     {"alTop", alTop},     {"alBottom", alBottom},
                                    {"alLeft", alLeft},     {"alRight", alRight}, {"alClient", alClient}};
const TEnumNames<TAnchorKind> AnchorNames{{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
const TEnumNames<TBevelCut> BevelNames{{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
const TEnumNames<TBorderStyle> BorderStyleNames{{"bsNone", bsNone}, {"bsSingle", bsSingle}};
const TEnumNames<TAlignment> AlignmentNames{{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

const TEnumNames<TBiDiMode> BiDiModeNames{{"bdLeftToRight", bdLeftToRight},
                                          {"bdRightToLeft", bdRightToLeft},
                                          {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
                                          {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly}};

namespace {

// These four tables serve only the form's own properties, so they stay local to this file.
const TEnumNames<TFormBorderStyle> FormBorderStyleNames{{"bsNone", bsNone},         {"bsSingle", bsSingle},
                                                        {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog},
                                                        {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
const TEnumNames<TWindowState> WindowStateNames{{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
const TEnumNames<TFormStyle> FormStyleNames{{"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild}, {"fsMDIForm", fsMDIForm}, {"fsStayOnTop", fsStayOnTop}};
const TEnumNames<TPosition> PositionNames{{"poDesigned", poDesigned},
                                          {"poDefault", poDefault},
                                          {"poDefaultPosOnly", poDefaultPosOnly},
                                          {"poDefaultSizeOnly", poDefaultSizeOnly},
                                          {"poScreenCenter", poScreenCenter},
                                          {"poDesktopCenter", poDesktopCenter},
                                          {"poMainFormCenter", poMainFormCenter},
                                          {"poOwnerFormCenter", poOwnerFormCenter}};

// Stored for the designer's own use; accepted and left without effect.
template <class C>
void Ignored(TPublished<C>& p, const std::string& name)
{
    // AsFloat only reads the value; its result is discarded, and the object is never touched.
    p.Custom(name, [](C&, const TLayoutValue& v, TReadContext&) { v.AsFloat(); });
}

}  // namespace

namespace published_detail {

// This table sits outside the anonymous namespace because the header's PublishAppearance template
// names it wherever that template is instantiated.
const TEnumNames<TFontStyle> FontStyleNames{{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};

int CharsetFromValue(const TLayoutValue& v)
{
    // A number must lie between 0 and 255, while an identifier must be one of three names; for
    // example, SYMBOL_CHARSET gives 2 and a bare 204 gives 204.
    if (v.kind != TLayoutValue::Identifier) return v.AsInt(0, 255);
    return EnumFromName<int>({{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"SYMBOL_CHARSET", 2}}, v.text);
}

}  // namespace published_detail

TColor ColorFromValue(const TLayoutValue& value)
{
    // Being static, the table is built once, on the first call.
    static const TEnumNames<TColor> names{
        {"clBlack", clBlack},       {"clMaroon", clMaroon},         {"clGreen", clGreen},         {"clOlive", clOlive},
        {"clNavy", clNavy},         {"clPurple", clPurple},         {"clTeal", clTeal},           {"clGray", clGray},
        {"clSilver", clSilver},     {"clRed", clRed},               {"clLime", clLime},           {"clYellow", clYellow},
        {"clBlue", clBlue},         {"clFuchsia", clFuchsia},       {"clAqua", clAqua},           {"clWhite", clWhite},
        {"clWindow", clWindow},     {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},     {"clBtnShadow", clBtnShadow},
        {"clBtnText", clBtnText},   {"clBtnHighlight", clBtnHighlight}};
    if (value.kind == TLayoutValue::Identifier) return EnumFromName(names, value.text);
    // A number is taken without any range check, unlike a charset's 0 to 255.
    return value.AsInt();
}

namespace {

// Both crSize and crSizeAll read as crSizeAll, so either spelling loads.
const TEnumNames<TCursor> CursorNames{
    {"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},         {"crCross", crCross},
    {"crIBeam", crIBeam},         {"crSize", crSizeAll},      {"crSizeNESW", crSizeNESW},   {"crSizeNS", crSizeNS},
    {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},     {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass},
    {"crDrag", crDrag},           {"crNoDrop", crNoDrop},     {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},   {"crNo", crNo},               {"crAppStart", crAppStart},
    {"crHelpPoint", crHelpPoint}, {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};

}  // namespace

void RegisterPlatformClasses()
{
    // The flag makes later calls, such as the one from RegisterRichEdit, return at once instead of
    // registering every class a second time.
    static bool registered = false;
    if (registered) return;
    registered = true;

    // A component without a window keeps its place on the design surface only.
    TPublished<TComponent>("TComponent", "")
        .Custom("Left", [](TComponent&, const TLayoutValue& v, TReadContext&) { v.AsInt(-MaxLayoutPosition, MaxLayoutPosition); })
        .Custom("Top", [](TComponent&, const TLayoutValue& v, TReadContext&) { v.AsInt(-MaxLayoutPosition, MaxLayoutPosition); });
    // What every control publishes; each class adds the groups it shows.
    TPublished<TControl>("TControl", "TComponent")
        .Int("Left", &TControl::SetLeft, -MaxLayoutPosition, MaxLayoutPosition)
        .Int("Top", &TControl::SetTop, -MaxLayoutPosition, MaxLayoutPosition)
        .Int("Width", &TControl::SetWidth, 0, MaxLayoutSize)
        .Int("Height", &TControl::SetHeight, 0, MaxLayoutSize)
        .String("Hint", &TControl::SetHint)
        .Enum<TCursor>("Cursor", &TControl::SetCursor, CursorNames)
        .Custom("Tag", [](TControl& c, const TLayoutValue& v, TReadContext&) { c.SetTag(v.AsInt()); });
    // These four are registered with only a parent name and no property of their own, which lets
    // other classes name them as their parent.
    TPublished<TGraphicControl>("TGraphicControl", "TControl");
    TPublished<TWinControl>("TWinControl", "TControl");
    TPublished<TCustomControl>("TCustomControl", "TWinControl");
    TPublished<TCustomPanel>("TCustomPanel", "TCustomControl");

    // The form takes its groups one at a time rather than through PublishNative, which lets it add
    // double click and Caption among them.
    TPublished<TForm> form("TForm", "TCustomControl");
    PublishControlBasics(form);
    PublishAnchors(form);
    PublishDblClick(form);
    PublishAppearance(form).String("Caption", &TForm::SetCaption);
    // PublishFocus returns the table, so the form's own properties chain on after TabOrder and the
    // focus events.
    PublishFocus(form)
        .Bool("AutoSize", &TForm::SetAutoSize)
        .Int("ClientWidth", &TForm::SetClientWidth, 0, MaxLayoutSize)
        .Int("ClientHeight", &TForm::SetClientHeight, 0, MaxLayoutSize)
        .Int("PixelsPerInch", &TForm::SetPixelsPerInch)
        .Bool("AutoScroll", &TForm::SetAutoScroll)
        .Enum<TFormBorderStyle>("BorderStyle", &TForm::SetBorderStyle, FormBorderStyleNames)
        .Enum<TFormStyle>("FormStyle", &TForm::SetFormStyle, FormStyleNames)
        .Enum<TPosition>("Position", &TForm::SetPosition, PositionNames)
        .Enum<TWindowState>("WindowState", &TForm::SetWindowState, WindowStateNames)
        .Ref<TMainMenu>("Menu", &TForm::SetMenu)
        .Event<TCloseEvent>("OnClose", &TForm::OnClose)
        .Event<TNotifyEvent>("OnCreate", &TForm::OnCreate)
        .Event<TNotifyEvent>("OnActivate", &TForm::OnActivate)
        .Event<TNotifyEvent>("OnDeactivate", &TForm::OnDeactivate);
    // Fonts keep their pixel sizes here, so the designer's text height has nothing to scale.
    Ignored(form, "TextHeight");
    // The value is read as a boolean and then dropped, leaving the form unchanged.
    form.Custom("OldCreateOrder", [](TForm&, const TLayoutValue& v, TReadContext&) { v.AsBool(); });

    TPublished<TMenu>("TMenu", "TComponent");
    TPublished<TMainMenu>("TMainMenu", "TMenu");
    TPublished<TPopupMenu>("TPopupMenu", "TMenu").Event<TNotifyEvent>("OnPopup", &TPopupMenu::OnPopup);
    // The menu item publishes Tag itself, because TComponent publishes only Left and Top.
    TPublished<TMenuItem>("TMenuItem", "TComponent")
        .Custom("Tag", [](TMenuItem& c, const TLayoutValue& v, TReadContext&) { c.SetTag(v.AsInt()); })
        .String("Caption", &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::SetChecked)
        .Bool("Enabled", &TMenuItem::SetEnabled)
        .Bool("Visible", &TMenuItem::SetVisible)
        .Event<TNotifyEvent>("OnClick", &TMenuItem::OnClick);
}


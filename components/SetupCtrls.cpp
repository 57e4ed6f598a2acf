/*
 * Registers with the layout reader the published properties of the board image, the highlight, the
 * radio panel, the two-jumper and the setup supporter, so a stored layout can set them by name.
 * Each Register function makes a TPublished description that names the class and its parent class.
 * It adds shared groups of properties through the Publish helpers, then chains the class's own
 * properties, each tied to a setter, a field or a custom reader lambda. RegisterSetupCtrls runs
 * them all once, after the standard and rich-edit classes.
 */
#include "SetupCtrls.h"

#include "PlatformClasses.h"
#include "RichEdit.h"
#include "StdCtrls.h"

namespace {

void RegisterBoardImage()
{
    TPublished<TBoardImage> p("TBoardImage", "TCustomPanel");
    PublishControlBasics(p);
    PublishAnchors(p);
    PublishPopupMenu(p);
    // The last shared helper's result carries on the chain of this class's own properties.
    PublishDblClick(p)
        .Ref<TBoardHighlight>("First", &TBoardImage::SetFirst)
        .Ref<TMainMenu>("Menu", &TBoardImage::SetMenu)
        .Bool("CenterOnForm", &TBoardImage::SetCenterOnForm)
        .Bool("Scale", &TBoardImage::SetScale)
        .Bool("AutoSize", &TBoardImage::SetAutoSize)
        .Bool("Center", &TBoardImage::SetCenter)
        .Bool("Stretch", &TBoardImage::SetStretch)
        .Bool("Transparent", &TBoardImage::SetTransparent)
        .Custom("Picture.Data", [](TBoardImage& image, const TLayoutValue& v, TReadContext&) {
            TPicture picture;
            // The layout value's bytes load into a temporary picture, which is then handed to
            // SetPicture.
            picture.LoadFromFramedData(v.AsBytes());
            image.SetPicture(picture);
        });
}

void RegisterBoardHighlight()
{
    // The table maps the names stored in a layout to enum values. It is static, so it is built
    // once and outlives this call.
    static const TEnumNames<THighlightType> types{{"htOptions", htOptions}, {"htSettings", htSettings}, {"htCalibration", htCalibration}};
    TPublished<TBoardHighlight> p("TBoardHighlight", "TGraphicControl");
    PublishControlBasics(p);
    // CreatePopup, HighlightType, RadioPanel and Title each go through the highlight's setter.
    // RadioPanel is read as a reference to another component by name.
    PublishAnchors(p)
        .Bool("CreatePopup", &TBoardHighlight::SetCreatePopup)
        .Enum<THighlightType>("HighlightType", &TBoardHighlight::SetHighlightType, types)
        .Ref<TRadioPanel>("RadioPanel", &TBoardHighlight::SetRadioPanel)
        .String("Title", &TBoardHighlight::SetTitle);
}

void RegisterRadioPanel()
{
    TPublished<TRadioPanel> p("TRadioPanel", "TCustomPanel");
    PublishControlBasics(p);
    PublishDblClick(p);
    PublishColor(p);
    PublishBevels(p);
    PublishPopupMenu(p);
    PublishBiDiAndCtl3D(p);
    PublishResizeEvents(p);
    PublishFocus(p)
        .Bool("RadioEnabled", &TRadioPanel::SetRadioEnabled)
        .Custom("Lines.Strings",
                [](TRadioPanel& panel, const TLayoutValue& v, TReadContext&) { panel.Lines().Assign(v.AsStrings()); })
        .Int("MemoHeight", &TRadioPanel::SetMemoHeight, 0, MaxLayoutSize)
        .Set<TAnchorKind>("FinalAnchors", &TRadioPanel::SetFinalAnchors, AnchorNames)
        .Event<TNotifyEvent>("OnRadioChange", &TRadioPanel::OnRadioChange)
        .Event<TNotifyEvent>("OnActivate", &TRadioPanel::OnActivate)
        .Event<TNotifyEvent>("OnDeactivate", &TRadioPanel::OnDeactivate);
}

void RegisterTwoJumper()
{
    static const TEnumNames<TOrientationType> orientations{
        {"otUp", otUp}, {"otDown", otDown}, {"otLeft", otLeft}, {"otRight", otRight}};
    TPublished<TTwoJumper> p("TTwoJumper", "TGraphicControl");
    PublishControlBasics(p);
    PublishAnchors(p)
        .Bool("Closed", &TTwoJumper::SetClosed)
        .Color("BaseColor", &TTwoJumper::SetBaseColor)
        .Color("PinColor", &TTwoJumper::SetPinColor)
        .Color("JumperColor", &TTwoJumper::SetJumperColor)
        .Enum<TOrientationType>("Orientation", &TTwoJumper::SetOrientation, orientations)
        .Enum<TBorderStyle>("BorderStyle", &TTwoJumper::SetBorderStyle, BorderStyleNames);
}

void RegisterSetupSupporter()
{
    TPublished<TSetupSupporter> p("TSetupSupporter", "TComponent");
    // These are plain fields without setters. Each call adds a custom reader that writes the
    // layout value through the given member pointer, capturing the builder by reference for the
    // duration of the registration.
    auto text = [&p](const char* name, std::string TSetupSupporter::*field) {
        p.Custom(name, [field](TSetupSupporter& s, const TLayoutValue& v, TReadContext&) { s.*field = v.AsString(); });
    };
    auto flag = [&p](const char* name, bool TSetupSupporter::*field) {
        p.Custom(name, [field](TSetupSupporter& s, const TLayoutValue& v, TReadContext&) { s.*field = v.AsBool(); });
    };
    text("CompanyName", &TSetupSupporter::CompanyName);
    text("CardNameA", &TSetupSupporter::CardNameA);
    text("CardNameB", &TSetupSupporter::CardNameB);
    flag("UseCardNameB", &TSetupSupporter::UseCardNameB);
    text("CallHow", &TSetupSupporter::CallHow);
    flag("MultiPort", &TSetupSupporter::MultiPort);
    flag("ChangeButtons", &TSetupSupporter::ChangeButtons);
    flag("bSeries", &TSetupSupporter::bSeries);
    p.Custom("Channels",
             [](TSetupSupporter& s, const TLayoutValue& v, TReadContext&) {
                 const int channels = v.AsInt();
                 // Example: 255 is accepted, while 256 and -1 throw. Because of this range check,
                 // the narrowing cast below cannot lose bits.
                 if (channels < 0 || channels > 255) throw EReadError("Channels must lie between 0 and 255");
                 s.Channels = static_cast<std::uint8_t>(channels);
             })
        .Custom("OnBeginCalib",
                [](TSetupSupporter& s, const TLayoutValue& v, TReadContext& context) {
                    // The identifier is looked up as a handler in the read context and must have
                    // the TNotifyEvent shape. It is stored through SetOnBeginCalib rather than a
                    // field, because the setter also restarts the timer.
                    const auto* event = context.Handler(v.AsIdent()).As<TNotifyEvent>();
                    if (!event) throw EReadError("Handler \"" + v.AsIdent() + "\" does not fit this event");
                    s.SetOnBeginCalib(*event);
                })
        .Event<TPCIEvent>("OnGetCardString", &TSetupSupporter::OnGetCardString)
        .Event<TCalibEvent>("OnGetCalibString", &TSetupSupporter::OnGetCalibString)
        .Event<TNotifyEvent>("OnStopButtonClick", &TSetupSupporter::OnStopButtonClick)
        .Event<TNotifyEvent>("OnStartButtonClick", &TSetupSupporter::OnStartButtonClick);
}

}  // namespace

void RegisterSetupCtrls()
{
    // The flag is set before any registration runs, so a second call returns at once, even if an
    // earlier call threw partway through.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterStdClasses();
    RegisterRichEdit();
    RegisterBoardImage();
    RegisterSetupSupporter();
    RegisterBoardHighlight();
    RegisterRadioPanel();
    RegisterTwoJumper();
}

/*
 * Builds the help, technical support and card-list dialogs, and the text they show, from a setup
 * supporter's fields. HelpText assembles an RTF document: a title, the meaning of each circle
 * colour, and notes that depend on MultiPort and on the card-string handler. SupportText is plain
 * text. Each Build function makes a stay-on-top dialog owned by the main form and places its
 * controls at fixed bounds. It then fits the form to them and anchors them, so a resize stretches
 * the text and keeps the buttons at the bottom. The help dialog grows on large screens, and its
 * Start button hands over to the board image.
 */
#include "SupportDialogs.h"

#include <algorithm>
#include <cmath>

#include "Application.h"
#include "BoardImage.h"
#include "RichEdit.h"
#include "SetupSupporter.h"
#include "StdCtrls.h"

namespace {

constexpr const char* CRLF = "\r\n";

// Fitting as the classic form does it: automatic sizing switched on and at once off again.
void FitToControls(TForm* form)
{
    // Turning automatic sizing on fits the form to its controls, and turning it off again leaves
    // the form free to be resized.
    form->SetAutoSize(true);
    form->SetAutoSize(false);
}

TFont FontOf(const char* name, int points, bool bold)
{
    TFont font;
    font.Name = name;
    font.Height = FontHeightOfPoints(points);
    if (bold) font.Style.Include(fsBold);
    return font;
}

// A stay-on-top dialog without a stored layout, owned by the main form.
template <class F>
F* NewDialog(TForm* mainForm, const char* name, const std::string& caption, TPosition position)
{
    auto* form = new F(mainForm);
    form->SetName(name);
    form->SetCaption(caption);
    form->SetFormStyle(fsStayOnTop);
    form->SetPosition(position);
    return form;
}

template <class T>
T* Place(TForm* form, const char* name, TRect bounds)
{
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    // Bounds takes left, top, width and height. For example, 8, 8, 305, 89 gives a rectangle whose
    // width and height come back here as 305 and 89.
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

TButton* CloseButton(TSetupSupporter& supporter, TForm* form, int left)
{
    auto* button = Place<TButton>(form, "CloseButton", Bounds(left, 105, 73, 25));
    // As the cancel button it is pressed by Escape, and its handler hides whichever dialog is its
    // parent.
    button->SetCancel(true);
    button->SetCaption("Close");
    button->SetTabOrder(0);
    button->OnClick = TNotifyEvent(&supporter, &TSetupSupporter::CloseButtonClick);
    return button;
}

TMemo* ReadOnlyMemo(TForm* form, const char* name)
{
    auto* memo = Place<TMemo>(form, name, Bounds(8, 8, 305, 89));
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    return memo;
}

}  // namespace

std::string HelpText(const TSetupSupporter& s)
{
    const std::string card = s.CardName();
    std::string text =
        std::string(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
                    R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
                    R"(\viewkind4\uc1\pard\f0\fs32\cf0)") +
        CRLF + R"({\b )" + s.CompanyName + " " + card + s.SeriesSuffix() + R"( Settings Program}\par\par\fs24)" + CRLF +
        R"(This program will help you configure the option jumpers and settings associated with this product. )"
        R"(You should have the product in-hand when first using this program.\par\par)" +
        CRLF + R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)" + CRLF +
        R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional )"
        R"(features of the product family.\par\par)" +
        CRLF +
        R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling )"
        R"(the hardware device. Run this settings program again once the card is installed. )"
        R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the )"
        R"({\cf3 calibration circles}.\par\par)" +
        CRLF +
        R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
        R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )"
        R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)" +
        CRLF;
    // The note is added only for multi-port products.
    if (s.MultiPort)
        text += std::string(R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
                            R"(configuration options for each port are handled identically; this program only shows )"
                            R"(the setup once, but you need to perform this setup for each group of options on your )"
                            R"(device.\par\par)") +
                CRLF;
    // This hint appears only when there is a card-string handler, the same condition under which
    // BuildDialogs adds that File menu entry.
    if (s.OnGetCardString)
        text += "To see a list of " + card + " cards installed, click \"Display " + card +
                R"( Cards Installed" under the File menu.\par\par)" + CRLF;
    // The final brace closes the group that the document's header opened.
    return text + "}";
}

std::string SupportText(const TSetupSupporter& s)
{
    return "There are several ways to get technical support. First and fastest is to skim the relevant sections of the "
           "manual. However, some questions require personal assistance, and " +
           s.CompanyName + " stands ready to provide that help. You can call us " + s.CallHow +
           " for any of your product questions." + CRLF + CRLF +
           "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
           "call, and have the " +
           s.CompanyName + " product manual and Software Master CD at hand.";
}

TPoint ScaledHelpClient(TPoint client, int screenWidth, int screenHeight)
{
    // Example: at 1920 by 1080 the scale is min(2.4, 2.4) = 2.4. At 1280 by 1024 it is min(2.28,
    // 1.6) = 1.6, so a 305-pixel width becomes 488. At 800 by 600 or smaller the scale is held at
    // 1, so the form never shrinks.
    double scale = std::min(screenHeight / 450.0, screenWidth / 800.0);
    if (scale < 1.0) scale = 1.0;
    // nearbyint rounds halves to even in the default rounding mode.
    return {static_cast<int>(std::nearbyint(client.X * scale)), static_cast<int>(std::nearbyint(client.Y * scale))};
}

THelpForm* BuildHelpForm(TSetupSupporter& supporter, TForm* mainForm)
{
    auto* form = NewDialog<THelpForm>(mainForm, "HelpForm", "Instructions for Settings utility", poMainFormCenter);

    auto* label = new TLabel(form);
    label->SetName("HelpLabel");
    label->SetParent(form);
    label->SetAlign(alTop);
    label->SetAlignment(taCenter);
    label->SetCaption("How to use this program");
    label->SetFont(FontOf("Verdana", 12, true));
    form->HelpLabel = label;

    auto* rich = Place<TRichEdit>(form, "HelpRich", Bounds(0, 24, 305, 73));
    rich->SetReadOnly(true);
    rich->SetScrollBars(ssVertical);
    rich->SetColor(0xDDDDDD);
    rich->LoadFromRtf(HelpText(supporter));
    form->HelpRich = rich;

    auto* start = new TButton(form);
    start->SetName("StartButton");
    start->SetParent(form);
    start->SetDefault(true);
    // It is both default and cancel, so Enter and Escape each press Start.
    start->SetCancel(true);
    // The left position is settled further down, once the client width is known.
    start->SetBounds(start->Left(), 105, 173, 25);
    start->SetCaption("Start");
    start->SetTabOrder(0);
    start->OnClick = TNotifyEvent(form, &THelpForm::StartButtonClick);
    form->StartButton = start;

    // The client width is set to the rich edit's width before fitting, and 8 pixels are added
    // afterwards as a margin below the Start button.
    form->SetClientWidth(rich->Width());
    FitToControls(form);
    form->SetClientHeight(form->ClientHeight() + 8);
    rich->SetAnchors({akLeft, akTop, akRight, akBottom});
    // Centres the button. For example, a 305-pixel client and a 173-pixel button give a left of
    // 66.
    start->SetLeft((form->ClientWidth() - start->Width()) / 2);
    start->SetAnchors({akBottom});

    // Scaling comes after anchoring, so the extra space goes to the rich edit, and the Start
    // button moves down with the bottom edge.
    const TPoint scaled = ScaledHelpClient({form->ClientWidth(), form->ClientHeight()}, Screen->Width(), Screen->Height());
    form->SetClientWidth(scaled.X);
    form->SetClientHeight(scaled.Y);
    return form;
}

TTechForm* BuildTechForm(TSetupSupporter& supporter, TForm* mainForm)
{
    auto* form = NewDialog<TTechForm>(mainForm, "TechForm", "Technical Support", poDefaultPosOnly);
    form->TechMemo = ReadOnlyMemo(form, "TechMemo");
    form->TechMemo->SetText(SupportText(supporter));
    form->CloseButton = CloseButton(supporter, form, 165);
    FitToControls(form);
    form->TechMemo->SetAnchors({akLeft, akTop, akRight, akBottom});
    // The 73 is the close button's width, so the button is centred in the client area after
    // fitting.
    form->CloseButton->SetLeft((form->ClientWidth() - 73) / 2);
    form->CloseButton->SetAnchors({akBottom});
    return form;
}

TPCIForm* BuildPCIForm(TSetupSupporter& supporter, TForm* mainForm)
{
    auto* form = NewDialog<TPCIForm>(mainForm, "PCIForm", supporter.CardName() + " Cards installed", poDefaultPosOnly);
    form->Show();
    form->PCIMemo = ReadOnlyMemo(form, "PCIMemo");
    form->PCIMemo->SetFont(FontOf("Tahoma", 10, true));
    // Centred on the outer width before fitting, and left there afterwards.
    form->CloseButton = CloseButton(supporter, form, (form->Width() - 73) / 2);
    FitToControls(form);
    form->PCIMemo->SetAnchors({akLeft, akTop, akRight, akBottom});
    form->CloseButton->SetAnchors({akBottom});
    return form;
}

void THelpForm::StartButtonClick(TObject*)
{
    Hide();
    TForm* main = Application->MainForm();
    if (!main) return;
    // Only direct children of the main form are searched. The first board image gets WM_BOARDSTART
    // through Perform, which calls its handler directly.
    for (TControl* control : main->Controls())
        if (auto* board = dynamic_cast<TBoardImage*>(control)) {
            board->Perform(WM_BOARDSTART, 0, 0);
            return;
        }
}

/*
 * Shows the card photograph and, at run time, keeps the control centred on its parent, after
 * saving the first position once in the home fields. Picture changes go through PictureChanged. It
 * updates the aspect ratio and size, decides whether the control is opaque, and triggers a repaint
 * or a palette update; drawing_ tells it whether a paint is under way. The start message replays a
 * mouse pass and a click on the First circle. References to the menu and that circle are dropped
 * when those components go.
 */
#include "BoardImage.h"

#include <cmath>

#include "BoardHighlight.h"
#include "Forms.h"
#include "Messages.h"
#include "Services.h"

TBoardImage::TBoardImage(TComponent* owner) : TCustomPanel(owner)
{
    SetControlStyle(ControlStyle().Include(csReplicatable));
    picture_ = std::make_unique<TPicture>();
    picture_->OnChange = TNotifyEvent(this, &TBoardImage::PictureChanged);
    SetHeight(105);
    SetWidth(105);
    aspectRatio_ = 1.0;
    SetAutoSize(true);
    SetScale(true);
    menu_ = nullptr;
    centerOnForm_ = true;
    homeSaved_ = false;
}

void TBoardImage::SetPicture(const TPicture& picture) { picture_->Assign(picture); }

// Both references are dropped when what they name goes, so none outlives its target.
void TBoardImage::SetMenu(TMainMenu* menu)
{
    if (menu_) RemoveFreeNotification(menu_);
    menu_ = menu;
    if (menu_) FreeNotification(menu_);
}

void TBoardImage::SetFirst(TBoardHighlight* first)
{
    if (first_) RemoveFreeNotification(first_);
    first_ = first;
    if (first_) FreeNotification(first_);
}

void TBoardImage::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == menu_) menu_ = nullptr;
    if (component == first_) first_ = nullptr;
}

void TBoardImage::WndProc(TMessage& message)
{
    if (message.Msg != WM_BOARDSTART) {
        TCustomPanel::WndProc(message);
        return;
    }
    if (!first_) return;
    // As if the user came onto the circle, clicked it and moved away: the popup stays pinned.
    first_->MouseEnter(message);
    // Each step can remove the circle, which clears first_ through Notification, so first_ is
    // checked again before the next step.
    if (first_) first_->Click();
    if (first_) first_->MouseLeave(message);
}

void TBoardImage::SetStretch(bool value)
{
    if (ChangeValue(stretch_, value)) PictureChanged(this);
}

void TBoardImage::SetCenter(bool value)
{
    if (ChangeValue(center_, value)) PictureChanged(this);
}

void TBoardImage::SetScale(bool value)
{
    if (ChangeValue(scale_, value)) PictureChanged(this);
}

void TBoardImage::SetTransparent(bool value)
{
    if (ChangeValue(transparent_, value)) PictureChanged(this);
}

TRect TBoardImage::DestRect() const
{
    const int w = picture_->Width(), h = picture_->Height();
    if (stretch_) return {0, 0, Width(), Height()};
    // Integer division truncates toward zero, as the halving must.
    if (center_) return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
    return {0, 0, w, h};
}

void TBoardImage::SaveHome()
{
    // Only the first call records a position, so later centring moves never overwrite home.
    if (homeSaved_) return;
    homeLeft_ = Left();
    homeTop_ = Top();
    homeSaved_ = true;
}

void TBoardImage::CenterInParent()
{
    if (centerOnForm_ && !InState(csDesigning) && Parent())
        // The parent's outer size: a form's frame, caption and menu bar count.
        SetBounds((Parent()->Width() - Width()) / 2, (Parent()->Height() - Height()) / 2, Width(), Height());
}

void TBoardImage::ShowingChanged()
{
    TCustomPanel::ShowingChanged();
    // While hidden, nothing is saved or moved.
    if (!Visible()) return;
    SaveHome();
    CenterInParent();
}

void TBoardImage::Paint()
{
    SaveHome();
    CenterInParent();
    const bool designing = InState(csDesigning);
    if (designing) {
        // In the designer a scaled control's height follows its width: 300 wide at ratio 0.75
        // gives 225.
        if (scale_) SetHeight(static_cast<int>(std::nearbyint(Width() * aspectRatio_)));
        Canvas().Pen.Style = psDash;
        Canvas().Brush.Style = bsClear;
        Canvas().Rectangle(0, 0, Width(), Height());
    }
    const bool saved = drawing_;
    struct Restore {
        bool& drawing;
        bool value;
        ~Restore() { drawing = value; }
    } restore{drawing_, saved};
    drawing_ = true;
    if (const TGraphic* graphic = picture_->Graphic()) Canvas().StretchDraw(DestRect(), *graphic);
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight)
{
    const int w = picture_->Width(), h = picture_->Height();
    // An empty picture in the designer leaves the proposed size as it is.
    if (InState(csDesigning) && (w <= 0 || h <= 0)) return true;
    // Alignment decides which sides follow the picture. Left or right alignment leaves the height
    // to the layout, top or bottom alignment leaves the width, and alNone takes both from the
    // picture.
    if (Align() == alNone || Align() == alLeft || Align() == alRight) newWidth = w;
    if (Align() == alNone || Align() == alTop || Align() == alBottom) newHeight = h;
    return true;
}

std::uintptr_t TBoardImage::GetPalette() const
{
    const TGraphic* graphic = picture_->Graphic();
    return graphic ? graphic->Palette() : 0;
}

void TBoardImage::PictureChanged(TObject*)
{
    const int w = picture_->Width(), h = picture_->Height();
    // A 400 by 300 picture gives 0.75; an empty picture keeps the old ratio.
    if (w > 0 && h > 0) aspectRatio_ = static_cast<double>(h) / w;
    if (AutoSize() && w > 0 && h > 0) SetBounds(Left(), Top(), w, h);
    if (TGraphic* graphic = picture_->Graphic()) {
        if (!graphic->ClassNameIs("TMetafile") && !graphic->ClassNameIs("TIcon")) graphic->SetTransparent(transparent_);
        // The control is marked opaque only when a non-transparent graphic fills it, either
        // stretched or at least as large as the control.
        const bool covers = stretch_ || (graphic->Width() >= Width() && graphic->Height() >= Height());
        TControlStyle style = ControlStyle();
        if (!graphic->Transparent() && covers)
            style.Include(csOpaque);
        else
            style.Exclude(csOpaque);
        SetControlStyle(style);
        // During a paint the palette change is applied with Update; outside a paint the Invalidate
        // below repaints.
        if (DoPaletteChange() && drawing_) Update();
    } else {
        SetControlStyle(ControlStyle().Exclude(csOpaque));
    }
    if (!drawing_) Invalidate();
}

bool TBoardImage::DoPaletteChange()
{
    TGraphic* graphic = picture_->Graphic();
    // Nothing is done unless the control is visible, loaded and holds a modified palette. A
    // graphic without a palette only has its flag cleared.
    if (!Visible() || InState(csLoading) || !graphic || !graphic->PaletteModified()) return false;
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TForm* form = GetParentForm(this);
    if (!form || !form->Active() || !form->HandleAllocated()) return false;
    // Inside a paint the form is asked at once; otherwise the request is posted and handled later.
    if (drawing_)
        form->Perform(WM_QUERYNEWPALETTE, 0, 0);
    else
        PostMessage(form, WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}

std::string TBoardImage::AccessibleDescription() const
{
    return "Photograph of the card. Yellow circles show jumpers to set up, blue circles information on "
           "features, red circles calibration; each circle is a button that opens its settings.";
}

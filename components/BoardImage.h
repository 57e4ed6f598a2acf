#pragma once

#include <memory>

#include "ExtCtrls.h"
#include "Menus.h"
#include "Picture.h"

constexpr unsigned WM_BOARDSTART = WM_USER + 162;

class TBoardHighlight;

// The card photograph: a picture control that holds the highlight circles as children,
// keeps itself centred on its form and remembers where it stood before.
class TBoardImage : public TCustomPanel {
public:
    SETTINGS_CLASS(TBoardImage)
    explicit TBoardImage(TComponent* owner);

    TPicture& Picture() { return *picture_; }
    void SetPicture(const TPicture& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Scale() const { return scale_; }
    void SetScale(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    double AspectRatio() const { return aspectRatio_; }

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    TBoardHighlight* First() const { return first_; }
    void SetFirst(TBoardHighlight* first);
    bool CenterOnForm() const { return centerOnForm_; }
    void SetCenterOnForm(bool value) { centerOnForm_ = value; }

    bool HomeSaved() const { return homeSaved_; }
    int HomeLeft() const { return homeLeft_; }
    int HomeTop() const { return homeTop_; }

    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    std::uintptr_t GetPalette() const override;
    // The start message opens and pins the First circle's popup.
    void WndProc(TMessage& message) override;
    TAccessibleRole AccessibleRole() const override { return arImage; }
    // What the colours of the circles on it mean.
    std::string AccessibleDescription() const override;

protected:
    void Paint() override;
    // Home recorded and centred just before the form comes on screen, as the first paint
    // would: so the first frame already shows the picture in its place.
    void ShowingChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void PictureChanged(TObject* sender);
    bool DoPaletteChange();
    void SaveHome();
    void CenterInParent();

    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool drawing_ = false;
    double aspectRatio_ = 1.0;
    bool scale_ = false;
    TMainMenu* menu_ = nullptr;
    bool centerOnForm_ = false;
    bool homeSaved_ = false;
    TBoardHighlight* first_ = nullptr;
    int homeLeft_ = 0;
    int homeTop_ = 0;
};

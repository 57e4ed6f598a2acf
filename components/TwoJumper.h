#pragma once

#include <cstdint>
#include <memory>

#include "Bitmap.h"
#include "Controls.h"

enum TOrientationType : std::uint8_t { otUp, otDown, otLeft, otRight };

// One two-pin jumper of the card, drawn open (two pins on a base) or closed (a shunt over
// both), lying or standing. Clicking it changes it.
class TTwoJumper : public TGraphicControl {
public:
    SETTINGS_CLASS(TTwoJumper)
    explicit TTwoJumper(TComponent* owner);

    TOrientationType Orientation() const { return orientation_; }
    // The size follows at the next paint, and only once the jumper has been painted.
    void SetOrientation(TOrientationType value);
    bool Closed() const { return closed_; }
    void SetClosed(bool value);
    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor value);
    TColor PinColor() const { return pinColor_; }
    void SetPinColor(TColor value);
    TColor JumperColor() const { return jumperColor_; }
    void SetJumperColor(TColor value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    void Click() override;

    TAccessibleRole AccessibleRole() const override { return arCheckBox; }
    std::string AccessibleDescription() const override;
    // Checked when closed.
    TAccessibleState AccessibleState() const override;
    std::string AccessibleAction() const override { return "Toggle"; }
    void DoAccessibleAction() override { Click(); }

protected:
    void Paint() override;

private:
    void DrawLying();
    void Turn();

    TOrientationType orientation_ = otUp;
    bool closed_ = false;
    std::unique_ptr<TBitmap> turnedBitmap_;
    std::unique_ptr<TBitmap> drawBitmap_;
    bool swapPending_ = false;
    bool paintedOnce_ = false;
    TColor baseColor_ = 0;
    TColor jumperColor_ = 0;
    TColor pinColor_ = 0;
    TBorderStyle borderStyle_ = bsNone;
};

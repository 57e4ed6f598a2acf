#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WinControl.h"

class TStatusBar;

enum TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };

// One part of a status bar. The last part reaches to the bar's right end whatever its Width.
class TStatusPanel {
public:
    explicit TStatusPanel(TStatusBar& bar) : bar_(bar) {}

    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    int Width() const { return width_; }
    void SetWidth(int value);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel value);

private:
    TStatusBar& bar_;
    std::string text_;
    int width_ = 50;
    TStatusPanelBevel bevel_ = pbLowered;
};

class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar& bar) : bar_(bar) {}

    TStatusPanel* Add();
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EInvalidOperation for an index that names no panel.
    TStatusPanel& operator[](int index) const;
    void Clear();

private:
    TStatusBar& bar_;
    std::vector<std::unique_ptr<TStatusPanel>> items_;
};

// What the status bar asks of its native window beyond what every window does.
class TStatusBarHandle {
public:
    virtual ~TStatusBarHandle() = default;
    // Where the user can grab the bar to size its window; empty for nowhere.
    virtual void SetSizeGrip(const TRect& area) = 0;
};

// A bar of text parts, painted by the layer like the classic one. In the classic library it
// aligns to the bottom of its parent; code may set any other Align.
class TStatusBar : public TCustomControl {
public:
    SETTINGS_CLASS(TStatusBar)
    explicit TStatusBar(TComponent* owner);

    TStatusPanels& Panels() { return panels_; }
    const TStatusPanels& Panels() const { return panels_; }
    // One part across the whole bar showing SimpleText, in place of the panels.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& value);
    // The grip shows at the bottom-right corner when the bar stands on a sizeable form.
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);
    TRect SizeGripRect() const;
    // Where the part of the panel with this index lies, its bevel included.
    TRect PanelRect(int index) const;

    void SetParent(TWinControl* parent) override;
    TAccessibleRole AccessibleRole() const override { return arStatusBar; }
    // The text it shows, part after part.
    std::string AccessibleName() const override;

protected:
    void Paint() override;
    void Resize() override;
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void PanelsChanged();
    void PushSizeGrip();
    void PaintPart(const TRect& part, const std::string& text, TStatusPanelBevel bevel);
    void PaintSizeGrip();

    TStatusPanels panels_{*this};
    std::string simpleText_;
    bool simplePanel_ = false;
    bool sizeGrip_ = true;
};

std::unique_ptr<TWinHandle> NewStatusBarHandle(TStatusBar* bar);

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Fixtures.h"
#include "StdCtrls.h"

// A form with its native window, so the controls placed on it get theirs.
struct NativeFormTest : testing::Test {
    OwnedForm<> form;

    NativeFormTest()
    {
        form->SetBounds(0, 0, 400, 300);
        form->HandleNeeded();
    }

    template <class C>
    C* Add(const std::string& name = {})
    {
        auto* control = new C(form.form.get());
        if (!name.empty()) control->SetName(name);
        control->SetParent(form.form.get());
        control->SetLeft(8);
        control->SetTop(8);
        return control;
    }
};

// Whether two colours are near, as anti-aliased text and styles allow.
inline bool Near(TColor a, TColor b, int tolerance = 40)
{
    for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The box around the pixels of a bitmap region that differ from the background.
inline TRect InkBox(const TBitmap& bitmap, const TRect& area, TColor background)
{
    TRect box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (!Near(bitmap.Pixel(x, y), background, 60)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

struct LabelExtent {
    int Width = 0;
    int Height = 0;
};

// The size a label with this caption takes.
inline LabelExtent LabelSize(const std::string& caption, TWinControl* parent = nullptr)
{
    TLabel label(nullptr);
    label.SetParent(parent);
    label.SetCaption(caption);
    return {label.Width(), label.Height()};
}

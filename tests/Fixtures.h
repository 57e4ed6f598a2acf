#pragma once

#include <memory>

#include "Application.h"
#include "Bitmap.h"
#include "Picture.h"

// A picture of solid quarters: pixels well inside a quarter keep its colour at any scale.
inline std::unique_ptr<TBitmap> QuarteredPicture(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, x < width / 2 ? (y < height / 2 ? clRed : clLime) : (y < height / 2 ? clBlue : clYellow));
    return bitmap;
}

// Frees a component the way its owner would.
struct FreeComponent {
    void operator()(TComponent* c) const { TComponent::Free(c); }
};

// A form that frees itself at the end of a test.
template <class T = TForm>
struct OwnedForm {
    std::unique_ptr<T, FreeComponent> form{new T(Application)};
    T* operator->() const { return form.get(); }
    T& operator*() const { return *form; }
};

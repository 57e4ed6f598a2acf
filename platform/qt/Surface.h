#pragma once

#include <QWidget>

#include "../Bitmap.h"

class TWinControl;

// The window of an own-painted control: the model paints a back buffer, the widget shows it,
// and mouse input goes back to the model.
class Surface : public QWidget {
public:
    Surface(TWinControl* control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TWinControl* control_;
    TBitmap buffer_;
};

#pragma once

#include <QWidget>


class TWinControl;

// The window of an own-painted control: the model paints straight into the window's pixels,
// and its mouse input goes to the model as messages.
class Surface : public QWidget {
public:
    Surface(TWinControl* control, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The model repaints what focus changes; Qt's own handling would repaint the whole window.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    TWinControl* control_;
};

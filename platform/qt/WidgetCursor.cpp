/*
 * Maps the program's numeric cursor codes to Qt cursor shapes and applies them to widgets.
 * ShowCursor stores a widget's own pointer in a dynamic property on the first change and restores
 * it when crDefault is asked for. The property therefore has three states: invalid when nothing is
 * recorded, a QCursor when the widget had set one itself, and false when it had none.
 */
#include <QCursor>
#include <QVariant>
#include <QWidget>

#include "../Controls.h"
#include "QtHandle.h"

namespace {

// Dynamic property name. It exists on a widget only between its first non-default ShowCursor and
// the next crDefault.
const char* const OwnCursorProperty = "settingsOwnCursor";

}  // namespace

// Several codes share a shape: crHourGlass and crSQLWait both wait, crDrag and crMultiDrag both
// drag-copy, crNoDrop and crNo both forbid.
Qt::CursorShape CursorShape(int cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelpPoint: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Any code not listed, crDefault included, falls back to the plain arrow.
    default: return Qt::ArrowCursor;
    }
}

void ShowCursor(QWidget* widget, int cursor)
{
    // A widget with a pointer of its own (an edit's I-beam) gets it back; others take their
    // parent's again. What it had is kept from the first change on.
    const QVariant own = widget->property(OwnCursorProperty);
    // Restoring when nothing was recorded does nothing, so a crDefault before any change, or a
    // second crDefault in a row, leaves the widget untouched.
    if (cursor == crDefault) {
        if (!own.isValid()) return;
        // A stored QCursor means the widget had set its own pointer. The false marker means it had
        // none, so unsetCursor hands the choice back to the parent.
        if (own.metaType() == QMetaType::fromType<QCursor>())
            widget->setCursor(own.value<QCursor>());
        else
            widget->unsetCursor();
        // Clearing the property lets the next change record afresh.
        widget->setProperty(OwnCursorProperty, QVariant());
        return;
    }
    // Only the first change records. Later changes find a valid property and overwrite only the
    // shape, so crDefault returns to the cursor from before the first change, not the one before
    // the last.
    if (!own.isValid())
        widget->setProperty(OwnCursorProperty, widget->testAttribute(Qt::WA_SetCursor) ? QVariant::fromValue(widget->cursor())
                                                                                      : QVariant(false));
    // Every code other than crDefault is applied through CursorShape, unknown ones as the arrow.
    widget->setCursor(CursorShape(cursor));
}

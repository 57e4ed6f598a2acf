#pragma once

#include "Fixtures.h"
#include "SetupCtrls.h"

// A form with a black 200 by 100 board and one 98 by 29 circle on it, at (30, 20) of the board,
// which lies at (20, 10) of the form: the rings' cases, at any screen ratio.
struct BoardWithCircle {
    OwnedForm<> form;
    TBoardImage* board = new TBoardImage(form.form.get());
    TBoardHighlight* circle = new TBoardHighlight(form.form.get());

    explicit BoardWithCircle(TPoint formAt)
    {
        form->SetBounds(formAt.X, formAt.Y, 400, 300);
        board->SetParent(form.form.get());
        board->SetAutoSize(false);
        board->SetCenterOnForm(false);
        board->SetColor(clBlack);
        board->SetBounds(20, 10, 200, 100);
        circle->SetParent(board);
        circle->SetBounds(30, 20, 98, 29);
        circle->SetCreatePopup(false);
    }
};

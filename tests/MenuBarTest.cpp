/*
 * Checks that a form's native menu bar follows its main menu through inserts, caption changes,
 * hiding and removal, and that choosing an entry on the bar still runs the click handler of the
 * item it came from. Each item built by the fixture appends its caption to clicks when clicked, so
 * the order of the recorded captions can be compared with the order of the choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "Menus.h"
#include "NativeFixtures.h"
#include "NativeInput.h"

namespace {

using Lines = std::vector<std::string>;

// A form with a main menu whose commands write down their captions.
struct MenuBarTest : NativeFormTest {
    TMainMenu* menu = new TMainMenu(form.form.get());
    Lines clicks;

    TMenuItem* Item(TMenuItem* parent, const std::string& caption, int index = -1)
    {
        auto* item = new TMenuItem(form.form.get());
        item->SetCaption(caption);
        // The caption is captured by value, so the recorded name stays the one given here even
        // after a later SetCaption.
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        // A negative index appends after the last item. An explicit index inserts before the item
        // at that position.
        parent->Insert(index < 0 ? parent->Count() : index, item);
        return item;
    }
};

}  // namespace

TEST_F(MenuBarTest, FollowsEveryChangeAndEveryEntryStillReachesItsItem)
{
    TMenuItem* file = Item(menu->Items(), "&File");
    Item(file, "&Exit");
    TMenuItem* help = Item(menu->Items(), "&Help");
    Item(help, "&About");
    form->SetMenu(menu);
    EXPECT_EQ(NativeMenuBar(form.form.get()), (Lines{"&File", " &Exit", "&Help", " &About"}));

    // Inserted at index 1 after the menu is set, so the bar has to be rebuilt in place: the
    // expected lines put Settings between File and Help.
    TMenuItem* settings = Item(menu->Items(), "&Settings", 1);
    Item(settings, "Base");
    EXPECT_EQ(NativeMenuBar(form.form.get()), (Lines{"&File", " &Exit", "&Settings", " Base", "&Help", " &About"}));
    NativeMenuChoose(form.form.get(), {"&Help", "&About"});
    NativeMenuChoose(form.form.get(), {"&Settings", "Base"});
    EXPECT_EQ(clicks, (Lines{"&About", "Base"}));

    settings->Items(0)->SetCaption("Base address");
    help->SetVisible(false);
    file->Remove(file->Items(0));
    // Hidden Help drops out with its child, removed Exit is gone, and Base shows its new caption.
    EXPECT_EQ(NativeMenuBar(form.form.get()), (Lines{"&File", "&Settings", " Base address"}));
    help->SetVisible(true);
    // Help was hidden and shown again, and its About entry must still reach its own handler.
    NativeMenuChoose(form.form.get(), {"&Help", "&About"});
    EXPECT_EQ(clicks, (Lines{"&About", "Base", "&About"}));
}

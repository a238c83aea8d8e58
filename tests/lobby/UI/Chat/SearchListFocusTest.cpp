// The friends panel's search list follows the focus: it stays open while the focus moves between
// its results and the search bar, and closes when the focus goes elsewhere.
#include "SocialTestSupport.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatSearch.h"
#include "UI/Chat/CWChatSearchListItem.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UiMsg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

class SearchListFocusTest : public social_test::SocialTest
{
protected:
    void SetUp() override
    {
        state.self(42, "Me");
        panel = new CWChat(host.get());
        panel->move(0, 0);
        showHost();
    }
    CWChat* panel = nullptr;
};

TEST_F(SearchListFocusTest, FocusBackFromAResultToTheSearchBarKeepsTheList)
{
    state.buddy(1, "Ann", 1).buddy(2, "Anna", 1);
    UiMsg::BuddyList_Ready_Notify();
    QLineEdit* edit = panel->searchBar()->lineEdit();
    click(edit);
    QTest::keyClicks(edit, "Ann");
    ASSERT_TRUE(panel->searchList()->isVisible());
    auto* row = static_cast<CWChatSearchListItem*>(panel->searchList()->itemWidget(panel->searchList()->item(0)));
    click(row->form().labelUsername, QPoint(5, 5));
    ASSERT_TRUE(panel->searchList()->hasFocus());

    click(edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(panel->searchList()->isVisible()) << "from a result back to the line edit closed the list";

    click(row->form().labelUsername, QPoint(5, 5));
    ASSERT_TRUE(panel->searchList()->isVisible());
    click(panel->friendList()->tree()->viewport(), QPoint(100, 400));
    EXPECT_FALSE(panel->searchList()->isVisible());
}

} // namespace

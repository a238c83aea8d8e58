/*
 * Drives the toolkit's small widgets with synthetic events and reads the effect from signals,
 * getters, geometry or recorded sounds. sendMouse and sendPlain hand events straight to a widget,
 * and a timer's slot is called directly, so no test waits for real input or time. Tests with a
 * table of cases build a fresh widget for each row. The exception to that separation is
 * QClickableLabel, whose left-button flag is shared by all its instances; each case there starts
 * with a press that sets the flag anew.
 */
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Toolkit/CPushButton.h"
#include "UI/Toolkit/CustomizedLabel.h"
#include "UI/Toolkit/CustomizedScrollBar.h"
#include "UI/Toolkit/CustomizedTableWidget.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/QEnhancedRadioButton.h"
#include "UI/Toolkit/QImageTabBar.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "UI/Toolkit/QPushButtonWithSound.h"

#include "ToolkitTestUtil.h"
#include "support/RecordingSoundManager.h"

#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

int shownPlaceHolders(const CListWidgetWithPlaceHolder& list)
{
    int shown = 0;
    // Placeholders are the last rows of the list: with 5 real rows and 3 placeholders they are
    // rows 5 to 7.
    for (int row = list.count() - list.placeHolderCount(); row < list.count(); ++row)
        shown += list.isRowHidden(row) ? 0 : 1;
    return shown;
}

TEST(PlaceHolderList, PadsTheVisibleRowsUpToThePlaceholderCount)
{
    struct Case
    {
        int real;
        int hidden;
        int shown;
    };
    // The number shown is 3 less the visible real rows, and never below 0. With 3 real rows and 2
    // hidden, 1 is visible and 2 placeholders show; with 5 visible none do.
    const Case cases[] = {{0, 0, 3}, {1, 0, 2}, {3, 0, 0}, {5, 0, 0}, {3, 2, 2}, {4, 4, 3}};
    for (const auto& c : cases) {
        CListWidgetWithPlaceHolder list;
        for (int i = 0; i < c.real; ++i)
            list.addItem(QString("row %1").arg(i));
        for (int i = 0; i < 3; ++i) {
            auto* placeholder = new QWidget;
            // Sized before it is added, because the row's size hint is expected to match the
            // widget's size.
            placeholder->resize(200, 30);
            list.addPlaceHolder(placeholder);
        }
        EXPECT_EQ(list.item(c.real)->sizeHint(), QSize(200, 30));
        for (int i = 0; i < c.hidden; ++i)
            list.setRowHidden(i, true);
        // Called after the last row is hidden, since the padding depends on visible rows and not
        // on count().
        list.updatePlaceHolders();
        EXPECT_EQ(shownPlaceHolders(list), c.shown) << c.real << " real, " << c.hidden << " hidden";
        // The placeholders shown are the first ones.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(list.isRowHidden(c.real + k), k >= c.shown);
    }
}

TEST(PlaceHolderList, ClearItemsKeepsThePlaceholders)
{
    CListWidgetWithPlaceHolder list;
    auto* placeholder = new QWidget;
    list.addPlaceHolder(placeholder);
    list.addPlaceHolder(new QWidget);
    list.clearItems();
    EXPECT_EQ(list.count(), 2);
    // Inserted at the front because placeholders have to stay behind the real rows.
    list.insertItem(0, "a");
    list.insertItem(1, "b");
    list.clearItems();
    EXPECT_EQ(list.count(), 2);
    // The same widget pointer shows that the placeholder was kept in its place and not rebuilt.
    EXPECT_EQ(list.itemWidget(list.item(0)), placeholder);
}

TEST(CPushButtonOpacity, FollowsThePointerAndKeepsTheDisabledValue)
{
    CPushButton button;
    EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    sendPlain(&button, QEvent::Enter);
    EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    // The order is resting, pointer over, disabled. Until this call the opacity stays 1.0 whatever
    // the pointer does.
    button.setOpacities(0.8, 1.0, 0.2);
    sendPlain(&button, QEvent::Leave);
    EXPECT_DOUBLE_EQ(button.opacity(), 0.8);
    sendPlain(&button, QEvent::Enter);
    EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    button.setEnabled(false);
    EXPECT_DOUBLE_EQ(button.opacity(), 0.2);
    // Pointer events still arrive at a disabled button but must not replace the disabled value.
    sendPlain(&button, QEvent::Enter);
    sendPlain(&button, QEvent::Leave);
    EXPECT_DOUBLE_EQ(button.opacity(), 0.2);
    button.setEnabled(true);
    // The last pointer event was a leave, so the button comes back at the resting value and not at
    // 1.0.
    EXPECT_DOUBLE_EQ(button.opacity(), 0.8);
}

// Writes "enter:shown" if the companion is already visible when the hook runs, so a wrong order
// shows up in the recorded text. The companion may be null, as in the first event of the test.
class HookedLabel : public CustomizedLabel
{
public:
    std::vector<std::string> calls;

protected:
    void onMouseEnter() override { calls.push_back(companion_ && !companion_->isHidden() ? "enter:shown" : "enter"); }
    void onMouseLeave() override { calls.push_back("leave"); }
};

TEST(CustomizedLabelCompanion, HookRunsBeforeTheCompanionShowsAndHides)
{
    HookedLabel label;
    sendPlain(&label, QEvent::Enter); // no companion: only the hook
    QWidget tip;
    label.setCompanion(&tip);
    sendPlain(&label, QEvent::Enter);
    EXPECT_FALSE(tip.isHidden());
    sendPlain(&label, QEvent::Leave);
    EXPECT_TRUE(tip.isHidden());
    EXPECT_EQ(label.calls, (std::vector<std::string>{"enter", "enter", "leave"}));
}

TEST(ClickableLabel, OneClickPerSingleOrDoubleLeftClickAfterTheInterval)
{
    const QPoint at(3, 3);
    // One row of the table: the events to send, and the clicks expected once the timer's slot has
    // run.
    struct Case
    {
        const char* name;
        std::function<void(QClickableLabel&)> act;
        int clicks;
    };
    const Case cases[] = {
        {"single left",
         [&](QClickableLabel& l) {
             sendMouse(&l, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
             sendMouse(&l, QEvent::MouseButtonRelease, Qt::LeftButton, at);
         },
         1},
        {"double left",
         [&](QClickableLabel& l) {
             sendMouse(&l, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
             sendMouse(&l, QEvent::MouseButtonRelease, Qt::LeftButton, at);
             // Qt sends a double click as press, release, double click, release; the third event
             // takes the place of a second press. All four together must give a single click.
             sendMouse(&l, QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton);
             sendMouse(&l, QEvent::MouseButtonRelease, Qt::LeftButton, at);
         },
         1},
        {"right", [&](QClickableLabel& l) {
             sendMouse(&l, QEvent::MouseButtonPress, Qt::RightButton, at, Qt::RightButton);
         },
         0},
        {"left with right held", [&](QClickableLabel& l) {
             // The pressed button is the left one, as in the first case, and only the set of held
             // buttons differs. The label therefore has to look at that set too.
             sendMouse(&l, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton | Qt::RightButton);
         },
         0},
    };
    for (const auto& c : cases) {
        QClickableLabel label;
        QSignalSpy clicked(&label, &QClickableLabel::clicked);
        c.act(label);
        EXPECT_EQ(clicked.count(), 0) << c.name << ": nothing before the interval";
        // The timer runs after a right press as well; whether a click is reported is decided when
        // its slot runs.
        ASSERT_TRUE(label.clickTimer()->isActive()) << c.name;
        EXPECT_EQ(label.clickTimer()->interval(), QApplication::doubleClickInterval());
        // Calling the slot directly spares the wait for the double-click interval. The slot also
        // has to stop the timer, or it would fire again.
        label.mouseClick(); // the timer's slot
        EXPECT_FALSE(label.clickTimer()->isActive()) << c.name;
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
    }
}

// A left press on the first label sets the flag, and a right press on the second clears it before
// the first label's slot runs, so the pending click is lost. With a flag for each label the count
// would be 1.
TEST(ClickableLabel, TheLeftButtonFlagIsSharedByAllLabels)
{
    QClickableLabel first;
    QClickableLabel second;
    QSignalSpy clicked(&first, &QClickableLabel::clicked);
    sendMouse(&first, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    sendMouse(&second, QEvent::MouseButtonPress, Qt::RightButton, QPoint(1, 1), Qt::RightButton);
    first.mouseClick();
    EXPECT_EQ(clicked.count(), 0);
}

TEST(ClickableLabel, ReportsMovesEnterAndLeave)
{
    QClickableLabel label;
    // Without tracking, Qt sends moves only while a button is held. The move below is sent
    // directly and would arrive either way, so the setting needs its own check.
    EXPECT_TRUE(label.hasMouseTracking());
    QSignalSpy moved(&label, &QClickableLabel::moved);
    QSignalSpy entered(&label, &QClickableLabel::enter);
    QSignalSpy left(&label, &QClickableLabel::leave);
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
    sendPlain(&label, QEvent::Enter);
    sendPlain(&label, QEvent::Leave);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(ClickableLabel2, ClicksOnlyOnALeftReleaseInside)
{
    QClickableLabel2 label;
    label.resize(50, 20);
    QSignalSpy clicked(&label, &QClickableLabel2::clicked);
    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    // The label is 50 wide, so x = 60 lies outside. Qt delivers such a release to the widget that
    // took the press, which is why the label has to check the position.
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(60, 5));
    EXPECT_EQ(clicked.count(), 0);
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 0);
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(PushButtonWithSound, PlaysOnlyWhileEnabled)
{
    ScopedRecordingSound sound;
    QPushButtonWithSound button;
    sendPlain(&button, QEvent::Enter);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
    // A press and its release together give one click sound.
    EXPECT_EQ(sound.keys(), (std::vector<std::string>{"button_over", "button_click"}));
    sound.keys().clear();
    button.setEnabled(false);
    // Qt drops mouse presses for a disabled widget but still delivers Enter, so the hover sound
    // depends on the button's own check.
    sendPlain(&button, QEvent::Enter);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    EXPECT_TRUE(sound.keys().empty());
    button.setEnabled(true);
    // An empty key turns the hover sound off while the button stays enabled.
    button.setHoverSoundKey("");
    sendPlain(&button, QEvent::Enter);
    EXPECT_TRUE(sound.keys().empty());
}

TEST(EnhancedRadioButton, LabelShownOnlyWithAStyleAndAText)
{
    struct Case
    {
        const char* text;
        const char* style;
        bool shown;
    };
    const Case cases[] = {{"Heroes", "color: white;", true}, {"Heroes", "", false}, {"", "color: white;", false}};
    for (const auto& c : cases) {
        QEnhancedRadioButton button;
        button.resize(120, 40);
        button.setText(c.text);
        button.setMaskImage(QString(), c.style, QSize(80, 20));
        EXPECT_EQ(!button.textLabel()->isHidden(), c.shown) << c.text << "|" << c.style;
        if (c.shown) {
            EXPECT_EQ(button.textLabel()->text(), QString(c.text));
            EXPECT_EQ(button.textLabel()->size(), QSize(80, 20));
            button.show();
            // A hidden widget gets its resize event only when it is shown, so show comes first and
            // this change of size places the label at once.
            button.resize(121, 41);
            EXPECT_EQ(button.textLabel()->pos(), QPoint(20, 10)); // (121 - 80) / 2 and (41 - 20) / 2, truncated
        }
    }
}

// The mask is worked out when the button shows, from the image's opaque pixels; a button that is
// already shown takes a new one at once.
TEST(EnhancedRadioButton, MaskFollowsTheOpaquePixelsOnceShown)
{
    // Lives for the whole test, because the mask is worked out later than the setMaskImage call
    // that names the file.
    QTemporaryDir dir;
    // Writes an image with one opaque half, x from 0 to 49 or from 50 to 99, and returns its path.
    // It is as large as the button, so mask and image coordinates agree, and x = 10 and x = 90
    // fall in different halves.
    const auto maskFile = [&](const char* name, bool leftOpaque) {
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < 40; ++y)
            for (int x = leftOpaque ? 0 : 50; x < (leftOpaque ? 50 : 100); ++x)
                image.setPixel(x, y, qRgba(200, 10, 10, 255));
        const QString path = dir.filePath(name);
        image.save(path, "PNG");
        return path;
    };
    QWidget parent;
    parent.resize(200, 100);
    auto* button = new QEnhancedRadioButton(&parent);
    button->setGeometry(0, 0, 100, 40);
    button->setMaskImage(maskFile("left.png", true), QString(), QSize());
    parent.show();
    EXPECT_TRUE(button->mask().contains(QPoint(10, 20)));
    EXPECT_FALSE(button->mask().contains(QPoint(90, 20)));
    // childAt respects masks, so it tells which widget a click at that point would reach.
    EXPECT_EQ(parent.childAt(QPoint(10, 20)), button);
    EXPECT_NE(parent.childAt(QPoint(90, 20)), button) << "a click on a clear pixel reached the button";

    // The opposite half is opaque now, so both answers have to flip; a mask merged with the old
    // one would fail.
    button->setMaskImage(maskFile("right.png", false), QString(), QSize());
    EXPECT_FALSE(button->mask().contains(QPoint(10, 20)));
    EXPECT_TRUE(button->mask().contains(QPoint(90, 20)));
}

TEST(ImageTabBar, SideWidgetStartsAfterTheImageTabs)
{
    QImageTabWidget tabs;
    tabs.resize(600, 300);
    for (int i = 0; i < 2; ++i)
        tabs.addTab(new QWidget, QString());
    QPixmap wide(100, 30);
    wide.fill(Qt::red);
    QPixmap wider(120, 30);
    wider.fill(Qt::blue);
    tabs.setTabImages(0, QIcon(wide));
    tabs.setTabImages(1, QIcon(wider));
    QImageTabBar* bar = tabs.imageTabBar();
    // The tab images are 100 and 120 wide, which makes 220, and the side widget starts there.
    EXPECT_EQ(bar->tabsWidth(), 220);
    EXPECT_EQ(bar->tabImageSize(1), QSize(120, 30));
    tabs.show();
    // The change of one pixel makes sure that the shown bar gets a resize event before the side
    // widget's place is read.
    bar->resize(bar->width() + 1, bar->height());
    EXPECT_EQ(bar->sideWidget()->x(), 220);
    EXPECT_EQ(bar->sideWidget()->width(), 600 - 220);
    bar->grab(); // draws the images

    // An icon without sizes gives an image of 0 by 0 and adds nothing.
    tabs.addTab(new QWidget, QString());
    tabs.setTabImages(2, QIcon());
    EXPECT_EQ(bar->tabsWidth(), 220);
    EXPECT_EQ(bar->tabImageSize(2), QSize(0, 0));

    tabs.setBarColor(QColor(1, 2, 3, 4));
    // Alpha is written as the plain value from 0 to 255, here 4, and not as a fraction.
    EXPECT_EQ(bar->sideWidget()->styleSheet(), "background-color: rgba(1,2,3,4);");
}

TEST(CustomizedControls, ScrollBarPagesBySingleStepsAndTableScrollsBackToTheTop)
{
    CustomizedScrollBar bar;
    bar.setRange(0, 100);
    bar.setSingleStep(3);
    bar.setPageStep(30);
    bar.resize(20, 200);
    // Painting is what sets the page step to the single step, replacing the 30 above; grab paints
    // without showing the bar.
    bar.grab(); // paints now
    EXPECT_EQ(bar.pageStep(), 3);

    CustomizedTableWidget table;
    table.resize(200, 100);
    table.setRowCount(50);
    table.setColumnCount(1);
    table.setHorizontalHeaderLabels({"name"});
    table.show();
    // The scroll range is there only once the table is shown. Starting from the bottom makes the
    // return to the minimum a real move.
    table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
    table.clearAndScrollTop();
    EXPECT_EQ(table.verticalScrollBar()->value(), table.verticalScrollBar()->minimum());
    // The header items go with the contents, so the labels have to be set again after
    // clearAndScrollTop.
    EXPECT_EQ(table.horizontalHeaderItem(0), nullptr);
}

} // namespace

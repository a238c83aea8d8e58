// Reward pictures over the store's test products, the nine-grid, row centring and the bar segment.
#include "UI/Toolkit/CWNineGridsBackGround.h"
#include "UI/Toolkit/CWSimpleProgressBar.h"
#include "UI/Toolkit/CWidgetAlignCenter.h"
#include "UI/Toolkit/CWidgetInternalImage.h"
#include "UI/Toolkit/CWidgetRewardImage.h"
#include "Products/StoreDataService.h"

#include "Data/SubTask.h"
#include "lobby/UI/Store/StoreTestSupport.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A default second entry counts as no reward: gold with it gives the gold picture, while two real
// entries give the mixed one.
Data::SubTask reward(Data::TaskReward first, Data::TaskReward second = Data::TaskReward())
{
    Data::SubTask task;
    task.firstReward = first;
    task.secondReward = second;
    return task;
}

Data::TaskReward entry(int id, int kind, int amount = 1)
{
    Data::TaskReward e;
    e.id = id;
    e.type = kind;
    e.quantity = amount;
    return e;
}

class RewardImage : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so lookups by product id do not depend on what an
    // earlier test did.
    void SetUp() override { storetest::resetProducts(); }
};

TEST_F(RewardImage, PictureSizeAndOverlayByReward)
{
    struct Case
    {
        const char* name;
        Data::SubTask task;
        bool large;
        QSize size;
        QString style; // null: no style at all; empty: not compared
        bool overlay;
    };
    const QString prefix = "border-image:url(\":/newRes/game_data/";
    // The first match decides: two valid entries give mix.png even when one is a product. A single
    // valid entry is used from either place. Rows that find no picture keep the starting 54 x 54,
    // and the two skin card rows show that the large flag changes the size from 96 x 140 to 116 x
    // 166.
    const Case cases[] = {
        {"mixed, whatever the kinds", reward(entry(1, 3), entry(0, 1, 50)), false, QSize(96, 96),
         "border-image: url(:/newLauncher/images/task/mix.png);", false},
        {"gold, large", reward(entry(0, 1, 50)), true, QSize(110, 110),
         "border-image: url(:/newLauncher/images/task/g1.png);", false},
        {"second entry alone", reward(Data::TaskReward(), entry(0, 2, 9)), false, QSize(96, 96),
         "border-image: url(:/newLauncher/images/task/e1.png);", false},
        {"missing product", reward(entry(999999, 3)), false, QSize(54, 54), QString(), false},
        {"unknown kind", reward(entry(1, 7)), false, QSize(54, 54), QString(), false},
        {"no valid entry", reward(entry(1, -1)), false, QSize(54, 54), QString(), false},
        {"card granting a skin", reward(entry(33, 3)), false, QSize(96, 140), "", true},
        {"card granting a skin, large", reward(entry(33, 3)), true, QSize(116, 166), "", true},
        {"card granting an unknown product", reward(entry(32, 3)), false, QSize(96, 96), "", true},
        {"icon", reward(entry(11, 3)), false, QSize(96, 96), prefix + "icons/a.png\");", false},
        {"artifact", reward(entry(501, 3)), false, QSize(96, 96), prefix + "s501.png\");", false},
        {"messager", reward(entry(12, 3)), false, QSize(96, 96), prefix + "m12.png\");", false},
        {"additional card", reward(entry(21, 3)), false, QSize(96, 96), "border-image:url(\":/newLauncher/dc.png\")",
         false},
    };
    for (const Case& c : cases) {
        CWidgetInternalImage image;
        image.resize(54, 54);
        // An old sheet and an odd size are set first, so the rows without a picture prove that the
        // sheet is removed while the size is left alone.
        image.setStyleSheet("border-image: url(old.png);");
        image.setReward(&c.task, c.large);
        EXPECT_EQ(image.size(), c.size) << c.name;
        // QString() is null while "" is empty but not null, and isEmpty() is true for both. The
        // null test is therefore what separates "must have no sheet" from "not compared".
        if (!c.style.isNull() && !c.style.isEmpty()) {
            // Spaces are dropped on both sides, so only the content of the sheets has to agree.
            EXPECT_EQ(image.styleSheet().remove(' '), QString(c.style).remove(' ')) << c.name;
        } else if (c.style.isNull()) {
            EXPECT_TRUE(image.styleSheet().isEmpty()) << c.name;
        }
        // The image is never shown here, so isVisible() would be false for each row. isHidden()
        // tells whether the overlay itself was hidden.
        EXPECT_EQ(!image.overlay()->isHidden(), c.overlay) << c.name;
    }
}

TEST_F(RewardImage, ASkinCardShowsTheGrantedSkinsPicture)
{
    CWidgetInternalImage image;
    const Data::SubTask task = reward(entry(33, 3));
    image.setReward(&task, false);
    // The test world's skin names no preview: the card's place stays blank.
    EXPECT_EQ(image.styleSheet(), "border-image:url(\"\")");
    // A later null reward clears the picture and the overlay.
    image.setReward(nullptr, false);
    EXPECT_TRUE(image.styleSheet().isEmpty());
    EXPECT_TRUE(image.overlay()->isHidden());
}

TEST_F(RewardImage, ThePictureIsCentredInTheRewardWidget)
{
    CWidgetRewardImage widget;
    widget.resize(120, 120);
    const Data::SubTask gold = reward(entry(0, 1, 5));
    widget.setReward(&gold, false);
    // The 96 x 96 picture in a 120 x 120 widget leaves (120 - 96) / 2 = 12 on each side.
    EXPECT_EQ(widget.image()->geometry(), QRect(12, 12, 96, 96));
    widget.clearImage();
    EXPECT_TRUE(widget.image()->styleSheet().isEmpty());
}

TEST(NineGrid, CellsAndSlicesAndANarrowGrid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.png");
    // The slices below depend on the picture's own size, so a real 60 x 40 file is written. The
    // directory object must outlive the grid's use of the path, as it removes the file when it
    // goes.
    QImage picture(60, 40, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));

    QWidget host;
    host.show();
    auto* grid = new CWNineGridsBackGround(&host);
    grid->show();
    grid->resize(100, 80);
    // The four widths are given in the order top, right, bottom, left, the same order the slices
    // of a border-image use.
    grid->setImage(path.toStdString(), 5, 20, 15, 10);
    // (l, r, t, b) = (10, 20, 5, 15); centre 70 x 60.
    EXPECT_EQ(grid->cell(0)->geometry(), QRect(0, 0, 10, 5));
    EXPECT_EQ(grid->cell(4)->geometry(), QRect(10, 5, 70, 60));
    EXPECT_EQ(grid->cell(8)->geometry(), QRect(80, 65, 20, 15));
    // Slices are cut from the picture, not the widget. For the 10 x 5 top left corner the right
    // cut is 60 - 10 = 50 and the bottom cut is 40 - 5 = 35.
    EXPECT_EQ(grid->cell(0)->styleSheet(), "border-image:url(\"" + path + "\") 0 50 35 0");
    // The centre cuts the four border widths themselves, leaving 30 x 20 of the picture to be
    // stretched over 70 x 60.
    EXPECT_EQ(grid->cell(4)->styleSheet(), "border-image:url(\"" + path + "\") 5 20 15 10");
    // The bottom right corner cuts 40 - 15 = 25 from the top and 60 - 20 = 40 from the left.
    EXPECT_EQ(grid->cell(8)->styleSheet(), "border-image:url(\"" + path + "\") 25 0 0 40");

    // The side columns need 10 + 20 = 30 of the 25 available, and the top and bottom rows need 5 +
    // 15 = 20 of 10. The middle column and row would be negative and must stop at 0.
    grid->resize(25, 10);
    for (int centre : {1, 4, 7})
        EXPECT_EQ(grid->cell(centre)->width(), 0) << centre;
    // The right column keeps its full 20 and starts right after the left one, so it reaches x =
    // 30, past the grid's edge at 25.
    EXPECT_EQ(grid->cell(2)->geometry(), QRect(10, 0, 20, 5));
    EXPECT_EQ(grid->cell(3)->height(), 0);
}

TEST(AlignCenter, MarginsCentreTheRow)
{
    struct Case
    {
        int width;
        int left;
        int right;
    };
    // Three items of 220 with two gaps of 10 need 680. At 700 the spare 20 splits into 10 and 10;
    // at 701 the odd pixel goes to the right; at 680 nothing is left. At 679 the row does not fit
    // and the earlier margins 3 and 4 stay.
    const Case cases[] = {{700, 10, 10}, {701, 10, 11}, {680, 0, 0}, {679, 3, 4}};
    for (const Case& c : cases) {
        CWidgetAlignCenter row;
        auto* box = new QHBoxLayout(&row);
        box->setSpacing(10);
        // Four different margins, so a swapped side would show. The top 2 and bottom 1 must
        // survive in each case.
        box->setContentsMargins(3, 2, 4, 1);
        row.itemWidth = 220;
        row.resize(c.width, 50);
        row.alignItems(3);
        const QMargins m = box->contentsMargins();
        EXPECT_EQ(m, QMargins(c.left, 2, c.right, 1)) << c.width;
    }
    CWidgetAlignCenter bare;
    bare.itemWidth = 10;
    bare.alignItems(3); // no layout: nothing to do
}

TEST(SimpleBar, WidthHeightKindAndColour)
{
    CWSimpleProgressBar bar;
    EXPECT_TRUE(bar.label()->text().isEmpty());
    EXPECT_TRUE(bar.bar()->styleSheet().isEmpty());
    bar.setBarWidth(50);
    // A bar of 50 leaves the widget at 80 and sits at (80 - 50) / 2 = 15, while the label spans
    // the whole 80. A bar of 120 widens the widget instead and starts at 0.
    EXPECT_EQ(bar.width(), 80);
    EXPECT_EQ(bar.barX(), 15);
    EXPECT_EQ(bar.bar()->width(), 50);
    EXPECT_EQ(bar.label()->width(), 80);
    bar.setBarWidth(120);
    EXPECT_EQ(bar.width(), 120);
    EXPECT_EQ(bar.barX(), 0);
    bar.setBarHeight(13);
    EXPECT_EQ(bar.size(), QSize(120, 13));
    EXPECT_EQ(bar.label()->height(), 13);

    bar.setKind(2);
    const QString e1 = "border-image: url(:newLauncher/matchStats/e1.png);\ncolor:#ffffff;\n";
    EXPECT_EQ(bar.bar()->styleSheet(), e1);
    // A new colour restyles the label at once, but the bar keeps the sheet of its last kind
    // change. The colour reaches the bar at the next accepted setKind, as kind 0 shows below.
    bar.setColor("#123456");
    EXPECT_EQ(bar.label()->styleSheet(), "color:#123456;\n");
    EXPECT_EQ(bar.bar()->styleSheet(), e1);
    // A rejected kind must leave both the stored kind and the sheet, so the bar does not pick up
    // the new colour here either.
    for (int bad : {8, -1}) {
        bar.setKind(bad);
        EXPECT_EQ(bar.kind(), 2);
        EXPECT_EQ(bar.bar()->styleSheet(), e1);
    }
    bar.setKind(0);
    EXPECT_EQ(bar.bar()->styleSheet(), "border-image: url(:newLauncher/matchStats/);\ncolor:#123456;\n");
    bar.move(3, 4);
    // Each setter moves one axis and keeps the other, and a negative position is taken as it is.
    bar.setX(-7);
    EXPECT_EQ(bar.pos(), QPoint(-7, 4));
    bar.setY(9);
    EXPECT_EQ(bar.pos(), QPoint(-7, 9));
}

} // namespace

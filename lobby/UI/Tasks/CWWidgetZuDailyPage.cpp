/*
 * Shows the daily gifts per membership level as a grid of tiles, with the player's own level
 * enlarged and the claim button placed beneath it, plus a yearly tile with its own button.
 * setVipLevel and setBlueLevel decode one number into mode, level and yearly flag, and setLevel
 * redraws the page from them. setGiftStates must follow, because it reads the yearly flag to
 * decide which buttons appear. Claims go to the privilege service, and hovering over a picture
 * opens the tips for the type stored on it.
 */
#include "UI/Tasks/CWWidgetZuDailyPage.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Tasks/CWDialogZuPrivilegeVipGiftTips.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

namespace {

// Key of the yearly tile in tileMap_, well clear of the level keys 1 to 8.
const int kYearKey = 365;
const QSize kTileSize(118, 160);
const QSize kYearTileSize(229, 298);
// Five tiles in the upper row and three in the lower, 153 apart; level 7 is index 6 and lands at
// (269, 277).
const int kTileX[] = {116, 269, 422, 575, 728, 116, 269, 422};
const QPoint kPicturePos(9, 30);
const QPoint kCaptionPos(0, 130);
const char* const kMemberHint = "border-image:url(:/newLauncher/privilege/zu_member_hint_1.png)";
const char* const kBlueHint = "border-image:url(:/newLauncher/privilege/zu_prismark_hint_1.png)";

QWidget* zuDailyPageStyled(QWidget* parent, const char* name, const QRect& geometry, const QString& picture)
{
    QWidget* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector confines the picture to this widget; without it the border image would
    // cascade to the child labels and buttons.
    w->setStyleSheet(QString("#%1 { border-image: %2; }").arg(name, styleSheetUrl(picture)));
    return w;
}

QString dailyPicture(int n)
{
    return QString("border-image:url(:/newLauncher/privilege/daily_vip_gift_%1.png)").arg(n);
}

} // namespace

CWWidgetZuDailyPage::CWWidgetZuDailyPage(QWidget* parent)
    : QWidget(parent), ui_(new Form()), tips_(new CWDialogZuPrivilegeVipGiftTips())
{
    setObjectName("CWWidgetZuDailyPage");
    resize(1180, 487);
    setStyleSheet("background: transparent;");
    Form& f = *ui_;
    f.hintDaily = zuDailyPageStyled(this, "hintDaily", QRect(348, 15, 485, 46),
                                    ":/newLauncher/privilege/zu_prismark_hint_1.png");
    f.highlightWgt = zuDailyPageStyled(this, "highlightWgt", QRect(0, 0, 125, 169),
                                       ":/newLauncher/privilege/vip_highlight.png");
    f.highlightWgt->lower();
    f.highlightWgt->hide();
    for (int i = 0; i < 8; ++i) {
        const QByteArray tileName = QString("vip%1wgt").arg(i + 1).toUtf8();
        f.tiles[i] = zuDailyPageStyled(this, tileName.constData(),
                                       QRect(QPoint(kTileX[i], i < 5 ? 70 : 277), kTileSize),
                                       ":/newLauncher/privilege/vip_back.png");
        f.pictures[i] = new QClickableLabel(f.tiles[i]);
        f.pictures[i]->setObjectName(QString("lblVip%1").arg(i + 1));
        f.pictures[i]->setGeometry(QRect(kPicturePos, QSize(100, 80)));
        f.captions[i] = new QLabel(QString("VIP%1").arg(i + 1), f.tiles[i]);
        f.captions[i]->setObjectName(QString("lblVip%1Bottom").arg(i + 1));
        f.captions[i]->setGeometry(QRect(kCaptionPos, QSize(118, 25)));
        f.captions[i]->setAlignment(Qt::AlignCenter);
        f.captions[i]->setStyleSheet(QString::fromUtf8("font: 75 12pt \"微软雅黑\"; color: #b9916b;"));
        // Keyed by level number, so level_ can be looked up directly, while the arrays are indexed
        // from 0.
        tileMap_[i + 1] = f.pictures[i];
    }
    f.vipYearwgt = zuDailyPageStyled(this, "vipYearwgt", QRect(910, 80, 229, 298),
                          ":/newLauncher/privilege/zu_yearly_member_extra_rewards.png");
    f.lblVipYear = new QClickableLabel(f.vipYearwgt);
    f.lblVipYear->setObjectName("lblVipYear");
    f.lblVipYear->setGeometry(25, 60, 178, 154);
    tileMap_[kYearKey] = f.lblVipYear;
    f.btnGetYear = new CWSimpleButton(f.vipYearwgt);
    f.btnGetYear->setObjectName("btnGetYear");
    f.btnGetYear->setGeometry(28, 240, 174, 34);
    f.btnGetYear->setCursor(Qt::PointingHandCursor);
    f.btnGetYear->setStyleSheet(
        "#btnGetYear { border-image: url(:/newLauncher/privilege/btn_retrieve_yearly_member_rewards.png); }\n"
        "#btnGetYear:disabled { border-image: "
        "url(:/newLauncher/privilege/btn_retrieve_yearly_member_rewards_disable.png); }");
    f.btnGetYear->applyPreset(1, 1);
    f.btnGetYearMask = zuDailyPageStyled(f.vipYearwgt, "btnGetYearMask", QRect(28, 240, 174, 34),
                              ":/newLauncher/privilege/mask_already_taken_year.png");
    f.btnGetYearMask->raise();
    f.btnGetVip = new CWGeneralButton(this);
    f.btnGetVip->setObjectName("btnGetVip");
    f.btnGetVip->setGeometry(1010, 430, 125, 32);
    f.btnGetVip->setupButton(":/newLauncher/privilege/btn_retrieve_presents.png",
                             ":/newLauncher/privilege/btn_retrieve_presents_disable.png", false);
    f.btnGetVipMask = zuDailyPageStyled(this, "btnGetVipMask", QRect(850, 430, 125, 32),
                             ":/newLauncher/privilege/mask_already_taken.png");
    f.btnGetVipMask->raise();
    // Two empty holders used by highlightCurrentLevel: this one takes the enlarged tile, the
    // second takes its picture. The positions given here are replaced when a level is highlighted.
    f.horizontalLayoutWidget = new QWidget(this);
    f.horizontalLayoutWidget->setObjectName("horizontalLayoutWidget");
    f.horizontalLayoutWidget->setGeometry(570, 340, 138, 192);
    f.enlarger = new QHBoxLayout(f.horizontalLayoutWidget);
    f.enlarger->setObjectName("enlarger");
    f.enlarger->setSpacing(0);
    f.enlarger->setContentsMargins(0, 0, 0, 0);
    f.horizontalLayoutWidget_2 = new QWidget(this);
    f.horizontalLayoutWidget_2->setObjectName("horizontalLayoutWidget_2");
    f.horizontalLayoutWidget_2->setGeometry(430, 420, 120, 96);
    f.enlargerIcon = new QHBoxLayout(f.horizontalLayoutWidget_2);
    f.enlargerIcon->setObjectName("enlargerIcon");
    f.enlargerIcon->setSpacing(6);
    f.enlargerIcon->setContentsMargins(0, 0, 0, 0);

    connect(f.btnGetVip, SIGNAL(clicked()), this, SLOT(onBtnGetVipGift()));
    connect(f.btnGetYear, SIGNAL(clicked()), this, SLOT(onBtnGetYearGift()));
    for (const auto& entry : tileMap_) {
        entry.second->setCursor(Qt::ArrowCursor);
        connect(entry.second, SIGNAL(enter()), this, SLOT(showVipTips()));
        connect(entry.second, SIGNAL(leave()), this, SLOT(hideVipTips()));
    }
}

CWWidgetZuDailyPage::~CWWidgetZuDailyPage() = default;

// Values 9 to 16 are levels 1 to 8 with yearly membership: 11 becomes level 3 with flag 1, while 3
// becomes level 3 with flag 0. Any other value gives -1 for both, meaning no membership.
void CWWidgetZuDailyPage::setVipLevel(int value)
{
    if (value >= 1 && value <= 8)
        setLevel(0, value, 0, kMemberHint);
    else if (value >= 9 && value <= 16)
        setLevel(0, value - 8, 1, kMemberHint);
    else
        setLevel(0, -1, -1, kMemberHint);
}

// Same scheme with nine levels, so the yearly range starts at 10: 12 becomes level 3 with flag 1.
void CWWidgetZuDailyPage::setBlueLevel(int value)
{
    if (value >= 1 && value <= 9)
        setLevel(1, value, 0, kBlueHint);
    else if (value >= 10 && value <= 18)
        setLevel(1, value - 9, 1, kBlueHint);
    else
        setLevel(1, -1, -1, kBlueHint);
}

void CWWidgetZuDailyPage::setLevel(int mode, int level, int yearFlag, const char* hint)
{
    mode_ = mode;
    level_ = level;
    yearFlag_ = yearFlag;
    ui_->hintDaily->setStyleSheet(hint);
    // Must precede refreshTiles. Restoring the old tile shows it again, so going from VIP 8 to a
    // blue level would leave tile 8 on screen if refreshTiles had already hidden it.
    highlightCurrentLevel();
    refreshTiles();
}

// Starts from everything hidden and disabled, so a call with no membership (-1) ends there. Flag 0
// brings back the daily button only, flag 1 both. An unavailable gift keeps its button visible but
// disabled under the mask.
void CWWidgetZuDailyPage::setGiftStates(bool dailyAvailable, bool yearAvailable)
{
    Form& f = *ui_;
    // The casts give the braced list a single element type, which the range loop needs.
    for (QWidget* w : {f.btnGetVipMask, f.btnGetYearMask, static_cast<QWidget*>(f.btnGetVip),
                       static_cast<QWidget*>(f.btnGetYear)})
        w->hide();
    f.btnGetVip->setEnabled(false);
    f.btnGetYear->setEnabled(false);
    if (yearFlag_ != -1) {
        f.btnGetVip->show();
        f.btnGetVip->setEnabled(dailyAvailable);
        f.btnGetVipMask->setVisible(!dailyAvailable);
    }
    if (yearFlag_ == 1) {
        f.btnGetYear->show();
        f.btnGetYear->setEnabled(yearAvailable);
        f.btnGetYearMask->setVisible(!yearAvailable);
    }
}

void CWWidgetZuDailyPage::onBtnGetVipGift()
{
    claim("daily", ui_->btnGetVip, ui_->btnGetVipMask);
}

void CWWidgetZuDailyPage::onBtnGetYearGift()
{
    claim("year_daily", ui_->btnGetYear, ui_->btnGetYearMask);
}

void CWWidgetZuDailyPage::claim(const char* gift, QWidget* button, QWidget* mask)
{
    const boost::shared_ptr<UISvcZuPrivilege> service = getUISvcZuPrivilege();
    // Leaving before the button is disabled lets the player try again.
    if (!service)
        return;
    if (mode_ == 0)
        service->requestPrivilegeGift("zuvip", gift);
    else if (mode_ == 1)
        service->requestPrivilegeGift("zublue", gift);
    // No waiting for the answer: a failed claim makes the centre refresh the owner page.
    button->setEnabled(false);
    // The daily button moves with the highlighted level, so its mask is aligned again here. Button
    // and mask must share a parent for the copied coordinates to match.
    mask->setGeometry(button->geometry());
    mask->show();
    mask->raise();
}

void CWWidgetZuDailyPage::showVipTips()
{
    // Only set while a signal is being delivered; a direct call has no sender and does nothing.
    const QObject* label = sender();
    if (!label)
        return;
    // Stored on the picture by setTile: the level number, or 9 or 10 for the yearly tile.
    const int vipType = label->property("vipType").toInt();
    if (mode_ == 0)
        tips_->showVipGifts(vipType);
    else if (mode_ == 1)
        tips_->showBlueGifts(vipType);
    tips_->showAtCursor();
}

void CWWidgetZuDailyPage::hideVipTips()
{
    tips_->hide();
}

void CWWidgetZuDailyPage::refreshTiles()
{
    if (mode_ != 0 && mode_ != 1)
        return;
    // Blue mode uses seven tiles, so the eighth is hidden below.
    const int last = mode_ == 0 ? 8 : 7;
    for (int n = 1; n <= last; ++n)
        setTile(n, n, dailyPicture(n), kTileSize);
    ui_->tiles[7]->setVisible(mode_ == 0);
    // The yearly tile shares one picture, but its tips type is 9 in VIP mode and 10 in blue mode.
    setTile(kYearKey, mode_ == 0 ? 9 : 10,
            "border-image:url(:/newLauncher/privilege/daily_vip_gift_y.png)", kYearTileSize);
}

void CWWidgetZuDailyPage::setTile(int key, int vipType, const QString& style, const QSize& size)
{
    const auto it = tileMap_.find(key);
    if (it == tileMap_.end())
        return;
    QClickableLabel* label = it->second;
    label->setProperty("vipType", vipType);
    label->setStyleSheet(style);
    // The enlarged tile keeps the size its holder gives it.
    QWidget* tile = key == kYearKey ? ui_->vipYearwgt : ui_->tiles[key - 1];
    if (tile != enlarged_.tile)
        tile->resize(size);
}

// Undoes highlightCurrentLevel from the saved geometry. Does nothing when no tile is enlarged, so
// it can be called repeatedly.
void CWWidgetZuDailyPage::restoreEnlarged()
{
    Enlarged& e = enlarged_;
    if (!e.tile)
        return;
    Form& f = *ui_;
    // Each widget leaves its layout before its geometry is set, or the layout would size it again.
    // setParent hides a widget, hence the show calls.
    f.enlargerIcon->removeWidget(e.picture);
    e.picture->setParent(e.tile);
    e.picture->setGeometry(e.pictureGeometry);
    e.picture->show();
    f.horizontalLayoutWidget_2->setParent(this);
    f.horizontalLayoutWidget_2->hide();
    f.enlarger->removeWidget(e.tile);
    e.tile->setParent(this);
    e.tile->setGeometry(e.tileGeometry);
    e.tile->show();
    e.caption->move(e.captionPos);
    f.highlightWgt->hide();
    // Cleared last, since e refers to the saved values used above; the null tile now means nothing
    // is enlarged.
    e = Enlarged();
}

void CWWidgetZuDailyPage::highlightCurrentLevel()
{
    // The earlier level's tile goes back to its place first: only the current one is enlarged.
    restoreEnlarged();
    const auto it = tileMap_.find(level_);
    // No membership, or a level without a tile such as blue 9, leaves all tiles at normal size.
    if (level_ == -1 || it == tileMap_.end())
        return;
    Form& f = *ui_;
    QClickableLabel* picture = it->second;
    // Gives the tile only because restoreEnlarged has put any moved picture back; until then its
    // parent would be the picture holder.
    QWidget* tile = picture->parentWidget();
    // Found by the object name set in the constructor; if the two names drift apart, the highlight
    // is silently skipped.
    QLabel* caption = tile->findChild<QLabel*>(QString("lblVip%1Bottom").arg(level_));
    if (!caption)
        return;
    // Saved before anything moves, because the layouts below change both parents and geometry.
    enlarged_ = Enlarged{tile, tile->geometry(), caption, caption->pos(), picture, picture->geometry()};
    f.highlightWgt->show();
    // Half the growth from 118 x 160 to 125 x 169, truncated toward zero.
    const QPoint p = tile->pos() + QPoint(int(7 * -0.5), int(9 * -0.5));
    f.highlightWgt->move(p);
    f.horizontalLayoutWidget->setGeometry(QRect(p, QSize(125, 169)));
    f.enlarger->addWidget(tile);
    tile->show();
    f.horizontalLayoutWidget_2->setParent(tile);
    f.horizontalLayoutWidget_2->setStyleSheet("border-image: url()");
    f.horizontalLayoutWidget_2->setMaximumSize(120, 96);
    f.horizontalLayoutWidget_2->setGeometry(6, 20, 120, 96);
    // The picture moves from its 100 x 80 place into the 120 x 96 holder inside the tile, and the
    // layout sizes it from there.
    f.enlargerIcon->addWidget(picture);
    f.horizontalLayoutWidget_2->show();
    caption->move(7, 138);
    caption->raise();
    // Centred under the enlarged tile with a gap of 2: for level 3 a button 125 wide gets x = 419
    // and y = 66 + 169 + 2 = 237. The mask takes the same rectangle so that it covers the button.
    const QRect button(p.x() + (125 - f.btnGetVip->width()) / 2, p.y() + 169 + 2, f.btnGetVip->width(),
                       f.btnGetVip->height());
    f.btnGetVip->setGeometry(button);
    f.btnGetVipMask->setGeometry(button);
}

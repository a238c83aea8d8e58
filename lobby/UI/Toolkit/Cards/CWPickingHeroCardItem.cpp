/*
 * Draws one hero or skin card as a stack of child widgets whose visibility follows the bound
 * record. setData derives the ban, selectable and trial states from the product, then settles the
 * lock, and each lock change ends in updateLockImage, which loads the coloured or the grey
 * picture. The constructor builds the stack at a design size of 96 x 138, and resizeEvent refits
 * it to whatever size the card gets.
 */
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"

#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QResizeEvent>

#include <cmath>

namespace {

// Grey copies are made once per picture: paging a strip re-binds its cards all the time.
QPixmap greyPicture(const QString& path)
{
    // The prefix keeps the grey copy apart from other entries for the same path in the
    // application-wide cache. An entry the cache has evicted is simply made again.
    const QString cacheKey = "picking-grey:" + path;
    QPixmap grey;
    if (QPixmapCache::find(cacheKey, &grey))
        return grey;
    QImage image(path);
    toGrayImage(image);
    grey = QPixmap::fromImage(image);
    QPixmapCache::insert(cacheKey, grey);
    return grey;
}

} // namespace

CWPickingHeroCardItem::CWPickingHeroCardItem(QWidget* parent)
    : CWAnimatedListItem(parent)
{
    buildForm();
    ui_.marks->hide();
    ui_.selectedFrame->hide();
    ui_.selectedFrame->loadSheet(":/newLauncher/heroPicking/hero_selection.png");
    ui_.selectedFrame->setFrameSize(88, 125);
    ui_.selectedFrame->setFrameRange(0, 59);
    // The design size, 96 x 19, is kept because resizeEvent scales from it; scaling from the
    // current size would pile up rounding errors. Until it is set, its width of -1 makes
    // resizeEvent skip the band.
    bandSize_ = ui_.mNotOwned->size();
    ui_.mNotOwned->hide();
}

CWPickingHeroCardItem::~CWPickingHeroCardItem() = default;

void CWPickingHeroCardItem::buildForm()
{
    setObjectName("CWPickingHeroCardItem");
    setEnabled(true);
    resize(96, 138);
    setMinimumSize(1, 1);
    setWindowTitle("CWPickingHeroCardItem");
    ui_.mBG = new QWidget(this);
    ui_.mBG->setObjectName("mBG");
    ui_.mBG->setGeometry(0, 0, 96, 138);
    ui_.mBG->setCursor(Qt::PointingHandCursor);
    ui_.mBG->setMouseTracking(false);
    ui_.mBG->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.mGray = new QLabel(this);
    ui_.mGray->setObjectName("mGray");
    ui_.mGray->setGeometry(0, 0, 96, 138);
    ui_.mGray->setScaledContents(true);
    ui_.marks = new CWExperienceLabel(this);
    ui_.marks->setObjectName("marks");
    ui_.marks->setGeometry(0, 0, 31, 31);
    ui_.marks->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.marks->setPixmap(QPixmap(":/newLauncher/images/label.png"));
    ui_.marks->setScaledContents(false);
    ui_.marks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.marks->setIndent(0);
    ui_.marks->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.selectedFrame = new CWAnimatedSpriteSheet(this);
    ui_.selectedFrame->setObjectName("selectedFrame");
    ui_.selectedFrame->setGeometry(0, 0, 96, 138);
    ui_.mNotOwned = new QLabel(this);
    ui_.mNotOwned->setObjectName("mNotOwned");
    ui_.mNotOwned->setGeometry(0, 119, 96, 19);
    ui_.mNotOwned->setStyleSheet("border-image:url(:/newLauncher/heroPicking/not_owned.png)");
    ui_.mNotOwned->setIndent(0);
    ui_.mask = new QLabel(this);
    ui_.mask->setObjectName("mask");
    ui_.mask->setGeometry(0, 0, 96, 138);
    ui_.mask->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.mask->setPixmap(QPixmap(":/newLauncher/images/ban/j1.png"));
    ui_.mask->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    ui_.mask->setIndent(0);
    ui_.mask->setTextInteractionFlags(Qt::NoTextInteraction);
    // The last one raised ends on top, so the list reads from bottom to top: the grey picture
    // covers the coloured one, and the ban mask covers everything.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.mBG, ui_.mGray, ui_.selectedFrame, ui_.mNotOwned,
                                                      ui_.marks, ui_.mask})
        w->raise();
}

bool CWPickingHeroCardItem::isSelectable(const IProduct* product)
{
    // Flag 3 is required in all cases; after that any one of the three grounds is enough.
    if (!product || !product->isFlag3Set())
        return false;
    return product->isPrivilege() || product->isOwned() || product->isFlag4Set();
}

QString CWPickingHeroCardItem::imagePath() const
{
    if (!record_)
        return QString();
    // A skin card takes its own picture text, a hero card that of the hero's skin. A missing
    // product gives an empty text.
    const std::string text = record_->skinCard ? (record_->skin ? record_->skin->getText1() : std::string())
                                               : (record_->hero ? record_->hero->getSkinText1() : std::string());
    return gameDataPicture(text);
}

void CWPickingHeroCardItem::setData(AnimatedListRecord* record)
{
    if (!record)
        return;
    // Only the pointer is kept, so the record must outlive its use here, and it must really be a
    // PickingCardData, as the cast does not check.
    record_ = static_cast<const PickingCardData*>(record);
    bool locked = record_->locked();
    selectable_ = record_->skinCard ? isSelectable(record_->skin) : true;
    const IProduct* product = record_->skinCard ? static_cast<const IProduct*>(record_->skin) : record_->hero;
    // Only hero cards can be banned. A ban locks the card even when the record's own flag is
    // clear, and leaves that flag as it is.
    const bool banned = !record_->skinCard && record_->hero && !record_->hero->isFlag5Clear();
    if (banned) {
        ui_.marks->hide();
        locked = true;
        ui_.mNotOwned->hide();
    } else if (product) {
        // Hero cards are selectable by definition above, so the band can appear only on skin
        // cards: one that is neither owned nor selectable shows it.
        ui_.mNotOwned->setVisible(!product->isOwned() && !selectable_);
        const bool trial = product->isPrivilege() || product->isFlag4Set();
        ui_.marks->setVisible(trial);
        if (trial)
            ui_.marks->product = product;
    }
    ui_.mask->setVisible(banned);
    // The base's lock makes the card inert; updateLockImage follows through setLocked or below.
    if (locked != isLocked())
        setLocked(locked);
    else
        updateLockImage();
}

void CWPickingHeroCardItem::setSelected(bool selected, bool immediate)
{
    CWAnimatedListItem::setSelected(selected, immediate);
    if (selected) {
        ui_.selectedFrame->start();
        ui_.selectedFrame->show();
    } else {
        ui_.selectedFrame->stop();
        ui_.selectedFrame->hide();
    }
}

void CWPickingHeroCardItem::setLocked(bool locked)
{
    CWAnimatedListItem::setLocked(locked);
    updateLockImage();
}

void CWPickingHeroCardItem::updateLockImage()
{
    const QString path = imagePath();
    // Only the layer about to be seen is loaded. While locked, the coloured layer may hold an
    // older picture under the grey one; unlocking comes through here again and replaces it.
    if (!isLocked())
        ui_.mBG->setStyleSheet("border-image: " + styleSheetUrl(path) + ";");
    else
        ui_.mGray->setPixmap(greyPicture(path));
    ui_.mGray->setVisible(isLocked());
}

void CWPickingHeroCardItem::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    // The picture is inset to leave room for the selection frame: a card of 96 x 138 gets 90 x 132
    // at (3, 4), which leaves 3 at each side, 4 above and 2 below.
    const QSize inner(w - 6, h - 6);
    ui_.mBG->resize(inner);
    ui_.mBG->move(3, 4);
    ui_.mGray->resize(inner);
    ui_.mGray->move(3, 4);
    ui_.marks->move(ui_.mBG->pos());
    ui_.selectedFrame->resize(w, h);
    if (bandSize_.width() > 0) {
        // The band keeps its proportions and sits on the picture's lower edge. At 96 x 138, k is
        // 90 / 96 = 0.9375, the band becomes 90 x 18 and its y is 4 + 132 - 18 = 118.
        const double k = double(w - 6) / bandSize_.width();
        const QSize band(int(std::lround(bandSize_.width() * k)), int(std::lround(bandSize_.height() * k)));
        ui_.mNotOwned->resize(band);
        ui_.mNotOwned->move(ui_.mBG->x(), ui_.mBG->y() + (h - 6) - band.height());
    }
    CWAnimatedListItem::resizeEvent(event);
}

void setupPickingCards(CWAnimatedList* list, const AnimatedListLayout& layout)
{
    list->configure<CWPickingHeroCardItem>(layout);
}

void setPickingArrows(AnimatedListLayout& layout)
{
    // Each arrow gets a sprite object of its own; the base size equals one frame, so the button
    // and its picture match.
    auto arrow = [](ButtonExtensionStyle& style, const char* sheet) {
        auto* sprite = new ButtonSpriteStyle;
        sprite->sheetPath = sheet;
        sprite->hoverBehaviour = 2;
        sprite->frameWidth = 20;
        sprite->frameHeight = 28;
        sprite->frameCount = 15;
        sprite->frameInterval = 33;
        style.sprite = sprite;
        style.baseWidth = 20;
        style.baseHeight = 28;
    };
    arrow(layout.previousStyle, ":/newLauncher/heroPicking/arrow_left.png");
    arrow(layout.nextStyle, ":/newLauncher/heroPicking/arrow_right.png");
}

#pragma once
// One card of the hero strip and of the skin gallery: a hero's or skin's picture, grey while
// locked, an animated selection frame, a trial mark, a not-owned band and a ban mask.
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWAnimatedListItem.h"

#include <QSize>
#include <QString>

class CWAnimatedSpriteSheet;
class CWExperienceLabel;
class HeroProduct;
class IProduct;
class QLabel;
class SkinProduct;

// One card's record; the list indexes it by the hero's numeric id (key). The base's flag is the
// card's locked flag, so CWAnimatedList::updateData locks and unlocks it.
struct PickingCardData : AnimatedListRecord
{
    PickingCardData(int32_t id, HeroProduct* h, SkinProduct* s)
        : AnimatedListRecord(id),
          hero(h),
          skin(s),
          skinCard(s != nullptr)
    {
    }

    bool locked() const { return flag; }

    HeroProduct* hero = nullptr;
    SkinProduct* skin = nullptr; // null on a hero card
    bool skinCard = false;
};

// GUI thread.
class CWPickingHeroCardItem : public CWAnimatedListItem
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* mBG = nullptr;
        QLabel* mGray = nullptr;
        CWExperienceLabel* marks = nullptr;
        CWAnimatedSpriteSheet* selectedFrame = nullptr;
        QLabel* mNotOwned = nullptr;
        QLabel* mask = nullptr;
    };

    explicit CWPickingHeroCardItem(QWidget* parent = nullptr);
    ~CWPickingHeroCardItem() override;

    // A null record is ignored.
    void setData(AnimatedListRecord* record) override;
    void setSelected(bool selected, bool immediate) override;
    void setLocked(bool locked) override;

    // Whether the player may pick the product: its store state is valid and it is free to the
    // player, owned or usable through a held card.
    static bool isSelectable(const IProduct* product);

    const PickingCardData* record() const { return record_; }
    bool selectable() const { return selectable_; }
    const Form& form() const { return ui_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    QString imagePath() const;
    void updateLockImage();

    Form ui_;
    const PickingCardData* record_ = nullptr;
    bool selectable_ = false;
    QSize bandSize_{-1, -1};
};

// The strip's and the skin gallery's list of picking cards: the list's configure with this card.
void setupPickingCards(CWAnimatedList* list, const AnimatedListLayout& layout);
// The hero lists' previous and next arrows: 20 x 28 sprites of 15 frames that play on hover.
void setPickingArrows(AnimatedListLayout& layout);

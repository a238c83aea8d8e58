/*
 * Plays the show of the heroes banned in a match. The constructor builds the form and then one
 * animation sequence, which is reused for each start(). start() puts the moving parts back to
 * their first places, fills the cards from the hero catalogue and runs the sequence; the
 * animations have no start values of their own, so they depend on that reset. When the sequence
 * ends, the board hides itself and UISignals is told.
 */
#include "UI/HeroPick/CWidgetBannedHeroBoard.h"

#include "Controllers/UISignals.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <vector>

namespace {

const int kCards = 6;
const QRect kSignRect(805, 230, 126, 126);

// Cards are 130 wide with gaps of 22: card 0 is at 195 and card 5 at 955, ending at 1085, which
// leaves 195 free on both sides of the 1280 wide row.
int cardX(int index)
{
    return 195 + 152 * index;
}

} // namespace

// No start value is set, so the move begins wherever the target is when the animation starts. The
// animation has no parent: the caller has to put it in a group or delete it.
QPropertyAnimation* makeMoveAnimation(QObject* target, int x, int duration)
{
    auto* move = new QPropertyAnimation(target, "pos");
    move->setEndValue(QPoint(x, 0));
    move->setDuration(duration);
    return move;
}

CWidgetBannedHeroCard::CWidgetBannedHeroCard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetBannedHeroCard");
    resize(130, 186);
    setContextMenuPolicy(Qt::NoContextMenu);
    ui_.card = new CWWidgetHeroCardH(this);
    ui_.card->setObjectName("card");
    ui_.card->setGeometry(0, 0, 130, 186);
    ui_.mark = new QWidget(this);
    ui_.mark->setObjectName("mark");
    ui_.mark->setGeometry(17, 17, 96, 96);
    ui_.mark->setStyleSheet("border-image: url(:/newLauncher/images/ban/j2.png);");
    ui_.cover = new QWidget(this);
    ui_.cover->setObjectName("cover");
    ui_.cover->setGeometry(0, 0, 130, 186);
    ui_.cover->raise();
    // Stacking order from the bottom: card, cover, mark.
    ui_.mark->raise();

    ui_.card->setExpanded(true);
    ui_.card->setFlag0(false);
    ui_.card->setFlag1(false);
    stamp_ = new QPropertyAnimation(ui_.mark, "geometry");
    stamp_->setDuration(200);
    stamp_->setEndValue(QRect(17, 17, 96, 96));
    // The mark appears when its stamp begins to run, not before, as setHero() hides it.
    connect(stamp_, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)), this,
            SLOT(onStarted(QAbstractAnimation::State, QAbstractAnimation::State)));
}

CWidgetBannedHeroCard::~CWidgetBannedHeroCard()
{
    // A card no show has taken still owns its stamp.
    if (stamp_ && !stamp_->group())
        delete stamp_;
}

// Prepares a place for the next run. The large mark geometry is where the stamp starts: 186 wide
// at x -28, it shrinks to 96 at x 17, both centred on x 65. With a null hero just the card is
// hidden, and the mark is still stamped on the place.
void CWidgetBannedHeroCard::setHero(const HeroProduct* hero)
{
    ui_.card->setVisible(hero != nullptr);
    if (hero)
        ui_.card->setProduct(hero);
    ui_.mark->setGeometry(-28, 0, 186, 186);
    ui_.mark->hide();
}

void CWidgetBannedHeroCard::onStarted(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    if (newState == QAbstractAnimation::Running)
        ui_.mark->show();
}

CWidgetBannedHeroBoard::CWidgetBannedHeroBoard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWidgetBannedHeroBoard");
    buildForm();
    buildShow();
    hide();
}

CWidgetBannedHeroBoard::~CWidgetBannedHeroBoard()
{
    // The show goes before the cards its animations move.
    show_.reset();
}

void CWidgetBannedHeroBoard::buildForm()
{
    resize(1280, 730);
    setContextMenuPolicy(Qt::NoContextMenu);
    ui_.board = new QWidget(this);
    ui_.board->setObjectName("board");
    ui_.board->setGeometry(0, 0, 1280, 730);
    ui_.board->setStyleSheet("#board{background-color: rgba(0, 0, 0, 180);}");
    ui_.title = new QWidget(ui_.board);
    ui_.title->setObjectName("title");
    ui_.title->setGeometry(0, 150, 1280, 50);
    ui_.title->setStyleSheet("image: url(:/newLauncher/images/ban/z1.png);");
    ui_.row = new QWidget(ui_.board);
    ui_.row->setObjectName("widget");
    ui_.row->setGeometry(0, 200, 1280, 186);
    for (int k = 0; k < kCards; ++k) {
        ui_.cards[k] = new CWidgetBannedHeroCard(ui_.row);
        ui_.cards[k]->setObjectName(QString("w%1").arg(k + 1));
        ui_.cards[k]->setGeometry(cardX(k), 0, 130, 186);
    }
    ui_.sign = new QWidget(ui_.board);
    ui_.sign->setObjectName("sign");
    ui_.sign->setGeometry(kSignRect);
    ui_.sign->setStyleSheet("image: url(:/newLauncher/images/ban/j2.png);");
}

// Needs the finished form, since it reads the cards' x as their targets. The sequence lasts 5000
// ms: 200 for card 5 to slide in, five steps of 200, 200 for the last stamp, the pause of 2000,
// six exits of 100 and the sign's flight of 1000.
void CWidgetBannedHeroBoard::buildShow()
{
    show_.reset(new QSequentialAnimationGroup);
    CWidgetBannedHeroCard* const* cards = ui_.cards;
    // The slide-in targets are the places of the form.
    show_->addAnimation(makeMoveAnimation(cards[5], cards[5]->x(), 200));
    for (int k = 4; k >= 0; --k) {
        auto* step = new QParallelAnimationGroup;
        // Each step stamps the card that has just arrived while the next one to its left slides
        // in. The group takes ownership of the stamp.
        step->addAnimation(cards[k + 1]->stampAnimation());
        step->addAnimation(makeMoveAnimation(cards[k], cards[k]->x(), 200));
        show_->addAnimation(step);
    }
    show_->addAnimation(cards[0]->stampAnimation());
    show_->addPause(2000);
    QPropertyAnimation* leave = nullptr;
    for (int k = 5; k >= 0; --k) {
        leave = makeMoveAnimation(cards[k], ui_.row->width(), 100);
        show_->addAnimation(leave);
    }
    // After the loop leave is the exit of card 0, the last to go, so the title and the sign change
    // places once the row is empty.
    connect(leave, SIGNAL(finished()), ui_.sign, SLOT(show()));
    connect(leave, SIGNAL(finished()), ui_.title, SLOT(hide()));

    auto* fly = new QPropertyAnimation(ui_.sign, "geometry");
    fly->setDuration(1000);
    // From its place on the board the sign shrinks to 20 by 20 within 600 ms, swells to 30 and
    // returns to 20, each time centred on (1230, 500).
    fly->setKeyValueAt(0.6, QRect(1220, 490, 20, 20));
    fly->setKeyValueAt(0.8, QRect(1215, 485, 30, 30));
    fly->setKeyValueAt(1.0, QRect(1220, 490, 20, 20));
    connect(fly, SIGNAL(finished()), ui_.sign, SLOT(hide()));
    show_->addAnimation(fly);

    connect(show_.get(), SIGNAL(finished()), this, SLOT(hide()));
    connect(show_.get(), SIGNAL(finished()), UISignals::instance(), SLOT(onDuskhollowAnimationFinish()));
}

void CWidgetBannedHeroBoard::start()
{
    ++starts_;
    ui_.sign->hide();
    ui_.sign->setGeometry(kSignRect);
    ui_.title->show();
    // Parks the cards just outside the row's left edge, from where they slide in.
    for (CWidgetBannedHeroCard* card : ui_.cards)
        card->move(-card->width(), 0);

    std::vector<const HeroProduct*> banned;
    if (IProducts* heroes = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero)) {
        // Takes banned heroes in catalogue order and stops at six; any further ones are not shown.
        for (std::size_t i = 0; i < heroes->size() && banned.size() < kCards; ++i) {
            const IProduct* hero = heroes->at(i);
            if (hero && !hero->isFlag5Clear())
                banned.push_back(static_cast<const HeroProduct*>(hero));
        }
    }
    // Fills up with nulls, so all six cards are set anew: with four banned heroes, cards 4 and 5
    // get none and lose the picture of an earlier show.
    banned.resize(kCards, nullptr);
    for (int k = 0; k < kCards; ++k)
        ui_.cards[k]->setHero(banned[k]);

    QWidget::show();
    raise();
    show_->start();
}

/*
 * Builds and drives the purchase overlay: an offer panel with picture and prices, and a result
 * panel that also carries the question about a hero not yet owned. setProduct picks a show method
 * by product type, and showPriceOptions arranges the gold and cash parts. A pay click goes through
 * buy, which switches to the result panel and waits for onPurchaseResult; confirm then closes the
 * dialog or returns to a skin put aside while its hero was offered. product_, pendingSkin_,
 * purchasing_ and resultCode_ carry this state between clicks.
 */
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Controllers/UISignals.h"
#include "Msg/StoreRequest.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"
#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QLabel>

namespace {

using matchstats::make;

// A null text becomes an empty caption instead of being read by fromWCharArray.
QString wide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QLabel* purchaseDialogMakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& style,
                  const QString& text = QString())
{
    QLabel* label = labelFormat(make<QLabel>(parent, name, x, y, w, h));
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

QLabel* makeIcon(QWidget* parent, const char* name, int x, int y, const char* picture)
{
    QLabel* label = make<QLabel>(parent, name, x, y, 20, 20);
    label->setPixmap(QPixmap(picture));
    label->setScaledContents(true);
    return label;
}

void setupCloseButton(CWSimpleButton* button)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    button->applyPreset(0, 1);
    button->setScales(0.9, 1, 0.95, 0.8);
    button->setAlphas(0.9, 1, 1, 0.3);
}

const QString kGoldPriceStyle = "font: bold 14px \"Arial\"; color: #b9916b;";
const QString kCashPriceStyle = "font: bold 14px \"Arial\"; color: #b4a8bb;";
const QString kPurchaseDialogTitleStyle = "font: 16px \"Microsoft YaHei\"; color: #b9916b;";

} // namespace

// The form holds plain pointers; the widgets belong to their Qt parents. Signals are connected by
// name, so a renamed slot still compiles and fails only at run time. The final hide() is explicit,
// so showing the parent does not bring the dialog up before it has an offer.
CWWidgetPurchaseDialog::CWWidgetPurchaseDialog(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    buildForm();
    setupButtons();
    Form& f = *ui_;
    connect(f.close, SIGNAL(clicked()), this, SLOT(exit()));
    connect(f.closeResult, SIGNAL(clicked()), this, SLOT(exit()));
    connect(f.btGold, SIGNAL(clicked()), this, SLOT(clickGoldButton()));
    connect(f.btToken, SIGNAL(clicked()), this, SLOT(clickCashButton()));
    connect(f.pbOk, SIGNAL(clicked()), this, SLOT(confirm()));
    connect(f.btnBuyHero, SIGNAL(clicked()), this, SLOT(clickBuyHeroBtn()));
    connect(f.btnBuySkin, SIGNAL(clicked()), this, SLOT(clickBuySkinBtn()));
    connect(UISignals::instance(), SIGNAL(hidePurchaseDialogSig()), this, SLOT(exit()));
    hide();
}

CWWidgetPurchaseDialog::~CWWidgetPurchaseDialog() = default;

CWWidgetUpdateBase* CWWidgetPurchaseDialog::owner() const
{
    return owner_.data();
}

// The offer and result panels are siblings inside bkgdWgt, which darkens the whole 1280 by 730
// area. The places given here to wGold, wToken and the price line are the ones showPriceOptions
// later records as home positions.
void CWWidgetPurchaseDialog::buildForm()
{
    setObjectName("WidgetPurchaseDialog");
    resize(1280, 730);
    Form& f = *ui_;
    f.bkgdWgt = make<QWidget>(this, "bkgdWgt", 0, 0, 1280, 730);
    f.bkgdWgt->setStyleSheet("#bkgdWgt {background-color: rgba(0, 0, 0, 200);}");
    f.bkgd = make<QWidget>(f.bkgdWgt, "bkgd", 357, 207, 565, 316);
    f.bkgd->setStyleSheet("#bkgd {border-image: url(:/newLauncher/shop/purchase_back.png);}");
    f.heroCard = make<QWidget>(f.bkgd, "heroCard", 19, 64, 100, 144);
    f.priceContainer = make<QWidget>(f.bkgd, "priceContainer", 132, 100, 171, 20);
    f.orLabel = purchaseDialogMakeLabel(f.priceContainer, "orLabel", 68, 0, 31, 20,
                                        "font: 14px \"Microsoft YaHei\"; color: #7a7580;", tr("或者"));
    f.goldIcon = makeIcon(f.priceContainer, "goldIcon", 0, 0, ":/newLauncher/shop/gold.png");
    f.goldValue = purchaseDialogMakeLabel(f.priceContainer, "goldValue", 17, 1, 53, 20, kGoldPriceStyle);
    f.tokenIcon = makeIcon(f.priceContainer, "tokenIcon", 100, 2, ":/newLauncher/shop/diamond.png");
    f.tokenValue = purchaseDialogMakeLabel(f.priceContainer, "tokenValue", 114, 1, 53, 20, kCashPriceStyle);
    f.heroName = purchaseDialogMakeLabel(f.bkgd, "heroName", 136, 65, 351, 35, kPurchaseDialogTitleStyle);
    f.wGold = make<QWidget>(f.bkgd, "wGold", 0, 220, 291, 81);
    f.lbGoldIcon = makeIcon(f.wGold, "lbGoldIcon", 82, 36, ":/newLauncher/shop/gold.png");
    f.lbGoldValue = purchaseDialogMakeLabel(f.wGold, "lbGoldValue", 98, 36, 53, 20, kGoldPriceStyle);
    f.label_2 = purchaseDialogMakeLabel(f.wGold, "label_2", 22, 30, 61, 31,
                                        "font: 14px \"Microsoft YaHei\"; color: #b9916b;", tr("使用金币"));
    f.btGold = make<CWGeneralButton>(f.wGold, "btGold", 156, 27, 102, 35);
    f.wToken = make<QWidget>(f.bkgd, "wToken", 270, 220, 291, 81);
    f.lbTokenIcon = makeIcon(f.wToken, "lbTokenIcon", 87, 37, ":/newLauncher/shop/diamond.png");
    f.lbTokenValue = purchaseDialogMakeLabel(f.wToken, "lbTokenValue", 102, 36, 53, 20, kCashPriceStyle);
    f.label_3 = purchaseDialogMakeLabel(f.wToken, "label_3", 27, 30, 61, 31,
                                        "font: 14px \"Microsoft YaHei\"; color: #b4a8bb;", tr("使用点券"));
    f.btToken = make<CWGeneralButton>(f.wToken, "btToken", 164, 27, 102, 35);
    f.close = make<CWSimpleButton>(f.bkgd, "close", 535, 7, 24, 24);
    f.result = make<QWidget>(f.bkgdWgt, "result", 416, 238, 447, 254);
    f.result->setStyleSheet("#result {border-image: url(:/newLauncher/shop/purchase_result.png);}");
    f.label = purchaseDialogMakeLabel(f.result, "label", 170, 115, 100, 30, kPurchaseDialogTitleStyle);
    f.msgNotOwnHero = purchaseDialogMakeLabel(f.result, "msgNotOwnHero", 70, 116, 311, 30,
                                              "font: 16px \"Microsoft YaHei\";",
                                              tr("<p><span style=\"color:#7a5d46;\">你</span>"
                                                 "<span style=\"color:#b9916b;\">尚未拥有英雄</span>"
                                                 "<span style=\"color:#7a5d46;\">，是否确认直接购买皮肤？</span></p>"));
    f.msgNotOwnHero->setTextFormat(Qt::RichText);
    f.closeResult = make<CWSimpleButton>(f.result, "closeResult", 420, 4, 24, 24);
    f.btnBuyHero = make<CWGeneralButton>(f.result, "btnBuyHero", 60, 196, 136, 35);
    f.btnBuySkin = make<CWGeneralButton>(f.result, "btnBuySkin", 250, 196, 136, 35);
    f.pbOk = make<CWGeneralButton>(f.result, "pbOk", 170, 196, 102, 35);
    // The purchase panel lies above the result panel.
    f.result->raise();
    f.bkgd->raise();
}

void CWWidgetPurchaseDialog::setupButtons()
{
    Form& f = *ui_;
    f.btGold->setupButton(":/newLauncher/shop/pay_yellow.png", ":/newLauncher/shop/pay_disable.png", false);
    f.btToken->setupButton(":/newLauncher/shop/pay_blue.png", ":/newLauncher/shop/pay_disable.png", true);
    f.btnBuyHero->setupButton(":/newLauncher/shop/buy_hero.png", ":/newLauncher/shop/buy_hero_disabled.jpg", false);
    f.btnBuySkin->setupButton(":/newLauncher/shop/buy_skin.png", ":/newLauncher/shop/buy_skin_disabled.png", true);
    f.pbOk->setupButton(":/newLauncher/shop/ok.png", ":/newLauncher/shop/ok_disable.png", false);
    setupCloseButton(f.close);
    setupCloseButton(f.closeResult);
}

// Starts a new offer and drops the skin put aside, the old owner and the wait for a result, so a
// late result is ignored unless buy has run again. A null product or a type outside the switch
// changes no panel.
void CWWidgetPurchaseDialog::setProduct(const IProduct* product, CWWidgetUpdateBase* owner, bool checkHeroOwned)
{
    product_ = const_cast<IProduct*>(product);
    pendingSkin_ = nullptr;
    owner_ = owner;
    // A new offer leaves no purchase of this dialog waiting.
    purchasing_ = false;
    if (!product_)
        return;
    // A success code left from an earlier offer would make exit() refresh the new owner though
    // nothing was bought.
    resultCode_ = -1;
    switch (product_->productType()) {
    case ProductTypeHero:
        showHero();
        break;
    case ProductTypeSkin:
        showSkin(checkHeroOwned);
        break;
    case ProductTypeIcon:
        showIcon();
        break;
    case ProductTypeMessager:
        showMessager();
        break;
    default:
        break;
    }
}

// One card widget serves every product type, so its size is set each time; otherwise an icon of 80
// by 80 shown after a hero would be stretched to 100 by 144.
void CWWidgetPurchaseDialog::showOffer(const QString& caption, const QString& style, const QSize& cardSize)
{
    ui_->heroName->setText(caption);
    ui_->heroCard->setStyleSheet(style);
    ui_->heroCard->resize(cardSize);
    ui_->heroName->show();
    showPriceOptions();
}

void CWWidgetPurchaseDialog::showHero()
{
    if (!product_)
        return;
    showOffer(tr("英雄：") + wide(product_->displayName()),
              "border-image: " + gameDataPictureUrl(static_cast<HeroProduct*>(product_)->getSkinText1b()),
              QSize(100, 144));
}

// The casts are unchecked: product_ has to be a skin, which setProduct's switch establishes and
// confirm keeps, since only a skin is ever put aside. A skin without a hero skips the question and
// is offered directly.
void CWWidgetPurchaseDialog::showSkin(bool checkHeroOwned)
{
    if (!product_)
        return;
    const SkinProduct* skin = static_cast<SkinProduct*>(product_);
    if (checkHeroOwned && skin->hero() && !skin->hero()->isOwned()) {
        showNotOwnedHeroPrompt();
        return;
    }
    showOffer(tr("皮肤：") + wide(product_->displayName()), "border-image: " + gameDataPictureUrl(skin->getText1b()),
              QSize(100, 144));
}

void CWWidgetPurchaseDialog::showIcon()
{
    if (!product_)
        return;
    showOffer(tr("头像：") + wide(product_->displayName()),
              "border-image: " + gameDataPictureUrl(static_cast<IconProduct*>(product_)->iconFile()) + ";border: none;",
              QSize(80, 80));
}

void CWWidgetPurchaseDialog::showMessager()
{
    if (!product_)
        return;
    const char* image = product_->getAttribute("image");
    showOffer(tr("信使：") + wide(product_->displayName()),
              "border-image: " + gameDataPictureUrl(image ? image : "") + ";border: none;", QSize(80, 80));
}

// Returns whether there is a gold price; zero or less hides both the pay part and the price. An
// owned product or a short balance only disables the button: a price of 450 needs at least 450
// gold, and 449 leaves it disabled.
bool CWWidgetPurchaseDialog::setupGoldOption()
{
    Form& f = *ui_;
    const int price = product_->goldPrice();
    const bool has = price > 0;
    f.wGold->setVisible(has);
    f.goldIcon->setVisible(has);
    f.goldValue->setVisible(has);
    if (has) {
        f.goldValue->setNum(price);
        f.lbGoldValue->setNum(price);
        const ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
        f.btGold->setEnabled(!product_->isOwned() && catalog->goldBalance >= price);
    }
    return has;
}

bool CWWidgetPurchaseDialog::setupCashOption()
{
    Form& f = *ui_;
    const int price = product_->cashPrice();
    const bool has = price > 0;
    f.wToken->setVisible(has);
    f.tokenIcon->setVisible(has);
    f.tokenValue->setVisible(has);
    if (has) {
        f.tokenValue->setNum(price);
        f.lbTokenValue->setNum(price);
        const ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
        f.btToken->setEnabled(!product_->isOwned() && catalog->cashBalance >= price);
    }
    // The word between the prices needs both of them: 450 gold with 100 cash shows it, 450 gold
    // with 0 cash does not.
    f.orLabel->setVisible(has && product_->goldPrice() > 0);
    return has;
}

void CWWidgetPurchaseDialog::showPriceOptions()
{
    Form& f = *ui_;
    const bool hasGold = setupGoldOption();
    const bool hasCash = setupCashOption();
    // Home positions are taken once, before the first move. A later reading could store an already
    // shifted place, such as wGold in the cash slot, and the two-price layout could not be
    // restored.
    if (!positionsKept_) {
        positionsKept_ = true;
        wGoldAt_ = f.wGold->pos();
        goldIconAt_ = f.goldIcon->pos();
        goldValueAt_ = f.goldValue->pos();
        wTokenAt_ = f.wToken->pos();
        tokenIconAt_ = f.tokenIcon->pos();
        tokenValueAt_ = f.tokenValue->pos();
    }
    // With gold only, wGold moves from (0, 220) to (270, 220), which is free because wToken is
    // hidden. With both prices every part returns home, undoing the moves of an earlier
    // single-price offer.
    if (hasGold && !hasCash) {
        // A single option stands in the right-hand slot.
        f.wGold->move(wTokenAt_);
    } else if (hasGold && hasCash) {
        f.wGold->move(wGoldAt_);
        f.goldIcon->move(goldIconAt_);
        f.goldValue->move(goldValueAt_);
        f.wToken->move(wTokenAt_);
        f.tokenIcon->move(tokenIconAt_);
        f.tokenValue->move(tokenValueAt_);
    }
    // With cash only, the icon goes to (0, 0) and the number to (17, 1), where the hidden gold
    // price would stand.
    if (!hasGold) {
        // A single price starts the price line.
        f.tokenIcon->move(goldIconAt_);
        f.tokenValue->move(goldValueAt_);
    }
    f.bkgd->show();
    f.result->hide();
    showOnTop();
}

// The question borrows the result panel, so the result text and OK button give way to the two buy
// buttons. Buying the hero is possible only while it is on sale.
void CWWidgetPurchaseDialog::showNotOwnedHeroPrompt()
{
    if (!product_)
        return;
    Form& f = *ui_;
    f.bkgd->hide();
    f.result->hide();
    f.label->hide();
    f.pbOk->hide();
    f.btnBuyHero->show();
    f.btnBuySkin->show();
    f.closeResult->show();
    const HeroProduct* hero = static_cast<SkinProduct*>(product_)->hero();
    f.btnBuyHero->setEnabled(hero && hero->isOnSale());
    f.msgNotOwnHero->show();
    f.result->show();
    showOnTop();
}

// state indexes texts directly, so it must be a PurchaseResultState value. During a purchase both
// OK and the close button are hidden, and the panel offers no way out until the result arrives.
void CWWidgetPurchaseDialog::showResultState(int state)
{
    static const char* const texts[] = {"购买中", "购买失败", "购买成功"};
    Form& f = *ui_;
    f.bkgd->hide();
    f.result->hide();
    f.label->setText(tr(texts[state]));
    f.label->show();
    f.pbOk->setVisible(state != PurchaseInProgress);
    f.closeResult->hide();
    f.btnBuyHero->hide();
    f.btnBuySkin->hide();
    f.msgNotOwnHero->hide();
    f.result->show();
}

void CWWidgetPurchaseDialog::showOnTop()
{
    show();
    raise();
}

// Switching panels first takes the pay buttons off the screen, so the same offer cannot be clicked
// twice. purchasing_ is set before the request, because a result delivered during the call would
// otherwise be dropped by onPurchaseResult.
void CWWidgetPurchaseDialog::buy(int currency)
{
    if (!product_)
        return;
    showResultState(PurchaseInProgress);
    purchasing_ = true;
    // Skins go out under the hero category too; only icons and messagers have their own.
    int category = StoreCategoryHeroes;
    if (product_->productType() == ProductTypeIcon)
        category = StoreCategoryIcons;
    else if (product_->productType() == ProductTypeMessager)
        category = StoreCategoryMessagers;
    StoreDataService::getInstance()->purchase(currency, product_->id().c_str(), category);
}

void CWWidgetPurchaseDialog::clickGoldButton()
{
    buy(PurchaseGold);
}

void CWWidgetPurchaseDialog::clickCashButton()
{
    buy(PurchaseCash);
}

// Accepts one result per buy: purchasing_ is cleared at once, so a repeated report does nothing.
// Any code but -1, zero included, counts as success. The product object itself is marked owned,
// which disables the pay buttons if it is offered again.
void CWWidgetPurchaseDialog::onPurchaseResult(int result)
{
    if (!purchasing_)
        return;
    purchasing_ = false;
    resultCode_ = result;
    if (result == -1) {
        showResultState(PurchaseFailed);
        return;
    }
    showResultState(PurchaseSucceeded);
    if (product_)
        product_->setOwned(true);
    Msg::StoreRequest::NotifyChatServerBoughtAvatar();
}

// The owner is refreshed only if the last result was a success. Clearing owner_ keeps a second
// exit, for example through hidePurchaseDialogSig, from refreshing it again.
void CWWidgetPurchaseDialog::exit()
{
    if (resultCode_ != -1 && owner_)
        owner_->refreshContent();
    owner_ = nullptr;
    hide();
}

// With skin S put aside and its hero H as product_, the first OK makes S the product and clears
// pendingSkin_; the OK after buying S finds nothing pending and closes the dialog. The outcome for
// H is not consulted, so S is offered after a failure too.
void CWWidgetPurchaseDialog::confirm()
{
    if (!pendingSkin_) {
        exit();
        return;
    }
    product_ = pendingSkin_;
    pendingSkin_ = nullptr;
    showSkin(false);
}

// Makes the hero the product, so the ordinary offer and pay path handles it. The skin has to be
// stored before product_ is overwritten, or confirm could not return to it.
void CWWidgetPurchaseDialog::clickBuyHeroBtn()
{
    if (!product_ || product_->productType() != ProductTypeSkin)
        return;
    HeroProduct* hero = static_cast<SkinProduct*>(product_)->hero();
    if (!hero)
        return;
    pendingSkin_ = product_;
    product_ = hero;
    showHero();
}

// Passing false skips the ownership test; with true the same question would come up again.
void CWWidgetPurchaseDialog::clickBuySkinBtn()
{
    showSkin(false);
}

#pragma once
// The one place where the player buys a hero, skin, account icon or messager: an overlay over the
// whole window with the product, its prices and one pay button per currency, then a result panel.
// For a skin of a hero not owned it first offers the hero and then comes back to the skin.
#include <QPointer>
#include <QPoint>
#include <QWidget>

#include <memory>

class CWGeneralButton;
class CWSimpleButton;
class CWWidgetUpdateBase;
class IProduct;
class QLabel;

// The result panel's texts.
enum PurchaseResultState
{
    PurchaseInProgress = 0, // "购买中"
    PurchaseFailed = 1,     // "购买失败"
    PurchaseSucceeded = 2   // "购买成功"
};

// GUI thread.
class CWWidgetPurchaseDialog : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bkgdWgt;
        QWidget* bkgd;
        QWidget* heroCard;
        QWidget* priceContainer;
        QLabel* orLabel;
        QLabel* goldIcon;
        QLabel* goldValue;
        QLabel* tokenIcon;
        QLabel* tokenValue;
        QLabel* heroName;
        QWidget* wGold;
        QLabel* lbGoldIcon;
        QLabel* lbGoldValue;
        QLabel* label_2;
        CWGeneralButton* btGold;
        QWidget* wToken;
        QLabel* lbTokenIcon;
        QLabel* lbTokenValue;
        QLabel* label_3;
        CWGeneralButton* btToken;
        CWSimpleButton* close;
        QWidget* result;
        QLabel* label;
        QLabel* msgNotOwnHero;
        CWSimpleButton* closeResult;
        CWGeneralButton* btnBuyHero;
        CWGeneralButton* btnBuySkin;
        CWGeneralButton* pbOk;
    };

    explicit CWWidgetPurchaseDialog(QWidget* parent = nullptr);
    ~CWWidgetPurchaseDialog() override;

    // Shows the offer of a hero, skin, icon or messager. The owner (null for none) is refreshed
    // when the dialog is left after a success; with checkHeroOwned a skin of a hero not owned
    // first asks about the hero. A null product shows nothing.
    void setProduct(const IProduct* product, CWWidgetUpdateBase* owner, bool checkHeroOwned);
    // The end of the purchase this dialog asked for: -1 failure, anything else success. Results
    // of purchases it did not ask for (other pages buy too) change nothing.
    void onPurchaseResult(int result);

    const IProduct* product() const { return product_; }
    const IProduct* pendingSkin() const { return pendingSkin_; }
    CWWidgetUpdateBase* owner() const;
    int lastResult() const { return resultCode_; }
    bool isPurchasing() const { return purchasing_; }
    const Form& form() const { return *ui_; }

public slots:
    void exit();
    void confirm();
    void clickCashButton();
    void clickGoldButton();
    void clickBuyHeroBtn();
    void clickBuySkinBtn();

private:
    void buildForm();
    void setupButtons();
    void showHero();
    void showSkin(bool checkHeroOwned);
    void showIcon();
    void showMessager();
    // Picture, caption and the price options.
    void showOffer(const QString& caption, const QString& style, const QSize& cardSize);
    bool setupGoldOption();
    bool setupCashOption();
    void showPriceOptions();
    void showNotOwnedHeroPrompt();
    void showResultState(int state);
    void buy(int currency);
    void showOnTop();

    int resultCode_ = -1;
    // Products are built by their lists and are never constant objects; the dialog marks a
    // bought one owned.
    IProduct* product_ = nullptr;
    IProduct* pendingSkin_ = nullptr;
    // A page may die while the dialog is open; a dead owner reads null.
    QPointer<CWWidgetUpdateBase> owner_;
    std::unique_ptr<Form> ui_;
    // Between a pay click and its result.
    bool purchasing_ = false;
    bool positionsKept_ = false;
    QPoint wGoldAt_, goldIconAt_, goldValueAt_, wTokenAt_, tokenIconAt_, tokenValueAt_;
};

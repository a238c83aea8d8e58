#pragma once
// One cell of the hero and skin grids: the card face over an owned-or-price strip, both centred in
// the cell. It remembers where the last left press landed, so the page can tell a request for the
// introduction from a request to buy.
#include <QWidget>

#include <memory>

class CWidgetOwnedOrPrice;
class CWWidgetHeroCardH;
class IProduct;

enum HeroItemClickZone
{
    HeroItemNoPress = 0,
    HeroItemFace = 1,    // introduction
    HeroItemPurchase = 2 // price strip of a product not owned
};

// GUI thread.
class CWWidgetHeroItem : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        CWWidgetHeroCardH* image;
        CWidgetOwnedOrPrice* price;
    };

    explicit CWWidgetHeroItem(QWidget* parent = nullptr);
    ~CWWidgetHeroItem() override;

    // A null product only clears the stored one; the parts keep what they show. Either way the
    // click zone starts afresh.
    void setProduct(IProduct* product, bool showPrice, bool showOwned);
    IProduct* product() const { return product_; }
    int clickZone() const { return clickZone_; }
    const Form& form() const { return *ui_; }

public slots:
    void onCardResized(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int clickZone_ = HeroItemNoPress;
    IProduct* product_ = nullptr;
    std::unique_ptr<Form> ui_;
    bool priceShown_ = false;
};

#pragma once
// For one store product: the owned mark or the product's price, over a dark background.
#include <QWidget>

class CWWidgetPrice;
class IProduct;
class QLabel;

// GUI thread only. Owners call setShowPrice, setShowOwned, then setProduct.
class CWidgetOwnedOrPrice : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetOwnedOrPrice(QWidget* parent = nullptr);
    ~CWidgetOwnedOrPrice() override;

    void setShowOwned(bool show);
    void setShowPrice(bool show);
    // A null product changes nothing.
    void setProduct(const IProduct* product);
    void showOwned();
    void showPrice(int gold, int cash);
    void setPriceType(int type);
    void setPriceAlignment(int alignment);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum : int { ShowPrice = 1 << 0, ShowOwned = 1 << 1 };

    struct Form
    {
        QWidget* background;
        CWWidgetPrice* price;
        QLabel* owned;
    };
    Form ui_;
    int state_ = ShowPrice | ShowOwned;
};

#pragma once
// The card of an account icon or a messager: a picture that enlarges on hover, the owned mark or
// the price below it, and a click signal carrying the product.
#include <QRect>
#include <QWidget>

#include <memory>

class CWidgetOwnedOrPrice;
class IProduct;
class QLabel;
class QPropertyAnimation;

// GUI thread only.
class CWWidgetPortraitCard : public QWidget
{
    Q_OBJECT
public:
    static const QRect SmallPicture; // (8, 17, 95, 95), the design position
    static const QRect LargePicture; // (3, 6, 106, 106)

    explicit CWWidgetPortraitCard(QWidget* parent = nullptr);
    ~CWWidgetPortraitCard() override;

    // A null product is ignored; an icon or a messager shows its picture.
    void setProduct(const IProduct* product, bool showPrice, bool showOwned);
    // A selected card keeps its picture large and ignores hover.
    void setSelected(bool selected);
    void setHighlighted(bool large, bool animated);

    const IProduct* product() const { return product_; }
    QLabel* image() const { return ui_.image; }
    CWidgetOwnedOrPrice* price() const { return ui_.price; }
    QPropertyAnimation* animation() const { return animation_.get(); }

signals:
    void clickedProductSig(const IProduct* product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form
    {
        CWidgetOwnedOrPrice* price;
        QLabel* image;
    };
    const IProduct* product_ = nullptr;
    Form ui_;
    std::unique_ptr<QPropertyAnimation> animation_;
    bool selected_ = false;
};

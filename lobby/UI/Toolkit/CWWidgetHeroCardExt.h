#pragma once
// A hero card with an exchange strip below it: the exchange button, "owned" or "not collected".
#include <QWidget>

class CWWidgetHeroCardH;
class IProduct;
class QLabel;
class QPushButton;

// GUI thread only.
class CWWidgetHeroCardExt : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetHeroCardExt(QWidget* parent = nullptr);
    ~CWWidgetHeroCardExt() override;

    // Binds the hero with the product's key.
    void setProduct(const IProduct* product);
    // 0 not collected, 1 exchangeable, 2 owned; other values change nothing.
    void setButtonState(int state);

    CWWidgetHeroCardH* heroCard() const { return ui_.heroCard; }
    QPushButton* exchangeButton() const { return ui_.btnExchange; }
    QLabel* ownedLabel() const { return ui_.lblOwned; }
    QLabel* unreadyLabel() const { return ui_.lblUnready; }
    QWidget* strip() const { return ui_.bg; }
    const IProduct* product() const { return product_; }

signals:
    void enter();
    void leave();
    void exchange(const IProduct* product);

public slots:
    void onBtnExchange();
    void onCardResized(int width, int height);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form
    {
        QWidget* bg;
        CWWidgetHeroCardH* heroCard;
        QLabel* lblOwned;
        QLabel* lblUnready;
        QPushButton* btnMask;
        QPushButton* btnExchange;
    };
    Form ui_;
    const IProduct* product_ = nullptr;
};

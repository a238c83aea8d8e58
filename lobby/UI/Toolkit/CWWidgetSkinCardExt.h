#pragma once
// A skin card with the exchange button, "owned" or "not collected" below it.
#include <QWidget>

class CWWidgetSkinCardH;
class IProduct;
class QLabel;
class QPushButton;

// GUI thread only.
class CWWidgetSkinCardExt : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetSkinCardExt(QWidget* parent = nullptr);
    ~CWWidgetSkinCardExt() override;

    void setProduct(const IProduct* product);
    // 0 not collected, 1 exchangeable, 2 owned; other values change nothing.
    void setButtonState(int state);

    QPushButton* exchangeButton() const { return ui_.btnExchange; }
    QLabel* ownedLabel() const { return ui_.lblOwned; }
    QLabel* unreadyLabel() const { return ui_.lblUnready; }

signals:
    void enter();
    void leave();
    void exchange(const IProduct* product);

public slots:
    void onBtnExchange();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Form
    {
        CWWidgetSkinCardH* widget;
        QLabel* lblOwned;
        QLabel* lblUnready;
        QPushButton* btnMask;
        QPushButton* btnExchange;
    };
    Form ui_;
    const IProduct* product_ = nullptr;
};

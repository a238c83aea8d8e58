#pragma once
// A price: the gold and the token amount side by side, each shown only when wanted.
#include <QWidget>

class CWidgetMoney;

// GUI thread only.
class CWWidgetPrice : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetPrice(QWidget* parent = nullptr);
    ~CWWidgetPrice() override;

    // The money widgets' size type: 0 small, 1 large; other values change nothing.
    void setPriceType(int type);
    // Shows both amounts; nothing is moved.
    void setPrices(int gold, int cash);
    // Shows each amount that is at least 1.
    void setPricesAuto(int gold, int cash);
    // A single shown amount is placed by the alignment.
    void showPrices(int gold, int cash, bool showGold, bool showCash);

    CWidgetMoney* golds() const { return ui_.golds; }
    CWidgetMoney* token() const { return ui_.token; }

    // Where a single shown amount goes: 0 centred, 1 left, 2 right. The owner writes it.
    int alignment = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form
    {
        QWidget* price;
        CWidgetMoney* token;
        CWidgetMoney* golds;
    };
    Form ui_;
};

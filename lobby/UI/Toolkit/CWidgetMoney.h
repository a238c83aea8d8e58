#pragma once
// One amount of one currency: a small currency icon followed by the number.
#include <QWidget>

class QLabel;

// GUI thread only.
class CWidgetMoney : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetMoney(QWidget* parent = nullptr);
    ~CWidgetMoney() override;

    void setGold();
    void setToken();
    // 0 small, 1 large; any other value, or the current one, changes nothing.
    void setSizeType(int sizeType);
    void setValue(int value);
    // What the shown number needs: the number's x, its indent and its text's width.
    int contentWidth() const;

    int moneyType() const { return moneyType_; }
    int sizeType() const { return sizeType_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    struct Form
    {
        QLabel* txt;
        QWidget* ico;
    };
    Form ui_;
    int moneyType_ = 0; // 0 gold, 1 token
    int sizeType_ = 0;
};

#pragma once
// A label that counts from one integer to another.
#include <QWidget>

#include <memory>

class QLabel;
class QPropertyAnimation;

// GUI thread only.
class CWNumberTick : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int m_number READ getNumber WRITE setNumber)
public:
    explicit CWNumberTick(QWidget* parent = nullptr);
    ~CWNumberTick() override;

    void setStartNumber(int number);
    void setEndNumber(int number);
    // The count's duration in ms (250 until set).
    void setDuration(int ms);
    void start();

    void setNumber(int number);
    int getNumber() const { return number_; }
    void setLabelStyleSheet(const QString& sheet);

    QLabel* label() const { return label_; }
    QPropertyAnimation* animation() const { return animation_.get(); }

private:
    QLabel* label_;
    std::unique_ptr<QPropertyAnimation> animation_;
    int number_ = 0;
};

#pragma once
// One gift of a reward or membership offer: a hero or skin from the store, or an amount of gold,
// as an animated card with a caption strip and, for store products, a button that opens the
// product's introduction.
#include <QWidget>

#include <cstdint>
#include <memory>

class IProduct;
class QLabel;
class QPushButtonWithSound;

// kind: 0 a store product, 1 gold, other values a card without a face. style: 1, 2 or 3.
// count: the gold amount for gold, else the number of cards the gift page makes of it.
struct GiftRecord
{
    int32_t kind = -1;
    int32_t style = 1;
    int32_t id = -1;
    int32_t count = 0;
};

// GUI thread only.
class CWWidgetPresentCard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QLabel* label = nullptr;
        QPushButtonWithSound* btnIntro = nullptr;
    };

    explicit CWWidgetPresentCard(QWidget* parent = nullptr);
    ~CWWidgetPresentCard() override;

    void setPresent(const GiftRecord& record);
    // The face's resting scale; lays the card out again at its current size.
    void setScale(float scale);

    const GiftRecord& record() const { return record_; }
    // Null for gold, for a faceless card and for an id the store does not know.
    const IProduct* product() const { return product_; }
    QWidget* face() const { return face_; }
    float scale() const { return scale_; }
    const Form& form() const { return *ui_; }

signals:
    void btnIntroClicked();
    void mouseClick();
    void clicked();
    void mouseEntered();
    void mouseLeft();

public slots:
    void onBtnIntroClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeProductFace();
    void makeGoldFace();
    void layOut(const QSize& size);

    GiftRecord record_;
    const IProduct* product_ = nullptr;
    QWidget* face_ = nullptr;
    float scale_ = 0.86f;
    float faceRatio_ = 0.833f;
    float captionRatio_ = 0.162f;
    std::unique_ptr<Form> ui_;
};

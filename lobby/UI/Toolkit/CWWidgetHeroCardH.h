#pragma once
// The card of one hero or skin: its preview on the face, a name strip at the face's bottom and
// a trial badge in its corner. The face grows to the whole card while the pointer is on it; the
// strip and the badge scale with it.
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class CWExperienceLabel;
class IProduct;
class QLabel;
class QPropertyAnimation;

// GUI thread only.
class CWWidgetHeroCardH : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetHeroCardH(QWidget* parent = nullptr);
    ~CWWidgetHeroCardH() override;

    // Sizes the card, rests the face on its bottom edge, centred, and takes the new sizes as the
    // ones the badge and the strip scale against.
    void setSizes(const QSize& faceSize, const QSize& cardSize);
    // A hero or a skin shows its preview and name; other products are only stored.
    void setProduct(const IProduct* product);
    // The hero with that key, or nothing.
    void setHeroByKey(const std::string& key);
    // Badge in use: shown or hidden at once.
    void setFlag0(bool on);
    // Name strip hidden.
    void setFlag1(bool on);
    void setExpanded(bool expanded);

    const IProduct* product() const { return product_; }
    QWidget* face() const { return ui_.card; }
    QLabel* nameStrip() const { return ui_.label; }
    CWExperienceLabel* badge() const { return ui_.marks; }
    QPropertyAnimation* animation() const { return animation_.get(); }
    QRect expandedRect() const { return expanded_; }
    QRect restRect() const { return rest_; }

signals:
    void resized(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum : uint32_t { BadgeInUse = 1u << 0, StripHidden = 1u << 1, ExpandRequested = 1u << 2 };

    // 0 expanded, 1 at rest.
    void moveFace(int shrunk);

    struct Form
    {
        QWidget* card;
        QLabel* label;
        CWExperienceLabel* marks;
    };

    QRect expanded_{0, 0, 130, 186};
    QRect rest_{6, 16, 118, 170};
    int shrunk_ = 1;
    const IProduct* product_ = nullptr;
    std::unique_ptr<QPropertyAnimation> animation_;
    Form ui_;
    uint32_t flags_ = 0;
    double referenceWidth_ = 118;
    QSize referenceBadge_{31, 31};
    QSize referenceStrip_{118, 30};
};

#pragma once
// The daily gifts of one membership (VIP or blue): a tile per level with the player's own
// enlarged, the yearly members' tile, today's and the yearly claim buttons, and a tip per tile.
#include <QRect>
#include <QWidget>

#include <map>
#include <memory>

class CWDialogZuPrivilegeVipGiftTips;
class CWGeneralButton;
class CWSimpleButton;
class QClickableLabel;
class QHBoxLayout;
class QLabel;

// GUI thread.
class CWWidgetZuDailyPage : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* hintDaily = nullptr;
        QWidget* tiles[8] = {};
        QClickableLabel* pictures[8] = {};
        QLabel* captions[8] = {};
        QWidget* vipYearwgt = nullptr;
        QClickableLabel* lblVipYear = nullptr;
        CWSimpleButton* btnGetYear = nullptr;
        QWidget* btnGetYearMask = nullptr;
        QWidget* highlightWgt = nullptr;
        CWGeneralButton* btnGetVip = nullptr;
        QWidget* btnGetVipMask = nullptr;
        QWidget* horizontalLayoutWidget = nullptr;
        QHBoxLayout* enlarger = nullptr;
        QWidget* horizontalLayoutWidget_2 = nullptr;
        QHBoxLayout* enlargerIcon = nullptr;
    };

    explicit CWWidgetZuDailyPage(QWidget* parent = nullptr);
    ~CWWidgetZuDailyPage() override;

    // The player's vipLevel (1..8, 9..16 yearly) or blueLevel (1..9, 10..18 yearly).
    void setVipLevel(int value);
    void setBlueLevel(int value);
    void setGiftStates(bool dailyAvailable, bool yearAvailable);

    int mode() const { return mode_; }
    int yearFlag() const { return yearFlag_; }
    int level() const { return level_; }
    // The tile shown enlarged, or null.
    QWidget* enlargedTile() const { return enlarged_.tile; }
    const Form& form() const { return *ui_; }
    CWDialogZuPrivilegeVipGiftTips* tips() const { return tips_.get(); }

public slots:
    void onBtnGetVipGift();
    void onBtnGetYearGift();
    void showVipTips();
    void hideVipTips();

private:
    void setLevel(int mode, int level, int yearFlag, const char* hint);
    void highlightCurrentLevel();
    void restoreEnlarged();
    void refreshTiles();
    void setTile(int key, int vipType, const QString& style, const QSize& size);
    void claim(const char* gift, QWidget* button, QWidget* mask);

    // Where the enlarged tile and its picture came from, to put them back on a level change.
    struct Enlarged
    {
        QWidget* tile = nullptr;
        QRect tileGeometry;
        QLabel* caption = nullptr;
        QPoint captionPos;
        QClickableLabel* picture = nullptr;
        QRect pictureGeometry;
    };

    std::unique_ptr<Form> ui_;
    std::unique_ptr<CWDialogZuPrivilegeVipGiftTips> tips_;
    int mode_ = -1;
    int yearFlag_ = -1;
    int level_ = -1;
    std::map<int, QClickableLabel*> tileMap_;
    Enlarged enlarged_;
};

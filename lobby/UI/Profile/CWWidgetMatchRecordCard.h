#pragma once
// One match of the match-record page: hero, level, kills/deaths/assists, mode, date and the
// result; a click on the card opens the match's statistics. Hovered (and not selected) it grows
// by four pixels above and below.
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <string>

class CWDialogProficiencyTips;
class CWFlickeringBackground;
class QClickableLabel;
class QClickableLabel2;
class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace Data {
struct MatchPlayerStat;
}

// GUI thread.
class CWWidgetMatchRecordCard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container;
        QWidget* hero;
        QLabel* heroName;
        QLabel* labelLevel;
        QWidget* winLose;
        QWidget* prop;
        QLabel* labelProp;
        QLabel* labelGameType;
        QLabel* labelDate;
        QClickableLabel2* labelDetail;
        QClickableLabel2* labelDownload;
        QLabel* labelBar;
        CWFlickeringBackground* wgtBg;
        QLabel* lblMask;
        QClickableLabel* labelHero;
        QPushButton* btnDetail;
    };

    explicit CWWidgetMatchRecordCard(QWidget* parent = nullptr);
    ~CWWidgetMatchRecordCard() override;

    // record: the whole Data::MatchStatStructure the entry belongs to; kept as long as the card.
    void setMatchData(boost::shared_ptr<void> record);
    // Fills the card from the player's entry (copied; the pointer is not kept).
    void setData(const Data::MatchPlayerStat* entry);
    void setSelected(bool selected);

    bool selected() const { return selected_; }
    const std::string& matchId() const { return matchId_; }
    const Form& form() const { return *ui_; }
    CWDialogProficiencyTips* proficiencyTip() const { return tip_; }

signals:
    void showMatchStatistics(void* record);

public slots:
    void onLabelDetailClick();
    void createLargeAvatarTips();
    void moveLargeAvatarTips();
    void deleteLargeAvatarTips();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupForm();
    void animateHover(bool enter);

    Form* ui_ = nullptr;
    CWDialogProficiencyTips* tip_ = nullptr;
    std::string matchId_;
    boost::shared_ptr<void> matchData_;
    QPropertyAnimation* maskAnimation_ = nullptr;
    QPropertyAnimation* pictureAnimation_ = nullptr;
    QPropertyAnimation* resultAnimation_ = nullptr;
    bool selected_ = false;
};

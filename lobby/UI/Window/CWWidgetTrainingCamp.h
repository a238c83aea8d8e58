#pragma once
// The training camp page: the tutorial levels with their unlock state, description, reward and
// difficulty, and the start button. The level status list is the training-camp service's; the
// page reads it on every use and only within the list.
#include <QList>
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <memory>

class QGroupBox;
class QLabel;
class QRadioButton;
class QEnhancedRadioButton;
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetExtension;

// The page fetches the training-camp service with getUISvcTCampProgress(9) (Services/UISvcAccess.h).

// GUI thread.
class CWWidgetTrainingCamp : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QLabel* backgroundLabel = nullptr;
        QWidget* popWidget = nullptr;
        QLabel* lblTitle = nullptr;
        QLabel* lblContent = nullptr;
        CWGeneralButton* btnStart = nullptr;
        QLabel* lblRewardDesc = nullptr;
        QWidget* optionWgt = nullptr;
        QRadioButton* btnSimple = nullptr;
        QRadioButton* btnMedium = nullptr;
        QRadioButton* btnCrazy = nullptr;
        QLabel* lblOptionTitle = nullptr;
        QLabel* lblRewardTitle = nullptr;
        QLabel* lblRewardStatus = nullptr;
        QLabel* lblTutTitle = nullptr;
        QLabel* divideLine = nullptr;
        QLabel* divideLine_2 = nullptr;
        CWWidgetExtension* title = nullptr;
        QLabel* title_background = nullptr;
        CWSimpleButton* btnClose = nullptr;
        QGroupBox* groupBox = nullptr;
        QEnhancedRadioButton* btnTut1 = nullptr;
        QEnhancedRadioButton* btnTutDummyAI = nullptr;
        QEnhancedRadioButton* btnTut2 = nullptr;
        QEnhancedRadioButton* btnTut3 = nullptr;
        QEnhancedRadioButton* btnTutGameRoom = nullptr;
        QWidget* popWidgetTips = nullptr;
        QLabel* lblTitleTips = nullptr;
        QLabel* lblContentTips = nullptr;
        QLabel* lblRewardDescTips = nullptr;
        QLabel* lblRewardTitleTips = nullptr;
        QLabel* divideLine_3 = nullptr;
        QLabel* lblTutTitleTips = nullptr;
        QLabel* divideLine_4 = nullptr;
    };

    explicit CWWidgetTrainingCamp(QWidget* parent = nullptr);
    ~CWWidgetTrainingCamp() override;

    void refreshAndShow();
    void refreshLevels();
    int selectedLevel() const { return mSelectedLevel; }
    const Form& form() const { return *ui_; }

public slots:
    void onBtnTut1click();
    void onBtnTut2click();
    void onBtnTut3click();
    void onBtnTutDummyAIclick();
    void onBtnSimpleToggled(bool checked);
    void onBtnMedToggled(bool checked);
    void onBtnCrazyToggled(bool checked);
    void onBtnStart();
    void onClosed();
    void onBtnEnter();
    void onBtnLeave();
    void onTeamHintClosed(int srcStatus);
    void onFinishCampLevelReturn(boost::shared_ptr<void> reward);

private:
    void updateRewardInfo();
    void showDifficultyOptions();
    void selectLevel(int base, int level, const char* title, const char* description);
    // The images a locked level button swaps under the pointer; false for another sender.
    bool disabledImages(QObject* sender, QString& disabled, QString& disabledHover) const;

    std::unique_ptr<Form> ui_;
    int mSelectedLevel = 0;
    int mDifficultyBase = 0;
    QList<QEnhancedRadioButton*> mTutButtons;
    QList<QRadioButton*> mDifficultyButtons;
    boost::signals2::scoped_connection rewardConnection_;
};

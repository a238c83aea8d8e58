#pragma once
// The first-login tutorial as layer 12 of the lobby: nickname registration, the self-assessment
// that sets the initial rating, the two tutorial games and the pages around them. Every page entered
// is written to the progress file and reported as a first-login statistics record.
#include <string>

#include "UI/Tut/TutForms.h"
#include "UI/Tut/TutorialProgress.h"
#include "Controllers/ViewLayer.h"

class CWButtonExtension;

// GUI thread.
class CWWidgetTutPages : public ViewLayer
{
    Q_OBJECT
public:
    // Stack indexes; also the page numbers kept in the progress file.
    enum Page
    {
        PageNickname = 0,
        PageSelfAssessment = 1,
        PageTransition = 2,
        PageFirstGame = 3,
        PageSecondGame = 4,
        PageGameFinished = 5,
        PageEnd = 6,
        PageInGame = 7
    };

    // The progress file is AppDirectory() + "tutprogress.cfg" unless another is given.
    explicit CWWidgetTutPages(QWidget* parent = nullptr, const std::wstring& progressFile = std::wstring());
    ~CWWidgetTutPages() override;

    void setConfirmEnabled(bool enabled);
    void onTutorialGameQuit();
    bool hasProgress();
    // The current account's record, created as page 1 and choice 0 when missing.
    UserProgresses& getCurrentProgress();
    // The page the stack shows.
    int page() const;

    const std::wstring& progressFilePath() const { return progressFile_; }

signals:
    void finish();
    void showLobbyForTutorial();

public slots:
    void showPage(int index);
    void onUsernameEditTextChanged(const QString& text);
    void onSABtnClicked(CWButtonExtension* b_);
    void startGame();
    void startSecondGame();
    void accept();
    void showRegisterPage();
    void showSAPage();
    void showNextPageFromSAPage();
    void showTransitionPage();
    void showTransitionPage1();
    void showFinishPage();
    void showSecondTrainingPage();
    void showEndPage();
    void onBtnNextFromFinishPage();
    void loadProgress();
    void saveProgress();
    void loadProgressToUI();
    void saveUserStats();
    void onRegisterUserName();

private slots:
    void hideSelf();

private:
    void initPages();
    void enterPage(int index);
    void selectChoice(CWButtonExtension* choice);
    void startTutGame(int game);
    static std::string currentKey();

    const std::wstring progressFile_;
    TutForms::WidgetTutPages ui_;
    TutForms::WidgetTutRegister registerUi_;
    TutForms::WidgetTutSelfAssessment assessmentUi_;
    TutForms::WidgetTutStory finishUi_;
    bool finished_ = false;
    bool tutorialGameRunning_ = false;
    int secondGame_ = 0;
};

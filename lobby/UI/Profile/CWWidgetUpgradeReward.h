#pragma once
// The level-up reward window: a page of gift cards to pick one reward from (a hero or skin, or
// gold instead), or a closed mystery box to open and then the artifact that came out of it. The
// choice goes to the server; the owner deletes the window after confirmed(), never the window
// itself.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/trackable.hpp>
#include <cstdint>
#include <memory>

class QLabel;
class QTimer;
class CWGeneralButton;
class CWWidgetPresentCard;
class CWWidgetPresentPage;
class CWWidgetArtifactRwdCard;

namespace Data {
struct LevelRewards;
}

enum RewardViewMode
{
    MysteryBox = 0,
    ArtifactOpened = 1,
    Choices = 2
};

// GUI thread; the select-reward answer arrives on the HTTP thread and hops here.
class CWWidgetUpgradeReward : public QWidget, public boost::signals2::trackable
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* back = nullptr;
        CWWidgetPresentPage* pageRewards = nullptr;
        QWidget* glow = nullptr;
        QWidget* placeHolder = nullptr;
        QWidget* headline = nullptr;
        QLabel* level = nullptr;
        QLabel* note = nullptr;
        CWGeneralButton* btnTakeArtifact = nullptr;
        CWGeneralButton* yes = nullptr;
        QLabel* artifactName = nullptr;
    };

    explicit CWWidgetUpgradeReward(QWidget* parent = nullptr);
    ~CWWidgetUpgradeReward() override;

    // Starts the choice afresh with the record; a null record changes nothing further.
    void setRewards(boost::shared_ptr<Data::LevelRewards> rewards);

    // Bus handlers (tracked by this window). The answer may come on any thread.
    void onRespondSelectReward(boost::shared_ptr<void> answer);
    void onPurchaseFinished(int result);

    int32_t selectedId() const { return selectedId_; }
    int mode() const { return mode_; }
    bool isRequestPending() const { return pending_; }
    const boost::shared_ptr<Data::LevelRewards>& rewards() const { return rewards_; }
    CWWidgetPresentCard* selectedCard() const { return selectedCard_; }
    // Null until a box view first needs it.
    CWWidgetArtifactRwdCard* artifactCard() const { return artifactCard_; }
    const Form& form() const { return *ui_; }

    // How long a claim waits for its answer before the player may claim again (milliseconds);
    // 0 or less (the default): twice the master server's request timeout and a little more.
    void setClaimWaitMs(int ms) { claimWaitMs_ = ms; }

signals:
    void confirmed();

public slots:
    void onConfirm();
    void onTakeArtifact();
    void onPresentCardClicked(CWWidgetPresentCard* card);
    void onPresentCardIntroClicked(CWWidgetPresentCard* card);

private:
    void setupForm();
    void updateRewardView();
    void showRewardChoices();
    void showArtifactReward();
    CWWidgetArtifactRwdCard* fetchArtifactCard();
    void dropHighlight();
    void setPending(bool pending);
    // Mouse over the place holder that hits none of its visible children reaches the cards.
    void updatePassThrough();

    int32_t selectedId_ = -1;
    int mode_ = Choices;
    boost::shared_ptr<Data::LevelRewards> rewards_;
    CWWidgetArtifactRwdCard* artifactCard_ = nullptr;
    CWWidgetPresentCard* selectedCard_ = nullptr;
    std::unique_ptr<Form> ui_;
    // A choice is on its way to the server: OK and the take button wait for its answer, at most
    // for the claim wait: a lost answer must not hold the full-window overlay for ever.
    bool pending_ = false;
    int claimWaitMs_ = 0;
    QTimer* claimWait_ = nullptr;
    // Posted answers run only while the window lives.
    boost::shared_ptr<char> alive_;
};

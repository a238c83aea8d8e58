#pragma once
// The hero-pick page: the player picks a hero and then a skin before a match. It composes the
// hero strip, the hero list that slides in from the right, the side's team panel, the settings
// bar, the skill strip, the buy-skin box and the background of the shown hero or skin, keeps the
// local player's pick (hero, skin, stage) and reports the choices as signals.
#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"

#include <QString>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

class CWGeneralButton;
class CWWidgetExtension;
class CWWidgetHeroHScroll;
class CWWidgetHeroListPanel;
class CWWidgetHeroSettings;
class CWWidgetHeroTeamPannel;
class CWWidgetPrice;
class CWidgetSkillPresentation;
class IProduct;
class QLabel;
class QListWidget;
class QPropertyAnimation;
class SkinProduct;
struct UserIdentifierInfo;

// GUI thread.
class CWWidgetHeroPresentation : public CWWidgetUpdateBase
{
    Q_OBJECT
public:
    enum PickStage
    {
        HeroChoice = 0,
        HeroConfirmed = 1,
        SkinChoice = 2,
        Finished = 3
    };

    struct Form
    {
        CWWidgetHeroSettings* cwHeroSetting = nullptr;
        CWWidgetHeroListPanel* cwHeroList = nullptr;
        CWWidgetHeroHScroll* cWWidgetHeroHScroll = nullptr;
        QListWidget* skins = nullptr;
        QWidget* wgtBuySkin = nullptr;
        CWGeneralButton* buySkin = nullptr;
        CWWidgetPrice* price = nullptr;
        QLabel* skinSign = nullptr;
        CWWidgetExtension* backgroundPanel = nullptr;
        CWWidgetHeroTeamPannel* cwHeroTeamPanel = nullptr;
        CWidgetSkillPresentation* skills = nullptr;
    };

    // How the voice line's variant is drawn: the number of variants, and a random number.
    struct VoiceDraw
    {
        boost::function<int()> range;
        boost::function<unsigned()> random;
    };
    // The common settings' range and the C library's source unless set otherwise; an empty
    // function sets its default back.
    void setVoiceDraw(const VoiceDraw& draw);

    explicit CWWidgetHeroPresentation(QWidget* parent = nullptr);
    ~CWWidgetHeroPresentation() override;

    void setupForMode();
    void resetPage(int mode, std::wstring stageName);
    void refreshPickState();
    void selectHero(const std::string& oldKey, const std::string& newKey);
    void showSelectedHero();
    void onHeroConfirmed(const std::string& heroKey);
    void lockHeroCard(const std::string& heroKey);
    void unlockHeroCard(const std::string& heroKey);
    void setPlayerIdentity(int index, const UserIdentifierInfo& identity);
    void setPlayerSelected(int index);
    void setPlayerHero(int slot, std::string heroKey);
    void setPlayerProficiency(std::string heroKey, std::string accountId);
    void setTeamProficiency(boost::shared_ptr<void> record);
    void showPlayerMessage(int slot, std::string text);
    CWWidgetHeroSettings* settingsBar() const { return ui_.cwHeroSetting; }
    void refreshContent() override;

    PickStage stage() const { return stage_; }
    int mode() const { return mode_; }
    const std::string& heroKey() const { return heroKey_; }
    const std::string& skinKey() const { return skinKey_; }
    const std::string& lastSelectedHeroKey() const { return lastSelectedHeroKey_; }
    const SkinProduct* currentSkin() const { return currentSkin_; }
    const std::wstring& stageName() const { return stageName_; }
    const QString& backgroundStyle() const { return backgroundStyle_; }
    const Form& form() const { return ui_; }
    QPropertyAnimation* heroListAnimation() const { return heroListAnimation_; }
    QPropertyAnimation* fadeOutAnimation() const { return fadeOut_; }
    QPropertyAnimation* fadeInAnimation() const { return fadeIn_; }

signals:
    void heroLabelSelection(std::string heroKey, std::string skinKey, int confirmed);
    void skinSelectionFinish(std::string heroKey, std::string skinKey);
    void heroRecommand(std::string heroKey);

public slots:
    void on_HeroLabelSelected(std::string heroKey);
    void onHeroLabelDoubleClicked(std::string heroKey);
    void onSkinClicked(std::string heroKey, const SkinProduct* skin);
    void onConfirmBtnClicked();

private slots:
    void moveHeroList();
    void changeNavArrow();
    void onHeroRecommend(std::string heroKey);
    void clickBuy();
    void fadeInHeroBackground();

private:
    void buildForm();
    void setBackgroundImage(const QString& style);
    QString skinBackground(const SkinProduct* skin) const;
    // The background sheet of a picture key of the game-data folder.
    QString backgroundOf(const std::string& key) const;
    void enterSkinStage();
    void requestSkinPrices();
    void updateBuySkin();
    void onPricesUpdated();
    void showHeroWithDefaultSkin();
    void finishSkinSelection();
    void playHeroVoice(const std::string& heroKey, bool select);
    std::vector<std::string> collectSelectableHeroes(const std::vector<IProduct*>& heroes) const;
    bool listIsRight() const;

    Form ui_;
    VoiceDraw voiceDraw_;
    PickStage stage_ = HeroChoice;
    int mode_ = 0;
    std::string skinKey_;
    std::string heroKey_;
    std::string lastSelectedHeroKey_;
    QString backgroundTemplate_;
    QPropertyAnimation* heroListAnimation_ = nullptr;
    const SkinProduct* currentSkin_ = nullptr;
    std::wstring stageName_;
    QString backgroundStyle_;
    QPropertyAnimation* fadeOut_ = nullptr;
    QPropertyAnimation* fadeIn_ = nullptr;
    boost::signals2::scoped_connection prices_;
};

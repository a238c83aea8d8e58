/*
 * Relays calls as Qt signals inside the caller's own stack frame: with direct connections the
 * receivers have finished when the relay method returns. This is why raw pointers and references
 * can be passed through; they are borrowed for the length of the call, and the hub neither stores
 * nor frees them. Plain methods, slots and signals form pairs, a method or slot named for the
 * request and a signal that mostly carries the same name with Sig or sg added.
 */
#pragma once
// The hub through which widgets of different screens ask each other for pages, pop-ups and tips
// without knowing each other: a widget calls a method or slot here, the hub emits the signal, and
// the widget that owns the page is connected to it. A plain relay: no state, no thread hop.
#include <QObject>
#include <QString>
#include <QUrl>

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

// Forward declarations are enough, since the hub only passes pointers and references on and never
// looks inside these types.
class HeroProduct;
class SkinProduct;
class Artifact;
class IProduct;
struct HeroProfStructure;

// GUI thread only: callers, emissions and receivers (direct connections).
class UISignals : public QObject
{
    Q_OBJECT
public:
    // The one hub, made on the first call (on the GUI thread).
    static UISignals* instance();

    void notifyLevelChanged() { emit levelChanged(); }
    void showPrivilegePage(int page) { emit showPrivilegePageSig(page); }
    // showHeroIntroPageSig has three overloads, for a hero, a skin and a name; the argument type
    // selects one here. A connection by member pointer has to name the overload it wants.
    void showHeroIntroPage(const HeroProduct* hero) { emit showHeroIntroPageSig(hero); }
    // Uses the skin overload of the hero signal, so a receiver of skins connects to
    // showHeroIntroPageSig(const SkinProduct*), while skins asked for by name come through
    // showSkinIntroPageSig.
    void showSkinIntroPage(const SkinProduct* skin) { emit showHeroIntroPageSig(skin); }
    void showHeroIntroPageByName(std::string name) { emit showHeroIntroPageSig(name); }
    void showSkinIntroPageByName(std::string name) { emit showSkinIntroPageSig(name); }
    void showNetBarInfoPage(int netbar_id, std::string user_id) { emit showNetBarInfoPageSig(netbar_id, user_id); }
    void clickWebLink(QUrl url) { emit clickWebLinkSig(url); }
    // The signal takes its arguments by reference, here to this method's own parameters, which
    // live until the emission is over.
    void showGeneralPopup(int type, QString text) { emit showGeneralPopupSig(type, text); }
    void showClickedHeroByName(std::string name) { emit showClickedHero(name); }
    void showArtifactIntro(const Artifact* artifact) { emit showArtifactIntroSig(artifact); }
    void showArtifactDonate(const Artifact* artifact) { emit showArtifactDonateSig(artifact); }
    void showArtifactTip(const QWidget* widget, const IProduct* pProduct) { emit showArtifactTipSig(widget, pProduct); }
    void hideArtifactTip() { emit hideArtifactTipSig(); }
    // The type is erased: sender and receiver must agree on what the pointer really holds, because
    // a static cast back to a wrong type goes unnoticed.
    void updateArtifactPages(boost::shared_ptr<void> pWhat) { emit updateAtrfactPagesSig(pWhat); }
    void notifyGameModeUpdated() { emit gameModeUpdated(); }
    void showSelfData() { emit showSelfDataSig(); }
    void showSetting(bool show) { emit showSettingSig(show); }
    void showMinimized(bool minimized) { emit showMinimizedSig(minimized); }
    void showUserInfo(std::string nickName) { emit showUserInfoSig(nickName); }
    void showHeroSkillTip(QString title, QString contents) { emit showHeroSkillTipSig(title, contents); }
    void hideHeroSkillTip() { emit hideHeroSkillTipSig(); }
    void quitTeamMake(int srcStatus) { emit quitTeamMakeSig(srcStatus); }
    void closeTeamHint() { emit closeTeamHintSig(); }
    void backToTeamMake() { emit backToTeamMakeSig(); }
    // The list is passed by non-const reference all the way, so a receiver can change the caller's
    // vector, and receivers called later see that change.
    void showHeroStore(std::vector<std::string>& names) { emit showHeroStoreSig(names); }
    void showSkinStore(std::vector<std::string>& names) { emit showSkinStoreSig(names); }
    void showPurchase(const IProduct* product) { emit showPurchaseSig(product); }
    void showCreateRoom() { emit showCreateRoomSig(); }
    void showHeroPickReadyTimer() { emit showHeroPickReadyTimerSig(); }
    void hideHeroPickReadyTimer() { emit hideHeroPickReadyTimerSig(); }
    void hideSpectatorWaitingPrompt() { emit hideSpectatorWaitingPromptSig(); }
    void hidePurchaseDialog() { emit hidePurchaseDialogSig(); }

signals:
    void levelChanged();
    void showPrivilegePageSig(int);
    void showHeroIntroPageSig(const HeroProduct*);
    void showHeroIntroPageSig(const SkinProduct*);
    void showHeroIntroPageSig(std::string);
    void showSkinIntroPageSig(std::string);
    void showNetBarInfoPageSig(int netbar_id, std::string user_id);
    void clickWebLinkSig(QUrl);
    // Reference parameters are valid during the emission; a receiver that needs the text later
    // takes a copy.
    void showGeneralPopupSig(const int&, const QString&);
    void showClickedHero(std::string);
    void showArtifactIntroSig(const Artifact*);
    void showArtifactDonateSig(const Artifact*);
    void showArtifactTipSig(const QWidget* widget, const IProduct* pProduct);
    void hideArtifactTipSig();
    // The spelling is part of the interface: string-based connections name the signal as text, and
    // after a rename they would fail at run time instead of at compile time.
    void updateAtrfactPagesSig(boost::shared_ptr<void> pWhat);
    void gameModeUpdated();
    void showSelfDataSig();
    void showSettingSig(bool);
    void showMinimizedSig(bool);
    void showUserInfoSig(std::string nickName);
    void showHeroSkillTipSig(const QString& title, const QString& contents);
    void hideHeroSkillTipSig();
    void quitTeamMakeSig(int srcStatus);
    void closeTeamHintSig();
    void backToTeamMakeSig();
    void showLobbyPageSig();
    void showShopPageSig();
    void closeShopPageSig();
    void showRechargePageSig();
    void closeRechargePageSig();
    // Needs a direct connection: Qt cannot queue an argument that is a non-const reference.
    void showHeroStoreSig(std::vector<std::string>&);
    void showSkinStoreSig(std::vector<std::string>&);
    void sgCloseCurrentMenuPage();
    void sgShowHeroListPage();
    void sgShowTaskPage();
    void sgShowRankingListPage();
    void sgShowPasswordDlg();
    void sgPasswordEntered(std::string);
    // Carries an erased type like updateAtrfactPagesSig; the shared pointer keeps the object alive
    // for as long as a receiver holds a copy.
    void sgReceiveTasks(boost::shared_ptr<void>);
    void showPurchaseSig(const IProduct* product);
    void showCreateRoomSig();
    void showHeroPickReadyTimerSig();
    void hideHeroPickReadyTimerSig();
    void hideSpectatorWaitingPromptSig();
    void hidePurchaseDialogSig();
    void showMatchStatisticsSig(boost::shared_ptr<void>);
    // The structure belongs to the sender and is only lent for the emission.
    void showHeroProficiencyTipSig(const HeroProfStructure&);
    void hideHeroProficiencyTipSig();
    void selectRecommandHeroSig(QString);
    void showStategyChatHistorySig(bool);
    void sgShowDuskhollowBanBoard();
    void duskhollowAnimationFinished();

public slots:
    // Being slots, these can also be the target of a string-based connect, so a button can be
    // wired to the hub without a handler in between.
    void showLobbyPage() { emit showLobbyPageSig(); }
    void showShopPage() { emit showShopPageSig(); }
    void closeShopPage() { emit closeShopPageSig(); }
    void closeRechargePage() { emit closeRechargePageSig(); }
    void slCloseCurrentMenuPage() { emit sgCloseCurrentMenuPage(); }
    void slShowHeroListPage() { emit sgShowHeroListPage(); }
    void slShowRankingListPage() { emit sgShowRankingListPage(); }
    void slShowPasswordDlg() { emit sgShowPasswordDlg(); }
    void slPasswordEntered(std::string password) { emit sgPasswordEntered(password); }
    // The record travels as an untyped shared pointer, so the receiver has to cast it back to the
    // type the sender put in.
    void slShowMatchStatistics(boost::shared_ptr<void> record) { emit showMatchStatisticsSig(record); }
    void slShowTaskPage() { emit sgShowTaskPage(); }
    void slReceiveTasks(boost::shared_ptr<void> tasks) { emit sgReceiveTasks(tasks); }
    void slShowHeroProficiencyTip(const HeroProfStructure& tip) { emit showHeroProficiencyTipSig(tip); }
    void slHideHeroProficiencyTip() { emit hideHeroProficiencyTipSig(); }
    void slSelectRecommandHero(QString hero) { emit selectRecommandHeroSig(hero); }
    void slShowStategyChatHistory(bool show) { emit showStategyChatHistorySig(show); }
    void slShowDuskhollowBanBoard() { emit sgShowDuskhollowBanBoard(); }
    void onDuskhollowAnimationFinish() { emit duskhollowAnimationFinished(); }

private:
    // Private, so that instance() is the one way to get a hub; a second one would have none of the
    // connections.
    UISignals() = default;
};

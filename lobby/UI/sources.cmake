set(SOURCES FrmLobbyMain.cpp)
# Text tables, common functions and the tool tips.
list(APPEND SOURCES UITranslation.cpp UICommonFun.cpp UICommonFunImage.cpp UICommonFunStore.cpp
  ITooltip.cpp CWBaseTips.cpp CWHeroProficiencyTips.cpp CWHeroSkillTips.cpp CWExperienceTooltip.cpp
  CWWidgetMultipleBuffTooltip.cpp)
# Widget toolkit: extension layer, buttons, sprite sheets and the generic controls.
list(APPEND SOURCES
  WidgetClock.cpp CWWidgetExtension.cpp ButtonExtensionStyle.cpp CWButtonExtension.cpp CWGeneralButton.cpp
  CWSimpleButton.cpp CWSpriteSheet.cpp CWAnimatedSpriteSheet.cpp
  CListWidgetWithPlaceHolder.cpp CPushButton.cpp CustomizedLabel.cpp CustomizedScrollBar.cpp
  CustomizedTableWidget.cpp QClickableLabel.cpp QClickableLabel2.cpp QEnhancedRadioButton.cpp
  QImageTabBar.cpp QImageTabWidget.cpp QPushButtonWithEvent.cpp QPushButtonWithSound.cpp)
# Widget toolkit: animated list.
list(APPEND SOURCES CWAnimatedListItem.cpp CWAnimatedList.cpp)
# Web and Flash views, animated product reward.
list(APPEND SOURCES QLobbyWebView.cpp FlashView.cpp CWAnimatedProductReward.cpp)
list(APPEND SOURCES CWWidgetUserData.cpp)
# Widget toolkit: prices and ownership, image and layout widgets.
list(APPEND SOURCES
  CWidgetMoney.cpp CWWidgetPrice.cpp CWidgetOwnedOrPrice.cpp
  CWidgetInternalImage.cpp CWidgetRewardImage.cpp CWNineGridsBackGround.cpp CWidgetAlignCenter.cpp
  CWSimpleProgressBar.cpp)
# ... small animated controls and hero filters.
list(APPEND SOURCES
  CWNumberTick.cpp CWOnOffButton.cpp CWComplexProgressBar.cpp CWFlickeringBackground.cpp
  CWidgetHeroRoleOption.cpp CWidgetReligionSelector.cpp)
# ... animated cards, hero and skin cards, proficiency widgets.
list(APPEND SOURCES
  CWWidgetAnimatedCard.cpp CWWidgetGoldCard.cpp CWFadeInNOut.cpp CWMoveInNOut.cpp
  CWExperienceLabel.cpp CWWidgetHeroCardH.cpp CWWidgetHeroCardExt.cpp CWWidgetSkinCardH.cpp CWWidgetSkinCardExt.cpp
  CWWidgetPortraitCard.cpp CWWidgetHeroProficiency.cpp CWWidgetProficiency.cpp)
# Window frame: general dialog, bottom bar, quick launch and home page, window buttons, tips.
list(APPEND SOURCES CWDialogGeneral.cpp LobbyBottomMenuBar.cpp CWHomePage.cpp CWWidgetQuickLaunch.cpp
  WebPageUrl.cpp CWDialogRecharge.cpp CWWidgetRankingList.cpp CWidgetHeroList.cpp CWWidgetTeamHint.cpp
  CWWidgetTrainingCamp.cpp CWWidgetUserIdentifier.cpp CWWidgetProfileBar.cpp CWLobbyMenuBar.cpp
  CWWidgetCountdown.cpp CWWidgetCustomGame.cpp CWWidgetRoomList.cpp CWWidgetUpdateBase.cpp CWWidgetCurrentStatus.cpp CWWidgetGameRoom.cpp CWWidgetGameRoomPages.cpp
  CWWidgetRightUpperButtons.cpp CWDialogProficiencyTips.cpp)
# Level-up overlay and cards, the level-up windows, the daily-task reward dialog, the notification
# cards and the badges they show.
list(APPEND SOURCES CWWidgetLevelUp.cpp CWWidgetLevelUpCard.cpp CWWidgetUpgradeNormal.cpp CWWidgetUpgradeReward.cpp
  CWWidgetImplementTaskDlg.cpp CWDialogInviteNotification.cpp CWDialogNotification.cpp CWWidgetZuIdentifier.cpp CWWidgetPraisedIcon.cpp)
# Dialogs of the profile pages that the main window owns.
list(APPEND SOURCES WidgetGameSettings.cpp CWDialogArtifactIntro.cpp CWDialogArtifactDonate.cpp CWWidgetArtifactTip.cpp)

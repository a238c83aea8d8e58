# Text tables, common functions and the tool tips.
set(SOURCES LobbyHost.cpp UITranslation.cpp UICommonFun.cpp UICommonFunImage.cpp UICommonFunStore.cpp StyleSheetUrl.cpp
  ITooltip.cpp CWBaseTips.cpp CWHeroProficiencyTips.cpp CWHeroSkillTips.cpp CWExperienceTooltip.cpp
  CWWidgetMultipleBuffTooltip.cpp)
# Extension layer, buttons, sprite sheets and the generic controls.
list(APPEND SOURCES
  WidgetClock.cpp CWWidgetExtension.cpp ButtonExtensionStyle.cpp CWButtonExtension.cpp CWGeneralButton.cpp
  CWSimpleButton.cpp CWSpriteSheet.cpp CWSpriteSheetRepaint.cpp CWAnimatedSpriteSheet.cpp
  CListWidgetWithPlaceHolder.cpp CPushButton.cpp CustomizedLabel.cpp CustomizedScrollBar.cpp
  CustomizedTableWidget.cpp QClickableLabel.cpp QClickableLabel2.cpp QEnhancedRadioButton.cpp
  QImageTabBar.cpp QImageTabWidget.cpp QPushButtonWithEvent.cpp QPushButtonWithSound.cpp)
# Animated list.
list(APPEND SOURCES CWAnimatedListItem.cpp CWAnimatedList.cpp)
# Web and Flash views, animated product reward.
list(APPEND SOURCES QLobbyWebView.cpp FlashView.cpp FlashScript.cpp CWAnimatedProductReward.cpp)
# Prices and ownership, image and layout widgets.
list(APPEND SOURCES
  CWidgetMoney.cpp CWWidgetPrice.cpp CWidgetOwnedOrPrice.cpp
  CWidgetInternalImage.cpp CWidgetRewardImage.cpp CWNineGridsBackGround.cpp CWidgetAlignCenter.cpp
  CWSimpleProgressBar.cpp ChatViewLines.cpp)
# Small animated controls and hero filters.
list(APPEND SOURCES
  CWNumberTick.cpp CWOnOffButton.cpp CWComplexProgressBar.cpp CWFlickeringBackground.cpp
  CWidgetHeroRoleOption.cpp CWidgetReligionSelector.cpp)
# Animated cards, hero and skin cards, proficiency widgets.
list(APPEND SOURCES
  CWWidgetAnimatedCard.cpp CWWidgetGoldCard.cpp CWFadeInNOut.cpp CWMoveInNOut.cpp
  CWWidgetHeroCardH.cpp CWWidgetHeroCardExt.cpp CWWidgetSkinCardH.cpp CWWidgetSkinCardExt.cpp
  CWWidgetPortraitCard.cpp CWWidgetHeroProficiency.cpp CWWidgetProficiency.cpp)

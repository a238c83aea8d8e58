set(SOURCES
  CWWidgetPurchaseDialog.cpp
  CWWidgetHeroItem.cpp ProductGrid.cpp
  CWWidgetHeroStore.cpp CWWidgetSkinStore.cpp CWWidgetShop.cpp CWWidgetRecommendation.cpp)
# The decoration store with its icon, messager, observer and provokes pages.
list(APPEND SOURCES DecorationGridPage.cpp CWidgetPortraitStore.cpp CWidgetMessagerStore.cpp CWWidgetDecorateStore.cpp)

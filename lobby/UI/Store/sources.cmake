set(SOURCES
  IProduct.cpp ProductCode.cpp HeroProduct.cpp SkinProduct.cpp IconProduct.cpp Artifact.cpp Messager.cpp
  AdditionalCardProduct.cpp ExperienceCardProduct.cpp
  IProducts.cpp ProductLists.cpp ProductCatalog.cpp
  StoreSignals.cpp StoreServiceLinks.cpp StoreDataService.cpp CWWidgetPurchaseDialog.cpp
  CWWidgetSortBar.cpp CWidgetProductListBase.cpp CWWidgetHeroItem.cpp ProductGrid.cpp
  CWWidgetHeroStore.cpp CWWidgetSkinStore.cpp CWWidgetShop.cpp CWWidgetRecommendation.cpp)
# The decoration store with its icon, messager, observer and provokes pages.
list(APPEND SOURCES DecorationGridPage.cpp CWidgetPortraitStore.cpp CWidgetMessagerStore.cpp CWWidgetDecorateStore.cpp)

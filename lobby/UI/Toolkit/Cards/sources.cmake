# The hero-pick card, the gift card and its paged grid.
set(SOURCES CWPickingHeroCardItem.cpp CWWidgetPresentCard.cpp CWWidgetPresentPage.cpp)

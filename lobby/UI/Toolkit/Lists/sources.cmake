# Product list pages: their common base and the sort and filter bar above them.
set(SOURCES CWidgetProductListBase.cpp CWWidgetSortBar.cpp)

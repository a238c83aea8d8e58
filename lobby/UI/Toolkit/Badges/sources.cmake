# Identity and status badges: user and membership identifiers, praise, proficiency stars, status row.
set(SOURCES CWWidgetUserIdentifier.cpp CWWidgetPraisedIcon.cpp CWWidgetZuIdentifier.cpp
  CWWidgetHeroProficiencyStar.cpp CWWidgetCurrentStatus.cpp)

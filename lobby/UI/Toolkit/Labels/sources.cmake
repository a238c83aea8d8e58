# Labels with a tip or a life of their own: bonus cards, experience, the pulsing count-down digit.
set(SOURCES CWWidgetMultipleLabel.cpp CWExperienceLabel.cpp CWWidgetCountdownTimer.cpp)

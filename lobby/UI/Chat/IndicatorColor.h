#pragma once
// The status light of the social panel.
enum IndicatorColor { GREEN = 0, YELLOW = 1, GREY = 2 };

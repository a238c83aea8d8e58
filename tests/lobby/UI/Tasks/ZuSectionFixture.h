#pragma once
// A Zu game-data section for the badge rows of the tests, written into the test program's
// game-data folder before the section is first read: every badge key, one badge with two suffix
// pictures (VY1), one compact variant that exists (V3 -> V3_s) and one that does not (B1 -> B1_s).
#include <string>

#include "lobby/DataResLoader/GameDataTestEnv.h"

namespace zutest {

// Widths by kind, so a test can add them up.
constexpr int kVipWidth = 30;
constexpr int kVipYearWidth = 36;
constexpr int kBlueWidth = 28;
constexpr int kBlueYearWidth = 34;
constexpr int kNetBarWidth = 24;
constexpr int kCompactWidth = 20;
constexpr int kPosfixWidth = 12;

inline std::string zuItem(const std::string& key, const std::string& image, int width, const std::string& simple = "",
                          const std::string& inner = "")
{
    return "  <item key=\"" + key + "\" simple=\"" + simple + "\" image=\"" + image + "\" width=\"" +
           std::to_string(width) + "\" height=\"20\" desc=\"" + key + " 会员\">" + inner + "</item>\n";
}

inline std::string zuSection()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<zu>\n";
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        xml += zuItem("V" + n, "zu/vip" + n + ".png", kVipWidth, i == 3 ? "V3_s" : "");
        // The suffixes are listed out of order: the lowest index is the one shown.
        xml += zuItem("VY" + n, "zu/vipy" + n + ".png", kVipYearWidth, "",
                      i == 1 ? "<posfix index=\"1\" image=\"zu/late.png\" width=\"40\" height=\"20\"/>"
                               "<posfix index=\"0\" image=\"zu/year.png\" width=\"12\" height=\"20\"/>"
                             : "");
    }
    xml += zuItem("V3_s", "zu/vip3_s.png", kCompactWidth);
    for (int i = 1; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        xml += zuItem("B" + n, "zu/blue" + n + ".png", kBlueWidth, i == 1 ? "B1_s" : "");
        xml += zuItem("BY" + n, "zu/bluey" + n + ".png", kBlueYearWidth);
    }
    xml += zuItem("AU", "zu/au.png", kNetBarWidth);
    xml += zuItem("AG", "zu/ag.png", kNetBarWidth);
    xml += zuItem("CU", "zu/cu.png", kNetBarWidth);
    return xml + "</zu>\n";
}

// Call before the first badge row of the program is filled.
inline void writeZuSection()
{
    static const bool written = (gamedatatest::writeFile(gamedatatest::sectionFile("zu.xml"), zuSection()), true);
    (void)written;
}

} // namespace zutest

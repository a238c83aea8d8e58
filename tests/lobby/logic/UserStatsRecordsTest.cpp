// The statistics record texts: the worked examples byte for byte, the escapes, and every text
// accepted by a strict JSON parser.
#include "logic/UserStatsData.h"
#include "logic/UserStatsJson.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace UserStatsData;

namespace {

// The JSON object after "kind:", parsed strictly; fails the test when it is not valid JSON.
QJsonObject parsed(const std::string& text)
{
    const size_t colon = text.find(':');
    EXPECT_NE(std::string::npos, colon) << text;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text.substr(colon + 1)), &error);
    EXPECT_EQ(QJsonParseError::NoError, error.error) << error.errorString().toStdString() << " in " << text;
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

PlayerStats examplePlayer()
{
    PlayerStats p;
    p.heroName_ = "abc";
    p.team_ = 1;
    p.heroLevel_ = 12;
    p.items_ = {"x", "y"};
    p.kda_.K = 3;
    p.kda_.D = 1;
    p.kda_.A = 4;
    p.creepKilled_ = 120;
    p.creepDenied_ = 8;
    p.dmgOutput_ = 900;
    p.goldEarned_ = 700;
    return p;
}

const char* const kPlayerText =
    R"({"heroName_":"abc","team_":"1","heroLevel_":"12","items_":["x","y"],"kda_":{"K":"3","D":"1","A":"4"},)"
    R"("creepKilled_":"120","creepDenied_":"8","dmgOutput_":"900","goldEarned_":"700"})";

TEST(UserStatsRecords, WorkedExamplesAreWrittenByteForByte)
{
    UserStatsLogin login;
    login.loginTime_ = 100;
    login.userName_ = "abc";
    login.loginType_ = 2;
    login.partnerName_ = "xyz";
    login.partner_ = "xyz";

    UserStatsFirstLogin first;
    first.currPage_ = 4;
    first.selfAssesment_ = 3;
    first.isFinished_ = 1;

    UserStatsMatch match;
    match.map_ = "abc";
    match.players_.push_back(examplePlayer());
    match.partner_ = "xyz";

    const std::vector<std::pair<const UserStatsBase*, std::string>> cases = {
        {&login, R"(0:{"zuID_":"7","loginTime_":"100","userName_":"abc","loginType_":"2","partnerName_":"xyz",)"
                 R"("partner_":"xyz"})"},
        {&first, R"(6:{"zuID_":"7","isFinished_":"1","currPage_":"4","selfAssesment_":"Advanced","partner_":""})"},
        {&match, std::string(R"(4:{"zuID_":"7","matchId_":"0","map_":"abc","duration_":"0","winningTeam_":"0",)"
                             R"("team1kda_":{"K":"0","D":"0","A":"0"},"team1gold_":"0",)"
                             R"("team2kda_":{"K":"0","D":"0","A":"0"},"team2gold_":"0","startTime":"0",)"
                             R"("loadFinshTime":"0","matchEndTime":"0","isWin":"0","isTutorial":"0",)"
                             R"("isTutorialFinished":"0","matchClass":"0","aiDifficulty":"0","players_":[)") +
                     kPlayerText + R"(],"partner_":"xyz"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, c.first->toJson(7));
        EXPECT_EQ(c.first->toJson(7), c.first->toJson(7)) << "writing changes nothing";
        parsed(c.first->toJson(7));
    }
}

// Every record type, at its initial values: kind prefix, one line, valid JSON, zuID_ first and
// partner_ last.
TEST(UserStatsRecords, EveryKindWritesOneLineOfValidJson)
{
    std::vector<std::unique_ptr<UserStatsBase>> records;
    records.emplace_back(new UserStatsLogin);
    records.emplace_back(new UserStatsPremade);
    records.emplace_back(new UserStatsMatchMaking);
    records.emplace_back(new UserStatsHeroPicking);
    records.emplace_back(new UserStatsMatch);
    records.emplace_back(new UserStatsSession);
    records.emplace_back(new UserStatsFirstLogin);
    records.emplace_back(new UserStatsLauncherUpdater);
    records.emplace_back(new FatalHttpError);
    for (size_t kind = 0; kind < records.size(); ++kind) {
        const std::string text = records[kind]->toJson(4294967295u);
        SCOPED_TRACE(text);
        EXPECT_EQ(kind, records[kind]->kind_);
        EXPECT_EQ(std::to_string(kind) + ":{\"zuID_\":\"4294967295\",", text.substr(0, 24));
        EXPECT_EQ(",\"partner_\":\"\"}", text.substr(text.size() - 15));
        EXPECT_EQ(std::string::npos, text.find_first_of("\t\r\n"));
        // The only blanks are inside the two keys that have one.
        std::string rest = text;
        for (const char* key : {"\"error code\"", "\"error reason\""})
            if (rest.find(key) != std::string::npos)
                rest.erase(rest.find(key), std::string(key).size());
        EXPECT_EQ(std::string::npos, rest.find(' '));
        parsed(text);
    }
}

TEST(UserStatsRecords, MemberValuesFollowTheirTypes)
{
    UserStatsHeroPicking pick;
    pick.msgSend_ = 65;
    FatalHttpError failure;
    failure.errorCode = -1;
    failure.silent = true;
    failure.request = 3;
    failure.url = "http://h/p?a=1";
    UserStatsMatch noPlayers;
    UserStatsMatch emptyItems;
    emptyItems.players_.push_back(PlayerStats());
    UserStatsFirstLogin four;
    four.selfAssesment_ = 4;
    UserStatsFirstLogin largest;
    largest.selfAssesment_ = 4294967295u;
    UserStatsLauncherUpdater updater;

    const std::vector<std::pair<const UserStatsBase*, std::string>> cases = {
        {&pick, R"("msgSend_":"65")"}, // the number, never the letter
        {&failure, R"("request":"3","error code":"-1","error reason":"0","silent":"true","url":"http:\/\/h\/p?a=1")"},
        {&noPlayers, R"("players_":"","partner_")"},
        {&emptyItems, R"("heroName_":"","team_":"0","heroLevel_":"0","items_":"","kda_")"},
        {&four, R"("selfAssesment_":"Newbie")"},
        {&largest, R"("selfAssesment_":"Newbie")"},
        {&updater, R"("zuID_":"0","macAddress_":"NaN","stage_":"N\/A","updateResource_":"false",)"
                   R"("updateVersion_":"false","updateResourceStartTime_":"0","updateResourceEndTime_":"0",)"
                   R"("updateVersionStartTime_":"0","updateVersionEndTime_":"0","wickLoginFinished_":"false")"},
    };
    for (const auto& c : cases) {
        const std::string text = c.first->toJson(0);
        EXPECT_NE(std::string::npos, text.find(c.second)) << text;
        parsed(text);
    }
}

TEST(UserStatsRecords, TextsAreEscapedByteByByte)
{
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"\xC3\xA9", R"(\u00C3\u00A9)"},
        {"\t", R"(\u0009)"},
        {"\x7F", "\x7F"},
        {"/", R"(\/)"},
        {"\"", R"(\")"},
        {"\\", R"(\\)"},
        {"\b\f\n\r", R"(\b\f\n\r)"},
        {std::string(1, '\0') + "\x1F\x0B", R"(\u0000\u001F\u000B)"},
        {" !#.0[]~", " !#.0[]~"},
    };
    for (const auto& c : cases) {
        UserStatsLogin login;
        login.userName_ = c.in;
        const std::string text = login.toJson(1);
        EXPECT_NE(std::string::npos, text.find("\"userName_\":\"" + c.out + "\"")) << text;
        parsed(text);
    }
}

// A strict parser reads back every byte value as the character with that code.
TEST(UserStatsRecords, EveryByteValueRoundTripsThroughAStrictParser)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    UserStatsLogin login;
    login.userName_ = all;
    login.partner_ = all;
    const QJsonObject object = parsed(login.toJson(1));
    const QString expected = QString::fromLatin1(all.data(), static_cast<int>(all.size()));
    EXPECT_EQ(expected, object.value("userName_").toString());
    EXPECT_EQ(expected, object.value("partner_").toString());
}

TEST(UserStatsRecords, ATreeWithAValueBesideChildrenIsRefused)
{
    boost::property_tree::ptree tree;
    tree.put("a", "1");
    tree.put_value(std::string("root value"));
    EXPECT_THROW(writeCompactJson(tree), std::invalid_argument);
    boost::property_tree::ptree inner;
    inner.put("b", "2");
    inner.put_value(std::string("v"));
    boost::property_tree::ptree outer;
    outer.add_child("a", inner);
    EXPECT_THROW(writeCompactJson(outer), std::invalid_argument);
    EXPECT_EQ("{}", writeCompactJson(boost::property_tree::ptree()));
}

} // namespace

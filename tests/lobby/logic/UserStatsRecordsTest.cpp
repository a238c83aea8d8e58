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
    // The first colon ends the kind prefix; later ones belong to the JSON. If there is none, npos
    // + 1 wraps to 0 and the whole text is parsed.
    const size_t colon = text.find(':');
    EXPECT_NE(std::string::npos, colon) << text;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text.substr(colon + 1)), &error);
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failure the caller simply gets an empty object.
    EXPECT_EQ(QJsonParseError::NoError, error.error) << error.errorString().toStdString() << " in " << text;
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

// Must stay in step with kPlayerText, which is its exact written form. Two tests put the pair into
// a match.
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

// The adjacent literals join without a line break, since the records are written on one line.
// Every number is quoted, while items_ is an array and kda_ an object.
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

    // Only the map, the players and the partner are set, so the expected text also fixes the zero
    // that every other member starts with.
    UserStatsMatch match;
    match.map_ = "abc";
    match.players_.push_back(examplePlayer());
    match.partner_ = "xyz";

    // Holds pointers to the local records above, which therefore have to outlive the list.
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
        // The argument is not part of the record: it is written as zuID_, here 7.
        EXPECT_EQ(c.second, c.first->toJson(7));
        EXPECT_EQ(c.first->toJson(7), c.first->toJson(7)) << "writing changes nothing";
        parsed(c.first->toJson(7));
    }
}

// Every record with each member set to its own value, so a member written under another's key,
// out of its place or not at all shows in the bytes.
TEST(UserStatsRecords, EveryKindIsWrittenWholeByteForByte)
{
    UserStatsPremade premade;
    premade.premadeStartTime_ = 1001;
    premade.playerCount_ = 5;
    premade.inviteSend_ = 6;
    premade.msgSend_ = 700;
    premade.disbandDur_ = 8;
    premade.premadeDur_ = 9;
    premade.groupMmDur_ = 10;
    premade.partner_ = "p";

    UserStatsMatchMaking mm;
    mm.mmStartTime_ = 11;
    mm.mmDur_ = 12;
    mm.gameStartTime_ = 13;

    UserStatsHeroPicking pick;
    // Larger than a signed 32-bit number can hold (2147483647), so a signed conversion on the way
    // to the text would show as a negative time.
    pick.hpStartTime_ = 4000000000u;
    pick.phQuitDur_ = 21;
    pick.selectHeroDur_ = 22;
    pick.allReadyDur_ = 23;
    pick.isLeaver_ = 24;
    pick.isRandom_ = 25;
    // The largest 8-bit value. It must appear as the number 255 and not as a single character.
    pick.msgSend_ = 255;

    PlayerStats second;
    // The quote inside the name has to come out as \" or it would end the JSON string early.
    second.heroName_ = "d\"e";
    second.team_ = 2;
    second.heroLevel_ = 25;
    second.items_ = {"z"};
    second.kda_.K = 7;
    second.kda_.D = 8;
    second.kda_.A = 9;
    // The largest 16-bit value, which would turn negative if it passed through a signed 16-bit
    // type.
    second.creepKilled_ = 65535;
    second.creepDenied_ = 42;
    second.dmgOutput_ = 43;
    second.goldEarned_ = 44;
    UserStatsMatch match;
    match.matchId_ = 31;
    match.map_ = "m/1";
    match.duration_ = 32;
    match.winningTeam_ = 2;
    // The braces fill K, D and A in that order, matching the order in the text. Different numbers
    // for the two teams reveal any swap.
    match.team1kda_ = {1, 2, 3};
    match.team1gold_ = 33;
    match.team2kda_ = {4, 5, 6};
    match.team2gold_ = 34;
    match.startTime = 35;
    match.loadFinshTime = 36;
    match.matchEndTime = 37;
    match.isWin = 1;
    match.isTutorial = 38;
    match.isTutorialFinished = 39;
    match.matchClass = 40;
    match.aiDifficulty = 41;
    match.players_ = {examplePlayer(), second};
    // Has no counterpart in the expected text: it is set so that the comparison fails if this
    // member is ever written out.
    match.lengthKnown_ = true;

    UserStatsSession session;
    session.onlineDur_ = 51;
    session.inviteRecv_ = 52;
    session.inviteAccept_ = 53;
    session.soloGame_ = 54;
    session.premadeGame_ = 55;
    session.finished_ = 56;
    session.reconnect_ = 57;
    session.disconnect_ = 58;
    session.reconnectFail_ = 59;

    UserStatsFirstLogin first;
    first.currPage_ = 0;
    // Written as a name and not as a number: 2 becomes "Pellaner", just as 3 becomes "Advanced" in
    // the worked examples.
    first.selfAssesment_ = 2;
    first.isFinished_ = 0;

    UserStatsLauncherUpdater updater;
    updater.macAddress_ = "00:1A";
    updater.stage_ = "login";
    updater.updateResource_ = true;
    updater.updateVersion_ = false;
    updater.updateResourceStartTime_ = 61;
    updater.updateResourceEndTime_ = 62;
    updater.updateVersionStartTime_ = 63;
    updater.updateVersionEndTime_ = 64;
    updater.wickLoginFinished_ = true;

    FatalHttpError failure;
    failure.silent = false;
    // The smallest int. It is built by subtraction because 2147483648 does not fit an int, so the
    // minus sign would apply to a wider type.
    failure.errorCode = -2147483647 - 1;
    failure.errorReason = 71;
    failure.request = 72;
    failure.url = "https://h/x?q=1";

    const std::vector<std::pair<const UserStatsBase*, std::string>> cases = {
        {&premade, R"(1:{"zuID_":"7","premadeStartTime_":"1001","playerCount_":"5","inviteSend_":"6",)"
                   R"("msgSend_":"700","disbandDur_":"8","premadeDur_":"9","groupMmDur_":"10","partner_":"p"})"},
        {&mm, R"(2:{"zuID_":"7","mmStartTime_":"11","mmDur_":"12","gameStartTime_":"13","partner_":""})"},
        {&pick, R"(3:{"zuID_":"7","hpStartTime_":"4000000000","phQuitDur_":"21","selectHeroDur_":"22",)"
                R"("allReadyDur_":"23","isLeaver_":"24","isRandom_":"25","msgSend_":"255","partner_":""})"},
        {&match, std::string(R"(4:{"zuID_":"7","matchId_":"31","map_":"m\/1","duration_":"32","winningTeam_":"2",)"
                             R"("team1kda_":{"K":"1","D":"2","A":"3"},"team1gold_":"33",)"
                             R"("team2kda_":{"K":"4","D":"5","A":"6"},"team2gold_":"34","startTime":"35",)"
                             R"("loadFinshTime":"36","matchEndTime":"37","isWin":"1","isTutorial":"38",)"
                             R"("isTutorialFinished":"39","matchClass":"40","aiDifficulty":"41","players_":[)") +
                     kPlayerText +
                     R"(,{"heroName_":"d\"e","team_":"2","heroLevel_":"25","items_":["z"],)"
                     R"("kda_":{"K":"7","D":"8","A":"9"},"creepKilled_":"65535","creepDenied_":"42",)"
                     R"("dmgOutput_":"43","goldEarned_":"44"}],"partner_":""})"},
        {&session, R"(5:{"zuID_":"7","onlineDur_":"51","inviteRecv_":"52","inviteAccept_":"53","soloGame_":"54",)"
                   R"("premadeGame_":"55","finished_":"56","reconnect_":"57","disconnect_":"58",)"
                   R"("reconnectFail_":"59","partner_":""})"},
        {&first, R"(6:{"zuID_":"7","isFinished_":"0","currPage_":"0","selfAssesment_":"Pellaner","partner_":""})"},
        {&updater, R"(7:{"zuID_":"7","macAddress_":"00:1A","stage_":"login","updateResource_":"true",)"
                   R"("updateVersion_":"false","updateResourceStartTime_":"61","updateResourceEndTime_":"62",)"
                   R"("updateVersionStartTime_":"63","updateVersionEndTime_":"64","wickLoginFinished_":"true",)"
                   R"("partner_":""})"},
        {&failure, R"(8:{"zuID_":"7","request":"72","error code":"-2147483648","error reason":"71",)"
                   R"("silent":"false","url":"https:\/\/h\/x?q=1","partner_":""})"},
    };
    for (const auto& c : cases) {
        // Compares the complete text, so the order of the members is part of the contract as well
        // as their values.
        EXPECT_EQ(c.second, c.first->toJson(7));
        parsed(c.first->toJson(7));
    }
}

// Every record type, at its initial values: kind prefix, one line, valid JSON, zuID_ first and
// partner_ last.
TEST(UserStatsRecords, EveryKindWritesOneLineOfValidJson)
{
    // Filled in kind order, because the loop takes the position as the expected kind. A new record
    // type has to be added at the position of its number.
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
        // The largest 32-bit id, which must be written unsigned.
        const std::string text = records[kind]->toJson(4294967295u);
        SCOPED_TRACE(text);
        EXPECT_EQ(kind, records[kind]->kind_);
        // The prefix is exactly 24 characters: one digit for the kind, the colon, the brace, the
        // quoted key, its colon, the ten quoted digits and the comma. A kind with two digits would
        // need a longer cut.
        EXPECT_EQ(std::to_string(kind) + ":{\"zuID_\":\"4294967295\",", text.substr(0, 24));
        // The closing part with an empty partner is 15 characters, so this shows that partner_ is
        // the last member.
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
    // 65 is the character code of A, so a counter printed as a character would show the letter.
    pick.msgSend_ = 65;
    FatalHttpError failure;
    failure.errorCode = -1;
    failure.silent = true;
    failure.request = 3;
    failure.url = "http://h/p?a=1";
    // With no players the member is written as an empty string, not as []. The same holds for the
    // items of a player who has none.
    UserStatsMatch noPlayers;
    UserStatsMatch emptyItems;
    emptyItems.players_.push_back(PlayerStats());
    // The assessments 1, 2 and 3 have names of their own. 0, 4 and the largest value all fall back
    // to "Newbie", so an out-of-range number must never be used to look up a name.
    UserStatsFirstLogin zero;
    UserStatsFirstLogin one;
    one.selfAssesment_ = 1;
    UserStatsFirstLogin four;
    four.selfAssesment_ = 4;
    UserStatsFirstLogin largest;
    largest.selfAssesment_ = 4294967295u;
    // Left untouched to fix the initial texts: "NaN" for the address and "N/A" for the stage,
    // whose slash is escaped like any other.
    UserStatsLauncherUpdater updater;

    const std::vector<std::pair<const UserStatsBase*, std::string>> cases = {
        {&pick, R"("msgSend_":"65")"}, // the number, never the letter
        {&failure, R"("request":"3","error code":"-1","error reason":"0","silent":"true","url":"http:\/\/h\/p?a=1")"},
        {&noPlayers, R"("players_":"","partner_")"},
        {&emptyItems, R"("heroName_":"","team_":"0","heroLevel_":"0","items_":"","kda_")"},
        {&zero, R"("selfAssesment_":"Newbie")"},
        {&one, R"("selfAssesment_":"Vorlier")"},
        {&four, R"("selfAssesment_":"Newbie")"},
        {&largest, R"("selfAssesment_":"Newbie")"},
        {&updater, R"("zuID_":"0","macAddress_":"NaN","stage_":"N\/A","updateResource_":"false",)"
                   R"("updateVersion_":"false","updateResourceStartTime_":"0","updateResourceEndTime_":"0",)"
                   R"("updateVersionStartTime_":"0","updateVersionEndTime_":"0","wickLoginFinished_":"false")"},
    };
    for (const auto& c : cases) {
        const std::string text = c.first->toJson(0);
        // Searches for a part of the text only. The fragments include neighbouring keys where the
        // place of a member matters too.
        EXPECT_NE(std::string::npos, text.find(c.second)) << text;
        parsed(text);
    }
}

TEST(UserStatsRecords, TextsAreEscapedByteByByte)
{
    // Bytes are escaped one at a time, with no decoding of UTF-8: the two bytes C3 A9 become two
    // escapes, not one for the character they form. 7F and printable characters pass unchanged,
    // and control characters without a short form use four upper-case hex digits.
    const struct
    {
        // A std::string and not a character pointer, so that the case with a zero byte keeps its
        // full length.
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
        // The key and both quotes are part of the search, so the whole value must match and not
        // just a piece of it.
        EXPECT_NE(std::string::npos, text.find("\"userName_\":\"" + c.out + "\"")) << text;
        parsed(text);
    }
}

// A strict parser reads back every byte value as the character with that code.
TEST(UserStatsRecords, EveryByteValueRoundTripsThroughAStrictParser)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    UserStatsLogin login;
    login.userName_ = all;
    // Fills a second member with the same bytes, so the round trip covers partner_ as well as the
    // login's own text.
    login.partner_ = all;
    const QJsonObject object = parsed(login.toJson(1));
    // Latin-1 maps each byte to the character with the same code, which is what the byte-wise
    // escapes produce. The length is passed explicitly because the very first byte is zero.
    const QString expected = QString::fromLatin1(all.data(), static_cast<int>(all.size()));
    EXPECT_EQ(expected, object.value("userName_").toString());
    EXPECT_EQ(expected, object.value("partner_").toString());
}

TEST(UserStatsRecords, ATreeWithAValueBesideChildrenIsRefused)
{
    boost::property_tree::ptree tree;
    tree.put("a", "1");
    // A property tree node can carry a value and children at once, but a JSON object has no place
    // for the value. Writing must throw instead of silently dropping one of them.
    tree.put_value(std::string("root value"));
    EXPECT_THROW(writeCompactJson(tree), std::invalid_argument);
    boost::property_tree::ptree inner;
    inner.put("b", "2");
    inner.put_value(std::string("v"));
    boost::property_tree::ptree outer;
    // Repeats the conflict one level down, under "a", so the check has to reach every node and not
    // just the root.
    outer.add_child("a", inner);
    EXPECT_THROW(writeCompactJson(outer), std::invalid_argument);
    // An empty root is still an object, in contrast to an empty players_ list, which is written as
    // an empty string.
    EXPECT_EQ("{}", writeCompactJson(boost::property_tree::ptree()));
}

} // namespace

// The local world's account icon as the lobby looks it up in the shipped game data: the sign-in
// and the player data name, from the start, an icon whose picture the packs hold; the icon the
// player puts in use is named from then on; a key the player cannot put in use is refused and
// changes nothing.
#include <gtest/gtest.h>

#include "../../DataResLoader/GameDataTestEnv.h"
#include "FakeChatServer.h"
#include "../../../e2e/WorldClients.h"
#include "LocalWorld.h"
#include "MasterFixtures.h"
#include "Services/LobbyQueries.h"
#include "support/ResourcePacks.h"

#include <QPixmap>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

class WorldIcon : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The shipped icons, before the icon list first loads.
        std::ifstream shipped(std::string(std::getenv("LOBBY_TEST_SOURCE_DIR")) + "/data/game_data/account_icon.xml");
        std::stringstream xml;
        xml << shipped.rdbuf();
        gamedatatest::writeFile(gamedatatest::sectionFile("account_icon.xml"), xml.str());
    }

    // The plain answer of the world's master server.
    std::string get(const std::string& target)
    {
        std::string body;
        if (!worldtest::httpGet(world_.master().port(), target, body))
            return "";
        const peers::SampleAccount& a = world_.account();
        return target.compare(0, 12, "/login/token") == 0
                   ? body
                   : peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", body);
    }

    // The icon key each answer that carries the player's icon names, as the lobby reads it (the
    // first of the list, without "ai."): the sign-in, and both user-data answers.
    std::vector<std::string> iconsNamed()
    {
        std::vector<std::string> keys;
        const std::string nickname = "&nickname=" + world_.account().nickname;
        for (const std::string& target : std::vector<std::string>{"/login/token?token=t", "/show_stat_ex?cookie=x" + nickname,
                                                                 "/show_stat?cookie=x" + nickname})
        {
            const std::string answer = get(target);
            std::smatch m;
            const bool named = std::regex_search(
                answer, m, std::regex("\"selected_upgrades\";a:\\d+:\\{i:0;s:\\d+:\"(ai\\.)?([^\"]*)\""));
            keys.push_back(named ? m[2].str() : "(none in " + target + ")");
        }
        return keys;
    }

    bool putInUse(const std::string& key)
    {
        return get("/use_icon?cookie=x&icon=" + key).find("\"success\";b:1;") != std::string::npos;
    }

    // The picture the lobby draws for that key: its path when a pack holds it, empty otherwise.
    static std::string packedPicture(const std::string& key)
    {
        const std::string path = getAccountIconPath(key);
        return QPixmap(QString::fromStdString(path)).isNull() ? std::string() : path;
    }

    peers::LocalWorld world_;
};

TEST_F(WorldIcon, ThePlayerDataNamesAnIconAPackHoldsAndThenTheOnePutInUse)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    const std::vector<std::string> first = iconsNamed();
    ASSERT_EQ(first.size(), 3u);
    const std::string start = first[0];
    EXPECT_EQ(first, std::vector<std::string>(3, start)) << "the sign-in and the player data differ";
    EXPECT_NE(packedPicture(start), "") << start << " has no picture in the packs";

    // Ember bought, then put in use (as the lobby does after the purchase): named from then on.
    ASSERT_EQ(get("/purchase?account_id=42&cookie=x&product=1&count=1&kind=1").find("errorCode\";i:1;"), std::string::npos);
    ASSERT_TRUE(putInUse("Icon_Ember"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(iconsNamed(), std::vector<std::string>(3, "Icon_Ember")) << "asked again " << i;
    EXPECT_NE(packedPicture("Icon_Ember"), "");
    EXPECT_NE(packedPicture("Icon_Ember"), packedPicture(start));
    // Back to the first: an owned icon may be chosen again.
    ASSERT_TRUE(putInUse(start));
    EXPECT_EQ(iconsNamed(), std::vector<std::string>(3, start));
}

TEST_F(WorldIcon, AKeyThePlayerCannotPutInUseIsRefusedAndChangesNothing)
{
    const std::string start = iconsNamed()[0];
    const char* const refused[] = {
        "Star",            // no such icon
        "Hero_Tess",       // a hero, not an icon
        "Icon_Ember",      // for sale, not bought
        "Icon_Crown",      // not sold, not owned
        "",                // nothing
        "Icon_Frost%00x",  // an owned key with more after it
    };
    for (const char* key : refused)
    {
        EXPECT_FALSE(putInUse(key)) << "'" << key << "'";
        EXPECT_EQ(iconsNamed(), std::vector<std::string>(3, start)) << "after '" << key << "'";
    }
    EXPECT_EQ(world_.playerDataFixtures().iconInUse, "ai." + start);
}

} // namespace

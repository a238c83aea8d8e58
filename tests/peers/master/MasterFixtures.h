#pragma once
// What the fake master server answers for the sample account, request by request: each answer is
// PHP-serialized from the field values below, so a test can compare what the lobby received
// with the values it was built from.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace peers {

class FakeMasterServer;

struct MasterFixtures
{
    struct Goods
    {
        std::string storeTypeId;
        std::string category;
        int coinBasePrice;
        int couponBasePrice;
    };
    struct Product
    {
        std::string id;
        std::string code;
        std::string price;
        std::string premiumCost;
        bool owned;
    };
    struct TaskStep
    {
        int id;
        std::string name;
        int current;
        int threshold;
        int rewardId;
        int rewardType;
        int rewardQuantity;
    };
    struct LevelReward
    {
        int level;
        int productId;
        int quantity;
        int mmpoints;
    };
    struct Proficiency
    {
        std::string hero;
        std::string level;
        std::string proficiency;
        std::string lower;
        std::string upper;
    };
    struct Notice
    {
        std::string title;
        std::string body;
        int duration;
    };
    struct TrainingLevel
    {
        std::string id;
        std::string coinBonus;
        std::string expBonus;
        bool played;
    };
    struct Player
    {
        std::string accountId;
        std::string nickname;
        std::string hero;
        std::string team;
    };

    std::string accountId = "42";
    std::string nickname = "LocalPlayer";
    // The lobby's level table: level L (from 1) begins at 50 * (L - 1) * (L + 2) experience and
    // ends one short of where level L + 1 begins.
    static int levelFloor(int level);
    static int levelOf(int experience);
    // The account's experience, 340 into level 7; its level is the table's.
    static constexpr int kStartExperience = 3040;
    int experience = kStartExperience;
    int level() const { return levelOf(experience); }
    int accountRank = 3;
    int likes = 5;
    int points = 1200;
    int mmpoints = 45;
    std::vector<std::string> freeHeroes = {"Hero_Ashwind", "Hero_Grimtusk"};
    std::vector<std::string> vipFreeHeroes = {"hero_c"};
    // The heroes free for blue members and in gold, silver and bronze net cafes (each list goes out
    // whether it holds a hero or not, as the server sends all six).
    std::vector<std::string> blueFreeHeroes;
    std::vector<std::string> netcafeGoldFreeHeroes;
    std::vector<std::string> netcafeSilverFreeHeroes;
    std::vector<std::string> netcafeBronzeFreeHeroes;
    // The artifacts the player holds (the personal information's inventory), by item id, and the
    // one each match drops for him.
    struct HeldArtifact
    {
        int id;
        int count;
    };
    std::vector<HeldArtifact> artifacts = {{900, 2}};
    HeldArtifact droppedArtifact = {201, 1};
    std::vector<Goods> goods = {{"501", "card", 30, 2}, {"502", "icon", 45, 5}};
    // The store page: each list goes out as one '|'-joined text.
    // Shipped products under their game-data ids (price: cash, premiumCost: gold).
    std::vector<Product> products = {{"101", "Hero_Ashwind.Hero", "100", "5", true},
                                     {"1012", "aa.Hero_Ashwind.Ashwind_Ember", "250", "9", false},
                                     {"3", "ai.Icon_Crown", "80", "0", false}};
    std::vector<std::string> notPurchasable = {"3"};
    std::vector<TaskStep> tasks = {{1, "Win a match", 0, 1, 300, 1, 50}, {2, "Play three matches", 2, 3, 301, 2, 20},
                                   {3, "Sign in today", 1, 1, 302, 1, 30}};
    std::vector<LevelReward> levelRewards = {{7, 900, 1, 30}};
    std::vector<Proficiency> proficiencies = {{"Ember", "3", "42", "20", "60"}, {"Frost", "1", "5", "0", "20"}};
    std::vector<Notice> notices = {{"Maintenance", "Servers restart at 04:00", 30}};
    std::vector<TrainingLevel> trainingLevels = {{"t1", "50", "100", true}, {"t2", "80", "150", false}};
    std::vector<std::pair<std::string, std::string>> matches = {{"9001", "2026-12-13"}, {"8990", "2026-12-12"}};
    // The classic matches the player data counts, and those won of them.
    int classicPlayed = 2;
    int classicWins = 1;
    unsigned matchId = 9001;
    // The date of the match the statistics answer describes.
    std::string matchDate = "2026-12-13";
    // The class of that match: 2 classic, 6 against bots.
    int matchClass = 2;
    std::vector<Player> players = {{"42", "LocalPlayer", "Hero_Ashwind", "1"}, {"77", "Bob", "Hero_Grimtusk", "2"}};
    // The gold the player earned in that match, its bonuses included.
    int matchGold = 130;
    // The experience the player earned in that match (the account's experience includes it).
    int matchExperience = 30;
    // The account ids of the players the player praised in that match.
    std::vector<std::string> likedIds = {"77"};
    int sendsLeft = 2;
    // Appended to the players' level and gold texts of the statistics answer (a world whose texts
    // carry markup); empty normally.
    std::string statsMarkup;
    std::string gameModeName = "ranked";
    // The account icon in use, as the player data and the sign-in name it (the product code of a
    // shipped icon, so the portrait has a picture).
    std::string iconInUse = "ai.Icon_Frost";

    // Request path (optionally "path?text" for a path whose requests differ by a query text)
    // to the plain answer.
    std::map<std::string, std::string> bodies() const;
    // Serves every answer, enciphered with the login cookie as the lobby expects.
    void install(FakeMasterServer& server, const std::string& cookie) const;

    // The store page as it stands.
    std::string storeAnswer() const;
    // A purchase as the master server takes it: the product of that id, purchasable, not owned, for
    // the currency (1 gold, 0 cash) within the balance, turns owned and the balance drops. False
    // (nothing changed) for anything else.
    bool purchase(const std::string& productId, int currency);
    // The answer of a purchase request target ("...product=<id>&...&kind=<currency>"): the store
    // page after the purchase, or an error answer when it was refused.
    std::string purchaseAnswer(const std::string& target);
    // Puts in use the icon of that key (its product code without "ai."), as the master server
    // takes it: only an icon of the store the player owns. False (nothing changed) for anything else.
    bool useIcon(const std::string& key);
    // The answer to putting that icon in use: success, or a refusal when useIcon refused it.
    std::string useIconAnswer(const std::string& key);
};

} // namespace peers

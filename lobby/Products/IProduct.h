#pragma once
// The store's product model: everything the lobby can show, sell or grant. Products are built
// once from their game-data record by their list (IProducts) and live until exit; screens hold
// plain pointers to constant products and never free them.
// GUI thread only: products carry no locks.
#include <boost/noncopyable.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The product type ids; 4 to 7 are not assigned.
enum ProductTypeId
{
    ProductTypeHero = 1,
    ProductTypeSkin = 2,
    ProductTypeIcon = 3,
    ProductTypeArtifact = 8,
    ProductTypeMessager = 9,
    ProductTypeAdditionalCard = 10,
    ProductTypeExperienceCard = 11
};

// Bits of a product's state word; all other bits stay 0.
enum ProductState : uint32_t
{
    ProductPrivilege = 1u << 0, // usable through the player's membership privileges
    ProductOwned = 1u << 1,
    ProductOnSale = 1u << 2,
    ProductEnabled = 1u << 3,   // while clear, isPrivilege, isOwned and isOnSale answer false
    ProductGranted = 1u << 4,   // usable through a personal item the player holds
    ProductBanned = 1u << 5     // banned in the current hero pick
};

// What a product code names (parseProductCode).
enum ProductCodeKind
{
    ProductCodeNone = 0,
    ProductCodeHero = 1,          // "<hero key>.Hero"
    ProductCodeSkin = 2,          // "aa.<hero key>.<skin key>"
    ProductCodeIcon = 3,          // "ai.<icon key>"
    ProductCodeExpDays = 4,
    ProductCodeExpWins = 5,
    ProductCodeMatchPointDays = 6,
    ProductCodeMatchPointWins = 7
};

// Splits a product code by the first of the seven code patterns it matches and returns that kind.
// Hero: first = hero key, second cleared. Skin: first = skin key, second = hero key. Icon: first =
// icon key, second untouched. Multipliers: the two groups. No match: 0, both parts untouched.
int parseProductCode(const std::string& code, std::string& first, std::string& second);

// One product of a store answer (texts point into the answer; null when absent).
struct StoreEntry
{
    const char* key = nullptr;
    const char* goldPrice = nullptr;
    const char* cashPrice = nullptr;
    const char* owned = nullptr;
    const char* id = nullptr;
    const char* heroKey = nullptr;
    int32_t count = 0;
};

class Artifact;

struct RequirementEntry
{
    int32_t needed = 0;
    Artifact* artifact = nullptr; // null when the id named no artifact
};

// The artifacts needed to exchange for a product.
struct RequirementList
{
    std::vector<RequirementEntry> entries;
    int32_t count() const { return static_cast<int32_t>(entries.size()); }
};

class IProduct : private boost::noncopyable
{
public:
    // Texts are copied; date and order are read as atoi reads them.
    IProduct(std::string_view id, std::string_view date, std::string_view order, std::string_view key,
             std::wstring_view displayName);
    virtual ~IProduct();

    // Clears on sale and both prices and sets enabled.
    virtual void reset();
    virtual int productType() const = 0;
    virtual std::string iconPath() const;
    virtual void clearGranted();
    virtual void clearPrices();
    virtual std::string productCode() const;
    virtual bool isPrivilege() const;
    virtual bool isOwned() const;
    virtual bool isOnSale() const;
    virtual const wchar_t* displayName() const;
    // The product's own name, even where displayName answers another's.
    virtual const wchar_t* ownDisplayName() const;

    int32_t heldCount() const { return heldCount_; }
    uint32_t state() const { return state_; }
    int32_t kindNumber() const { return kindNumber_; }
    int32_t goldPrice() const { return goldPrice_; }
    int32_t cashPrice() const { return cashPrice_; }
    int32_t date() const { return date_; }
    int32_t order() const { return order_; }
    const std::string& id() const { return id_; }
    const std::string& key() const { return key_; }

    // Read their bit whatever enabled says.
    bool isFlag3Set() const { return (state_ & ProductEnabled) != 0; }
    bool isFlag4Set() const { return (state_ & ProductGranted) != 0; }
    bool isFlag5Clear() const { return (state_ & ProductBanned) == 0; }

    void setPrivilege(bool on) { setBit(ProductPrivilege, on); }
    void setOwned(bool on) { setBit(ProductOwned, on); }
    void setOnSale(bool on) { setBit(ProductOnSale, on); }
    void setEnabled(bool on) { setBit(ProductEnabled, on); }
    void setGranted(bool on) { setBit(ProductGranted, on); }
    void setBanned(bool on) { setBit(ProductBanned, on); }
    void setGoldPrice(int32_t price) { goldPrice_ = price; }
    void setCashPrice(int32_t price) { cashPrice_ = price; }
    void setHeldCount(int32_t count) { heldCount_ = count; }

    // On sale; owned exactly when the owned text is "1"; prices from their texts (0 when absent
    // or not a number within 32 bits).
    void applyStoreEntry(const StoreEntry& entry);

    // The path under a file key, or null when there is none. The text stays valid until the next
    // setAttribute on this product.
    const char* getAttribute(std::string_view key) const;
    void setAttribute(std::string_view key, std::string_view value);

    // "<count>|<artifact id>,<needed>|...": the artifacts an exchange for this product takes.
    void parseRequirements(const std::string& text);
    bool areRequirementsMet() const;
    // After an exchange: the required artifacts' held counts drop by what was needed.
    void consumeRequirements();
    const RequirementList* requirements() const { return requirements_; }

protected:
    // atoi of a text that need not end in a zero.
    static int32_t textNumber(std::string_view text);
    void setKindNumber(int32_t value) { kindNumber_ = value; }
    bool bit(uint32_t b) const { return (state_ & b) != 0; }
    void setBit(uint32_t b, bool on) { state_ = on ? (state_ | b) : (state_ & ~b); }
    // The attribute's path, or an empty text.
    std::string attributeText(std::string_view key) const;
    // The same as a view, valid until the next setAttribute.
    std::string_view attributeView(std::string_view key) const;
    // Room for attributes of this many key and path bytes in all, set next.
    void reserveAttributes(std::size_t count, std::size_t textBytes);

private:
    int32_t heldCount_ = 0;
    uint32_t state_ = ProductEnabled;
    int32_t kindNumber_ = 0;
    int32_t goldPrice_ = 0;
    int32_t cashPrice_ = 0;
    int32_t date_ = 0;
    int32_t order_ = 0;
    RequirementList* requirements_ = nullptr;
    std::string id_;
    std::string key_;
    std::wstring displayName_;
    // Every attribute as <key size><key>\0<path size><path>\0, sizes in 32 bits: a product's few
    // files in one block rather than a tree node and two texts each.
    std::string attributes_;
};

// Where every game-data image path of the store is relative to.
extern const char* const GameDataResourcePrefix; // ":/newRes/game_data/"

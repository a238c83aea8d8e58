#include "Products/IProduct.h"

#include <algorithm>
#include <cstdlib>

#include "Products/Artifact.h"
#include "Products/ProductLists.h"
#include "Utils/NumberText.h"

const char* const GameDataResourcePrefix = ":/newRes/game_data/";

namespace {

// A price text read as balances are: a sign and decimal digits within 32 bits, nothing else.
// Anything else (a number past 32 bits among them) is no price: 0, which nothing offers.
int32_t priceOf(const char* text)
{
    int32_t value = 0;
    if (!text || !utils::parseStrictInt32(text, value))
        return 0;
    return value;
}

} // namespace

IProduct::IProduct(const std::string& id, const std::string& date, const std::string& order, const std::string& key,
                   const std::wstring& displayName)
    : date_(std::atoi(date.c_str())), order_(std::atoi(order.c_str())), id_(id), key_(key), displayName_(displayName)
{
}

IProduct::~IProduct()
{
    delete requirements_;
}

void IProduct::reset()
{
    setBit(ProductOnSale, false);
    goldPrice_ = 0;
    cashPrice_ = 0;
    setBit(ProductEnabled, true);
}

std::string IProduct::iconPath() const
{
    return std::string();
}

void IProduct::clearGranted()
{
    setBit(ProductGranted, false);
}

void IProduct::clearPrices()
{
    goldPrice_ = 0;
    cashPrice_ = 0;
    setBit(ProductOnSale, false);
}

std::string IProduct::productCode() const
{
    return std::string();
}

bool IProduct::isPrivilege() const
{
    return bit(ProductEnabled) && bit(ProductPrivilege);
}

bool IProduct::isOwned() const
{
    return bit(ProductEnabled) && bit(ProductOwned);
}

bool IProduct::isOnSale() const
{
    return bit(ProductEnabled) && bit(ProductOnSale);
}

const wchar_t* IProduct::displayName() const
{
    return displayName_.c_str();
}

const wchar_t* IProduct::ownDisplayName() const
{
    return displayName();
}

void IProduct::applyStoreEntry(const StoreEntry& entry)
{
    setBit(ProductOnSale, true);
    setBit(ProductOwned, entry.owned && std::string(entry.owned) == "1");
    goldPrice_ = priceOf(entry.goldPrice);
    cashPrice_ = priceOf(entry.cashPrice);
}

const char* IProduct::getAttribute(const std::string& key) const
{
    const auto it = attributes_.find(key);
    return it == attributes_.end() ? nullptr : it->second.c_str();
}

void IProduct::setAttribute(const std::string& key, const std::string& value)
{
    attributes_[key] = value;
}

std::string IProduct::attributeText(const std::string& key) const
{
    const auto it = attributes_.find(key);
    return it == attributes_.end() ? std::string() : it->second;
}

void IProduct::parseRequirements(const std::string& text)
{
    if (!requirements_ && text.empty())
        return;
    if (!requirements_)
        requirements_ = new RequirementList();
    requirements_->entries.clear();
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return;
    const int count = std::atoi(text.substr(0, bar).c_str());
    if (count < 1)
        return;
    // The count comes from the game data; pieces beyond what the text holds stay empty entries,
    // so the list never grows past the pieces plus one.
    const std::size_t pieces = static_cast<std::size_t>(std::count(text.begin() + bar, text.end(), '|'));
    requirements_->entries.resize(std::min<std::size_t>(static_cast<std::size_t>(count), pieces));
    Artifacts* artifacts = Artifacts::instance();
    std::size_t start = bar + 1;
    for (RequirementEntry& entry : requirements_->entries) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        const std::size_t comma = piece.find(',');
        entry.artifact = static_cast<Artifact*>(artifacts->findByKey(piece.substr(0, comma)));
        if (entry.artifact && comma != std::string::npos)
            entry.needed = std::atoi(piece.c_str() + comma + 1);
    }
    for (const RequirementEntry& entry : requirements_->entries) {
        if (entry.artifact)
            entry.artifact->addRequiredBy(this);
    }
}

bool IProduct::areRequirementsMet() const
{
    if (!requirements_ || requirements_->entries.empty())
        return false;
    for (const RequirementEntry& entry : requirements_->entries) {
        if (entry.artifact && entry.artifact->heldCount() < entry.needed)
            return false;
    }
    return true;
}

void IProduct::consumeRequirements()
{
    if (!requirements_)
        return;
    for (const RequirementEntry& entry : requirements_->entries) {
        if (entry.artifact && entry.needed >= 1 && entry.artifact->heldCount() >= entry.needed)
            entry.artifact->setHeldCount(entry.artifact->heldCount() - entry.needed);
    }
}

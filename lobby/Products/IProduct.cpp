/*
 * Holds what all products share: a word of state bits, prices, a packed block of file paths and
 * the artifacts an exchange takes. A store answer enters through applyStoreEntry, and the owned,
 * on-sale and privilege getters then mask their bits with the enabled bit. Requirements are parsed
 * into pointers to artifacts, which also learn which products need them. areRequirementsMet
 * compares them with the held counts, and consumeRequirements lowers those counts after an
 * exchange.
 */
#include "Products/IProduct.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

std::uint32_t sizeAt(const std::string& block, std::size_t at)
{
    // Sizes lie at arbitrary offsets between texts, so they are copied out bytewise; reading
    // through a cast pointer could be misaligned.
    std::uint32_t size;
    std::memcpy(&size, block.data() + at, sizeof size);
    return size;
}

void appendSized(std::string& block, std::string_view text)
{
    // The size leaves out the closing zero, which is there so that a stored text can be handed out
    // as a C string.
    const auto size = static_cast<std::uint32_t>(text.size());
    block.append(reinterpret_cast<const char*>(&size), sizeof size);
    block.append(text.data(), text.size());
    block.push_back('\0');
}

// Where the attribute of a key starts in the block, or npos.
std::size_t findAttribute(const std::string& block, std::string_view key)
{
    // A linear walk from size to size. With key "ab" at 0 the path's size is at 4 + 2 + 1 = 7, and
    // with path "x.png" the next attribute starts at 7 + 4 + 5 + 1 = 17. Both closing zeros must
    // be counted, or every later size is read from the wrong place.
    for (std::size_t at = 0; at < block.size();) {
        const std::uint32_t keySize = sizeAt(block, at);
        const std::size_t valueAt = at + sizeof keySize + keySize + 1;
        if (std::string_view(block.data() + at + sizeof keySize, keySize) == key)
            return at;
        at = valueAt + sizeof(std::uint32_t) + sizeAt(block, valueAt) + 1;
    }
    return std::string::npos;
}

// The path of the attribute that starts at at.
std::string_view attributeValue(const std::string& block, std::size_t at)
{
    const std::size_t valueAt = at + sizeof(std::uint32_t) + sizeAt(block, at) + 1;
    return std::string_view(block.data() + valueAt + sizeof(std::uint32_t), sizeAt(block, valueAt));
}

} // namespace

IProduct::IProduct(std::string_view id, std::string_view date, std::string_view order, std::string_view key,
                   std::wstring_view displayName)
    : date_(textNumber(date)), order_(textNumber(order)), id_(id), key_(key), displayName_(displayName)
{
}

int32_t IProduct::textNumber(std::string_view text)
{
    // atoi needs a closing zero, which a view does not promise. Texts of up to 31 characters are
    // copied to the stack; only longer ones cost a string.
    char small[32];
    if (text.size() < sizeof small) {
        std::memcpy(small, text.data(), text.size());
        small[text.size()] = '\0';
        return std::atoi(small);
    }
    return std::atoi(std::string(text).c_str());
}

IProduct::~IProduct()
{
    // Only the list is owned; the artifacts it points to are not freed here.
    delete requirements_;
}

void IProduct::reset()
{
    // The owned, privilege, granted and banned bits and the held count are not touched here; a
    // derived class that wants them cleared does so in its override.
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
    // This is a virtual call, so a class whose displayName answers another product's name has to
    // override this method too, as HeroProduct does.
    return displayName();
}

void IProduct::applyStoreEntry(const StoreEntry& entry)
{
    setBit(ProductOnSale, true);
    // The null test comes first because a string cannot be built from null. A missing text clears
    // the bit, as does any text other than "1".
    setBit(ProductOwned, entry.owned && std::string(entry.owned) == "1");
    goldPrice_ = priceOf(entry.goldPrice);
    cashPrice_ = priceOf(entry.cashPrice);
}

const char* IProduct::getAttribute(std::string_view key) const
{
    const std::size_t at = findAttribute(attributes_, key);
    return at == std::string::npos ? nullptr : attributeValue(attributes_, at).data();
}

void IProduct::setAttribute(std::string_view key, std::string_view value)
{
    // An existing attribute is cut out and the new one appended, so its place in the block changes
    // and earlier pointers and views become invalid. The key and value passed in must therefore
    // not point into this product's own block.
    const std::size_t at = findAttribute(attributes_, key);
    if (at != std::string::npos) {
        const std::string_view old = attributeValue(attributes_, at);
        const std::size_t end = std::size_t(old.data() - attributes_.data()) + old.size() + 1;
        attributes_.erase(at, end - at);
    }
    appendSized(attributes_, key);
    appendSized(attributes_, value);
}

void IProduct::reserveAttributes(std::size_t count, std::size_t textBytes)
{
    // Each attribute stores two texts, each with 4 size bytes and a closing zero: 3 attributes
    // with 60 text bytes take 3 * 10 + 60 = 90 bytes.
    attributes_.reserve(attributes_.size() + count * 2 * (sizeof(std::uint32_t) + 1) + textBytes);
}

std::string IProduct::attributeText(std::string_view key) const
{
    return std::string(attributeView(key));
}

std::string_view IProduct::attributeView(std::string_view key) const
{
    const std::size_t at = findAttribute(attributes_, key);
    return at == std::string::npos ? std::string_view() : attributeValue(attributes_, at);
}

void IProduct::parseRequirements(const std::string& text)
{
    // A product that never had requirements keeps a null list; an existing list is emptied
    // instead, so requirements() can answer either null or an empty list.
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
    // "2|10,3|11,1" has two bars and gives two entries: 3 of artifact 10 and 1 of artifact 11.
    // "9|10,3" has one bar and gives one entry despite its count.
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
        // Without a comma the whole piece is the id and needed stays 0. The id is resolved only
        // now, so an artifact the list cannot find at this point leaves a null entry. The cast
        // relies on that list holding nothing but Artifact objects.
        entry.artifact = static_cast<Artifact*>(artifacts->findByKey(piece.substr(0, comma)));
        if (entry.artifact && comma != std::string::npos)
            entry.needed = std::atoi(piece.c_str() + comma + 1);
    }
    // Tells each artifact found that this product needs it. Entries are only added, so an artifact
    // named twice lists the product twice.
    for (const RequirementEntry& entry : requirements_->entries) {
        if (entry.artifact)
            entry.artifact->addRequiredBy(this);
    }
}

bool IProduct::areRequirementsMet() const
{
    // A product without requirements answers false: it cannot be had by exchange, rather than
    // being free.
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
        // Each entry is checked again by itself, so a held count never falls below 0; one that is
        // too small stays as it is. Demanding at least 1 keeps a negative need from raising the
        // count. Holding 5 with 3 needed leaves 2.
        if (entry.artifact && entry.needed >= 1 && entry.artifact->heldCount() >= entry.needed)
            entry.artifact->setHeldCount(entry.artifact->heldCount() - entry.needed);
    }
}

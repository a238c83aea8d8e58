#include "DataResLoader/GameDataXmlDocument.h"

#include "Utils/TextConv.h"

#include <cstdint>
#include <cstring>

namespace {

// Deeper than any section needs (root, record, list, entry); RapidXML recurses once per level,
// so a file nested a million deep would otherwise end the program on the stack.
const int kMaxNesting = 64;

const char* skipPast(const char* p, const char* terminator)
{
    const char* end = std::strstr(p, terminator);
    return end ? end + std::strlen(terminator) : nullptr;
}

// True when the elements of the zero-terminated text nest deeper than limit. Comments, CDATA,
// declarations and quoted attribute values are skipped, so their brackets do not count; anything
// malformed is left to the parser.
bool nestsDeeperThan(const char* text, int limit)
{
    int depth = 0;
    const char* p = text;
    while ((p = std::strchr(p, '<')) != nullptr) {
        ++p;
        if (std::strncmp(p, "!--", 3) == 0) {
            p = skipPast(p + 3, "-->");
        } else if (std::strncmp(p, "![CDATA[", 8) == 0) {
            p = skipPast(p + 8, "]]>");
        } else if (*p == '?') {
            p = skipPast(p + 1, "?>");
        } else if (*p == '!') {
            // A document type declaration may hold an internal subset in brackets.
            int brackets = 0;
            while (*p && !(*p == '>' && brackets == 0)) {
                brackets += (*p == '[') - (*p == ']');
                ++p;
            }
        } else if (*p == '/') {
            --depth;
            p = std::strchr(p, '>');
        } else {
            // To the tag's end, jumping over quoted values.
            const char* start = p;
            while ((p = std::strpbrk(p, "\"'>")) != nullptr && *p != '>') {
                p = std::strchr(p + 1, *p);
                if (p)
                    ++p;
                else
                    break;
            }
            if (p && *p == '>' && !(p > start && p[-1] == '/') && ++depth > limit)
                return true;
        }
        if (!p || !*p)
            return false;
    }
    return false;
}

// The value as a C string would give it: an embedded zero (a "&#0;" reference) ends it.
std::size_t valueLength(const rapidxml::xml_attribute<char>* attribute)
{
    const char* value = attribute->value();
    const void* zero = std::memchr(value, 0, attribute->value_size());
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - value) : attribute->value_size();
}

bool isAscii(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// UTF-8 to wide text. Well-formed text is decoded here in one pass; anything else goes to the
// shared conversion, which replaces what is malformed.
std::wstring decodeWide(const char* text, std::size_t n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    std::wstring out;
    out.resize(n);
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            out[o++] = wchar_t(c);
            ++i;
            continue;
        }
        std::uint32_t cp;
        std::size_t len;
        std::uint32_t min;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, len = 2, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, len = 3, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, len = 4, min = 0x10000;
        } else {
            return utf8ToWide(std::string(text, n));
        }
        if (i + len > n)
            return utf8ToWide(std::string(text, n));
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return utf8ToWide(std::string(text, n));
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return utf8ToWide(std::string(text, n));
        out[o++] = wchar_t(cp);
        i += len;
    }
    out.resize(o);
    return out;
}

// One attribute of a record: a narrow or a wide field.
template <class Record>
struct Field
{
    const char* name;
    std::size_t length;
    std::string Record::*narrow;
    std::wstring Record::*wide;
};

template <class Record, std::size_t N>
Field<Record> narrow(const char (&name)[N], std::string Record::*member)
{
    return Field<Record>{name, N - 1, member, nullptr};
}

template <class Record, std::size_t N>
Field<Record> wide(const char (&name)[N], std::wstring Record::*member)
{
    return Field<Record>{name, N - 1, nullptr, member};
}

// One pass over the element's attributes; the first of a repeated attribute counts.
template <class Record, std::size_t N>
void fillFields(const rapidxml::xml_node<char>* node, const Field<Record> (&fields)[N], Record& record)
{
    static_assert(N <= 32, "one bit per field");
    std::uint32_t seen = 0;
    for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        const std::size_t nameSize = a->name_size();
        for (std::size_t i = 0; i < N; ++i) {
            const std::uint32_t bit = 1u << i;
            if ((seen & bit) || fields[i].length != nameSize
                || std::memcmp(fields[i].name, a->name(), nameSize) != 0)
                continue;
            seen |= bit;
            const std::size_t length = valueLength(a);
            if (fields[i].narrow)
                (record.*fields[i].narrow).assign(a->value(), length);
            else
                record.*fields[i].wide = decodeWide(a->value(), length);
            break;
        }
    }
}

void readRecord(GameDataXmlDocument& e, HeroFileEntry& r)
{
    static const Field<HeroFileEntry> fields[] = {narrow("key", &HeroFileEntry::key),
                                                  narrow("path", &HeroFileEntry::path)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, HeroSkillFileInfo& r)
{
    static const Field<HeroSkillFileInfo> fields[] = {
        narrow("id", &HeroSkillFileInfo::id), narrow("path", &HeroSkillFileInfo::path),
        narrow("name", &HeroSkillFileInfo::name), narrow("desc", &HeroSkillFileInfo::desc)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, HeroSkinInfo& r)
{
    static const Field<HeroSkinInfo> fields[] = {
        narrow("id", &HeroSkinInfo::id),       narrow("name", &HeroSkinInfo::name),
        narrow("order", &HeroSkinInfo::order), narrow("date", &HeroSkinInfo::date),
        narrow("alpha", &HeroSkinInfo::alpha), wide("cn", &HeroSkinInfo::cn)};
    fillFields(e.node(), fields, r);
    readSectionList(e["file"], r.files, "key");
}

void readRecord(GameDataXmlDocument& e, HeroRelatedInfo& r)
{
    static const Field<HeroRelatedInfo> fields[] = {
        narrow("id", &HeroRelatedInfo::id),
        narrow("date", &HeroRelatedInfo::date),
        narrow("name", &HeroRelatedInfo::name),
        narrow("orderNo", &HeroRelatedInfo::orderNo),
        narrow("heroType", &HeroRelatedInfo::heroType),
        narrow("spellName", &HeroRelatedInfo::spellName),
        narrow("client", &HeroRelatedInfo::client),
        narrow("artifact", &HeroRelatedInfo::artifact),
        narrow("official", &HeroRelatedInfo::official),
        narrow("religion", &HeroRelatedInfo::religion),
        narrow("attri", &HeroRelatedInfo::attri),
        wide("nickname", &HeroRelatedInfo::nickname),
        wide("desc1", &HeroRelatedInfo::desc1),
        wide("desc", &HeroRelatedInfo::desc),
        wide("ChnName", &HeroRelatedInfo::ChnName)};
    fillFields(e.node(), fields, r);
    readSectionList(e["file"], r.files, "key");
    readSectionList(e["skin"], r.skins, "name");
    // A later skill of the same id replaces the earlier one's whole file list.
    for (rapidxml::xml_node<char>* skill = e.node()->first_node("skill", 5); skill;
         skill = skill->next_sibling("skill", 5)) {
        GameDataXmlDocument element(e.document(), skill, std::string());
        std::map<std::string, HeroSkillFileInfo> files;
        readSectionList(element["file"], files, "id");
        std::string key;
        if (const rapidxml::xml_attribute<char>* id = skill->first_attribute("id", 2))
            key = gameDataKeyText(id->value(), valueLength(id));
        r.skills[key] = std::move(files);
    }
}

void readRecord(GameDataXmlDocument& e, AccountIconInfo& r)
{
    static const Field<AccountIconInfo> fields[] = {
        narrow("key", &AccountIconInfo::key),         narrow("id", &AccountIconInfo::id),
        narrow("name", &AccountIconInfo::name),       narrow("orderNo", &AccountIconInfo::orderNo),
        wide("ChnName", &AccountIconInfo::ChnName),   narrow("path", &AccountIconInfo::path),
        narrow("type", &AccountIconInfo::type),       narrow("date", &AccountIconInfo::date)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, FunStatInfo& r)
{
    static const Field<FunStatInfo> fields[] = {narrow("key", &FunStatInfo::key), narrow("name", &FunStatInfo::name),
                                                narrow("showPNG", &FunStatInfo::showPNG),
                                                narrow("Desc", &FunStatInfo::Desc)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, ZuImageInfo& r)
{
    static const Field<ZuImageInfo> fields[] = {narrow("index", &ZuImageInfo::index),
                                                narrow("image", &ZuImageInfo::image),
                                                narrow("width", &ZuImageInfo::width),
                                                narrow("height", &ZuImageInfo::height)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, ZuItemInfo& r)
{
    static const Field<ZuItemInfo> fields[] = {
        narrow("key", &ZuItemInfo::key),     narrow("simple", &ZuItemInfo::simple),
        narrow("image", &ZuItemInfo::image), narrow("width", &ZuItemInfo::width),
        narrow("height", &ZuItemInfo::height), narrow("desc", &ZuItemInfo::desc)};
    fillFields(e.node(), fields, r);
    readSectionList(e["posfix"], r.images, "index");
}

void readRecord(GameDataXmlDocument& e, TutorialOptionInfo& r)
{
    static const Field<TutorialOptionInfo> fields[] = {narrow("value", &TutorialOptionInfo::value),
                                                       wide("content", &TutorialOptionInfo::content)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, TutorialQuestionInfo& r)
{
    static const Field<TutorialQuestionInfo> fields[] = {narrow("id", &TutorialQuestionInfo::id),
                                                         wide("title", &TutorialQuestionInfo::title),
                                                         narrow("answer", &TutorialQuestionInfo::answer)};
    fillFields(e.node(), fields, r);
    readSectionList(e["option"], r.options, "value");
}

void readRecord(GameDataXmlDocument& e, ArtifactInfo& r)
{
    static const Field<ArtifactInfo> fields[] = {
        narrow("id", &ArtifactInfo::id),       wide("name", &ArtifactInfo::name),
        narrow("type", &ArtifactInfo::type),   narrow("date", &ArtifactInfo::date),
        narrow("order", &ArtifactInfo::order), narrow("story", &ArtifactInfo::story),
        narrow("small", &ArtifactInfo::small), narrow("large", &ArtifactInfo::large)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, MessagerInfo& r)
{
    static const Field<MessagerInfo> fields[] = {narrow("id", &MessagerInfo::id), narrow("date", &MessagerInfo::date),
                                                 narrow("order", &MessagerInfo::order),
                                                 narrow("image", &MessagerInfo::image),
                                                 wide("name", &MessagerInfo::name)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, AdditionalCardInfo& r)
{
    static const Field<AdditionalCardInfo> fields[] = {
        narrow("id", &AdditionalCardInfo::id), narrow("type", &AdditionalCardInfo::type),
        narrow("orderNo", &AdditionalCardInfo::orderNo), narrow("path", &AdditionalCardInfo::path),
        wide("ChnName", &AdditionalCardInfo::ChnName)};
    fillFields(e.node(), fields, r);
}

void readRecord(GameDataXmlDocument& e, ExperienceCardInfo& r)
{
    static const Field<ExperienceCardInfo> fields[] = {
        narrow("id", &ExperienceCardInfo::id), narrow("type", &ExperienceCardInfo::type),
        narrow("orderNo", &ExperienceCardInfo::orderNo), narrow("value", &ExperienceCardInfo::value),
        narrow("orginalID", &ExperienceCardInfo::orginalID)};
    fillFields(e.node(), fields, r);
}

template <class Record>
bool readSection(char* buffer, int size, std::map<std::string, Record>& map, const char* sectionName,
                 const char* elementName, const char* keyAttribute)
{
    GameDataXmlDocument document(nullptr, nullptr, sectionName);
    if (!document.parse(buffer, size))
        return false;
    if (!document.node())
        return true;
    readSectionList(document[elementName], map, keyAttribute);
    return true;
}

} // namespace

GameDataXmlDocument::GameDataXmlDocument(rapidxml::xml_document<char>* document, rapidxml::xml_node<char>* node,
                                         const std::string& name)
    : document_(document), node_(node), name_(name), ownsDocument_(false)
{
    if (!document_) {
        document_ = new rapidxml::xml_document<char>();
        ownsDocument_ = true;
    }
    if (!node_)
        node_ = document_->allocate_node(rapidxml::node_element, document_->allocate_string(name_.c_str()));
}

GameDataXmlDocument::~GameDataXmlDocument()
{
    if (ownsDocument_)
        delete document_;
}

bool GameDataXmlDocument::parse(char* buffer, int /*size*/)
{
    if (!buffer || nestsDeeperThan(buffer, kMaxNesting))
        return false;
    try {
        document_->parse<0>(buffer);
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    node_ = document_->first_node(name_.c_str(), name_.size());
    return true;
}

GameDataXmlNodeRef GameDataXmlDocument::operator[](const char* name)
{
    return GameDataXmlNodeRef(*this, name);
}

void GameDataXmlNodeRef::read(std::string& target) const
{
    const rapidxml::xml_node<char>* node = owner_.node();
    const rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name_.c_str(), name_.size()) : nullptr;
    if (a)
        target.assign(a->value(), valueLength(a));
}

void GameDataXmlNodeRef::read(std::wstring& target) const
{
    const rapidxml::xml_node<char>* node = owner_.node();
    const rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name_.c_str(), name_.size()) : nullptr;
    if (a)
        target = decodeWide(a->value(), valueLength(a));
}

std::string gameDataKeyText(const char* utf8, std::size_t size)
{
    if (isAscii(utf8, size))
        return std::string(utf8, size);
    // Each UTF-16 unit keeps its low byte; characters beyond the basic plane are two units.
    std::string key;
    for (wchar_t c : utf8ToWide(std::string(utf8, size))) {
        const std::uint32_t cp = static_cast<std::uint32_t>(c);
        if (cp > 0xFFFF) {
            key += static_cast<char>((0xD800 + ((cp - 0x10000) >> 10)) & 0xFF);
            key += static_cast<char>((0xDC00 + ((cp - 0x10000) & 0x3FF)) & 0xFF);
        } else {
            key += static_cast<char>(cp & 0xFF);
        }
    }
    return key;
}

template <class Record>
void readSectionList(const GameDataXmlNodeRef& list, std::map<std::string, Record>& map, const char* keyAttribute)
{
    rapidxml::xml_node<char>* parent = list.owner().node();
    if (!parent || list.name().empty())
        return;
    const char* elementName = list.name().c_str();
    const std::size_t elementSize = list.name().size();
    const std::size_t keySize = std::strlen(keyAttribute);
    for (rapidxml::xml_node<char>* child = parent->first_node(elementName, elementSize); child;
         child = child->next_sibling(elementName, elementSize)) {
        GameDataXmlDocument element(list.owner().document(), child, std::string());
        std::string key;
        if (const rapidxml::xml_attribute<char>* a = child->first_attribute(keyAttribute, keySize))
            key = gameDataKeyText(a->value(), valueLength(a));
        // The record is read in place; a later element of the same key replaces the whole record.
        const auto slot = map.try_emplace(std::move(key));
        if (!slot.second)
            slot.first->second = Record();
        readRecord(element, slot.first->second);
    }
}

bool readAccountIconSection(char* buffer, int size, std::map<std::string, AccountIconInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "icon", "name");
}

bool readHeroRelatedSection(char* buffer, int size, std::map<std::string, HeroRelatedInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "hero", "name");
}

bool readFunStatSection(char* buffer, int size, std::map<std::string, FunStatInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "item", "key");
}

bool readZuSection(char* buffer, int size, std::map<std::string, ZuItemInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "item", "key");
}

bool readTutorialQuestionSection(char* buffer, int size, std::map<std::string, TutorialQuestionInfo>& map,
                                 const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "question", "id");
}

bool readArtifactSection(char* buffer, int size, std::map<std::string, ArtifactInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "Artifact", "order");
}

bool readMessagerSection(char* buffer, int size, std::map<std::string, MessagerInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "Messager", "id");
}

bool readAdditionalCardSection(char* buffer, int size, std::map<std::string, AdditionalCardInfo>& map,
                               const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "card", "id");
}

bool readExperienceCardSection(char* buffer, int size, std::map<std::string, ExperienceCardInfo>& map,
                               const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "card", "id");
}

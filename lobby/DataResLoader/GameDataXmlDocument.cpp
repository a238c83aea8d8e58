#include "DataResLoader/GameDataXmlDocument.h"

#include "Utils/TextConv.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Deeper than any section needs (root, record, list, entry); RapidXML recurses once per level,
// so a file nested a million deep would otherwise end the program on the stack.
const int kMaxNesting = 64;

// The first byte at or after p that is one of a, b or c, or end.
const char* findAny(const char* p, const char* end, char a, char b, char c)
{
#ifdef __SSE2__
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, va), _mm_cmpeq_epi8(block, vb)),
                                         _mm_cmpeq_epi8(block, vc));
        if (const int mask = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p < end; ++p) {
        if (*p == a || *p == b || *p == c)
            return p;
    }
    return end;
}

// Just past the first occurrence of terminator at or after p, or end.
const char* skipPast(const char* p, const char* end, const char* terminator)
{
    const std::size_t length = std::strlen(terminator);
    for (;; ++p) {
        p = findAny(p, end, terminator[0], terminator[0], terminator[0]);
        if (end - p < std::ptrdiff_t(length))
            return end;
        if (std::memcmp(p, terminator, length) == 0)
            return p + length;
    }
}

// Where '<', '>', '"' and '\'' stand among 64 bytes, one bit per byte.
struct Marks
{
    std::uint64_t open, close, dquote, squote;
};

Marks marksOf(const char* p)
{
    Marks m{};
#ifdef __SSE2__
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    for (int k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const int shift = 16 * k;
        m.open |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lt)))) << shift;
        m.close |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, gt)))) << shift;
        m.dquote |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, dq)))) << shift;
        m.squote |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sq)))) << shift;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        m.open |= p[i] == '<' ? bit : 0;
        m.close |= p[i] == '>' ? bit : 0;
        m.dquote |= p[i] == '"' ? bit : 0;
        m.squote |= p[i] == '\'' ? bit : 0;
    }
#endif
    return m;
}

// True when the elements of the text (up to its first zero byte) nest deeper than limit, in one
// pass over the bytes. Comments, CDATA, processing instructions, declarations and quoted attribute
// values are skipped, so their brackets do not count; anything malformed is left to the parser.
// The text is taken 64 bytes at a time as bit masks of the four characters that matter, and only
// the marked bytes are looked at; the rare comment, CDATA, instruction or declaration is skipped
// byte by byte.
bool nestsDeeperThan(const char* text, int limit)
{
    const char* const end = text + std::strlen(text);
    enum class State { Text, Tag, Quoted, Closing } state = State::Text;
    int depth = 0;
    char quote = 0;
    const char* tagStart = nullptr; // the byte after the tag's '<'
    const char* p = text;
    while (p < end) {
        Marks m;
        std::uint64_t unseen;
        if (end - p >= 64) {
            m = marksOf(p);
            unseen = ~std::uint64_t(0);
        } else {
            char tail[64] = {};
            std::memcpy(tail, p, std::size_t(end - p));
            m = marksOf(tail);
            unseen = (std::uint64_t(1) << (end - p)) - 1;
        }
        const char* resume = nullptr; // set where a skipped construct ends
        for (;;) {
            std::uint64_t hits = 0;
            switch (state) {
            case State::Text: hits = m.open; break;
            case State::Tag: hits = m.close | m.dquote | m.squote; break;
            case State::Quoted: hits = quote == '"' ? m.dquote : m.squote; break;
            case State::Closing: hits = m.close; break;
            }
            hits &= unseen;
            if (!hits)
                break;
            const int i = __builtin_ctzll(hits);
            unseen &= ~((std::uint64_t(2) << i) - 1);
            const char* q = p + i;
            if (state == State::Text) {
                if (end - q < 2)
                    return false;
                const char* r = q + 1;
                if (*r == '/') {
                    --depth;
                    state = State::Closing;
                } else if (*r == '?') {
                    resume = skipPast(r + 1, end, "?>");
                    break;
                } else if (*r == '!') {
                    if (end - r >= 3 && r[1] == '-' && r[2] == '-') {
                        resume = skipPast(r + 3, end, "-->");
                    } else if (end - r >= 8 && std::memcmp(r + 1, "[CDATA[", 7) == 0) {
                        resume = skipPast(r + 8, end, "]]>");
                    } else {
                        // A document type declaration may hold an internal subset in brackets.
                        int brackets = 0;
                        while (r < end && !(*r == '>' && brackets == 0)) {
                            brackets += (*r == '[') - (*r == ']');
                            ++r;
                        }
                        if (r == end)
                            return false;
                        resume = r;
                    }
                    break;
                } else {
                    state = State::Tag;
                    tagStart = r;
                }
            } else if (state == State::Tag) {
                if (*q == '>') {
                    if (!(q > tagStart && q[-1] == '/') && ++depth > limit)
                        return true;
                    state = State::Text;
                } else {
                    quote = *q;
                    state = State::Quoted;
                }
            } else {
                state = state == State::Quoted ? State::Tag : State::Text;
            }
        }
        p = resume ? resume : p + 64;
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
void decodeWide(const char* text, std::size_t n, std::wstring& out)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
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
            return void(out = utf8ToWide(std::string(text, n)));
        }
        if (i + len > n)
            return void(out = utf8ToWide(std::string(text, n)));
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return void(out = utf8ToWide(std::string(text, n)));
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return void(out = utf8ToWide(std::string(text, n)));
        out[o++] = wchar_t(cp);
        i += len;
    }
    out.resize(o);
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

// One pass over the element's attributes; the first of a repeated attribute counts. Files list
// the attributes in the fields' order, so the search starts after the last field found.
template <class Record, std::size_t N>
void fillFields(const rapidxml::xml_node<char>* node, const Field<Record> (&fields)[N], Record& record)
{
    static_assert(N <= 32, "one bit per field");
    std::uint32_t seen = 0;
    std::size_t next = 0;
    for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        const std::size_t nameSize = a->name_size();
        const char* name = a->name();
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t i = next + k < N ? next + k : next + k - N;
            const std::uint32_t bit = 1u << i;
            if ((seen & bit) || fields[i].length != nameSize || fields[i].name[0] != name[0]
                || std::memcmp(fields[i].name, name, nameSize) != 0)
                continue;
            seen |= bit;
            next = i + 1 < N ? i + 1 : 0;
            const std::size_t length = valueLength(a);
            if (fields[i].narrow)
                (record.*fields[i].narrow).assign(a->value(), length);
            else
                decodeWide(a->value(), length, record.*fields[i].wide);
            break;
        }
    }
}

template <class Record>
void readListEntry(rapidxml::xml_document<char>* document, rapidxml::xml_node<char>* child,
                   std::map<std::string, Record>& map, const char* keyAttribute, std::size_t keySize);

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
    // Files, skins and skills in one walk over the children; each list keeps its document order.
    // A later skill of the same id replaces the earlier one's whole file list.
    for (rapidxml::xml_node<char>* child = e.node()->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::size_t size = child->name_size();
        const char* name = child->name();
        if (size == 4 && std::memcmp(name, "file", 4) == 0) {
            readListEntry(e.document(), child, r.files, "key", 3);
        } else if (size == 4 && std::memcmp(name, "skin", 4) == 0) {
            readListEntry(e.document(), child, r.skins, "name", 4);
        } else if (size == 5 && std::memcmp(name, "skill", 5) == 0) {
            std::string key;
            if (const rapidxml::xml_attribute<char>* id = child->first_attribute("id", 2))
                key = gameDataKeyText(id->value(), valueLength(id));
            std::map<std::string, HeroSkillFileInfo>& files = r.skills[key];
            files.clear();
            for (rapidxml::xml_node<char>* file = child->first_node("file", 4); file; file = file->next_sibling("file", 4))
                readListEntry(e.document(), file, files, "id", 2);
        }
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
    // The parser's document holds its first pool in itself: on the stack it costs no allocation.
    rapidxml::xml_document<char> parsed;
    GameDataXmlDocument document(&parsed, nullptr, sectionName);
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
    // Values sit in attributes only: element text is neither kept as nodes nor as element values.
    try {
        document_->parse<rapidxml::parse_no_data_nodes | rapidxml::parse_no_element_values>(buffer);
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
        decodeWide(a->value(), valueLength(a), target);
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
         child = child->next_sibling(elementName, elementSize))
        readListEntry(list.owner().document(), child, map, keyAttribute, keySize);
}

namespace {

template <class Record>
void readListEntry(rapidxml::xml_document<char>* document, rapidxml::xml_node<char>* child,
                   std::map<std::string, Record>& map, const char* keyAttribute, std::size_t keySize)
{
    GameDataXmlDocument element(document, child, std::string());
    std::string key;
    if (const rapidxml::xml_attribute<char>* a = child->first_attribute(keyAttribute, keySize))
        key = gameDataKeyText(a->value(), valueLength(a));
    // The record is read in place; a later element of the same key replaces the whole record.
    const auto slot = map.try_emplace(std::move(key));
    if (!slot.second)
        slot.first->second = Record();
    readRecord(element, slot.first->second);
}

} // namespace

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

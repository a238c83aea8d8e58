#include "UI/Tut/TutorialProgress.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <functional>
#include <log4cxx/logger.h>
#include <sstream>
#include <vector>

#include "ReadFile.h"
#include "ReplaceFile.h"
#include "Utils/TextConv.h"

// Explicit instantiation of the text input archive for the checked reader below.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

namespace TutProgressDetail {

// Boost's text input archive, except that a string's length is checked against the bytes left
// before the string is sized: a corrupt length would otherwise allocate what the file claims.
class CheckedTextIArchive : public boost::archive::text_iarchive_impl<CheckedTextIArchive>
{
    typedef boost::archive::text_iarchive_impl<CheckedTextIArchive> Base;
    friend class boost::archive::detail::interface_iarchive<CheckedTextIArchive>;
    friend class boost::archive::load_access;

public:
    // The stream holds exactly total bytes from its start.
    CheckedTextIArchive(std::istream& in, std::size_t total)
        : Base(in, 0)
        , total_(total)
    {
        init();
    }
    ~CheckedTextIArchive() override {}

    using Base::load;
    void load(std::string& s)
    {
        std::size_t size = 0;
        *this->This() >> size;
        is.get(); // the one separating character
        const std::streamoff at = is.tellg();
        if (!is || at < 0 || static_cast<std::size_t>(at) > total_ || size > total_ - static_cast<std::size_t>(at))
            boost::serialization::throw_exception(
                boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
        s.resize(size);
        if (size > 0)
            is.read(&s[0], static_cast<std::streamsize>(size));
        if (!is)
            boost::serialization::throw_exception(
                boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
    }

private:
    std::size_t total_;
};

} // namespace TutProgressDetail

namespace boost {
namespace archive {
template class basic_text_iarchive<TutProgressDetail::CheckedTextIArchive>;
template class text_iarchive_impl<TutProgressDetail::CheckedTextIArchive>;
namespace detail {
template class archive_serializer_map<TutProgressDetail::CheckedTextIArchive>;
}
} // namespace archive
} // namespace boost

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("TutProgress");
    return l;
}

// A progress file holds a few dozen bytes per account; anything this large is not one.
const std::size_t kMaxFileSize = 1 << 20;

// Set while saving fails, so a read-only folder is reported once and not on every page.
bool saveFailing = false;

} // namespace

TutorialProgressMap& tutorialProgressMap()
{
    static TutorialProgressMap map;
    return map;
}

namespace TutProgress {

bool has(const TutorialProgressMap& map, const std::string& key)
{
    return map.find(key) != map.end();
}

UserProgresses& get(TutorialProgressMap& map, const std::string& key)
{
    return map.emplace(key, UserProgresses()).first->second;
}

void remove(TutorialProgressMap& map, const std::string& key)
{
    map.erase(key);
}

void writeArchive(std::ostream& out, const TutorialProgressMap& map)
{
    boost::archive::text_oarchive archive(out);
    archive << map;
}

bool readArchive(const std::string& text, TutorialProgressMap& map)
{
    map.clear();
    try {
        std::istringstream in(text);
        TutProgressDetail::CheckedTextIArchive archive(in, text.size());
        archive >> map;
        return true;
    } catch (const std::exception&) {
        // archive_exception for a foreign or malformed archive, bad_alloc/length_error never
        // from a length (checked above), but a foreign count can still be absurd.
    }
    map.clear();
    return false;
}

LoadResult load(const std::wstring& path, TutorialProgressMap& map)
{
    map.clear();
    std::vector<char> bytes;
    const ReadResult read = ReadWholeFile(wideToUtf8(path), kMaxFileSize, bytes);
    if (read == ReadResult::Missing)
        return LoadResult::Missing;
    if (read != ReadResult::Read || !readArchive(std::string(bytes.begin(), bytes.end()), map)) {
        LOG4CXX_WARN(logger(), "tutorial progress file is unreadable, ignored: " << wideToUtf8(path));
        return LoadResult::Unreadable;
    }
    return LoadResult::Loaded;
}

bool save(const std::wstring& path, const TutorialProgressMap& map)
{
    return save(path, map, std::function<void(const std::string&)>());
}

bool save(const std::wstring& path, const TutorialProgressMap& map,
          const std::function<void(const std::string& tempPath)>& beforeRename)
{
    bool written = false;
    try {
        std::ostringstream out;
        writeArchive(out, map);
        // A new file beside the old one, renamed over it: a reader never sees half a file, and
        // a link planted at its name is replaced, never followed.
        const ReplaceResult result = ReplaceFileContents(wideToUtf8(path), out.str(), beforeRename);
        if (result == ReplaceResult::TempReplaced)
            LOG4CXX_WARN(logger(), "the temporary tutorial progress file was replaced before its rename; not saved: "
                                       << wideToUtf8(path));
        written = result == ReplaceResult::Written;
    } catch (const std::exception& e) {
        LOG4CXX_DEBUG(logger(), "tutorial progress archive: " << e.what());
    }
    if (!written && !saveFailing)
        LOG4CXX_WARN(logger(), "tutorial progress file cannot be written, progress is kept in memory only: "
                                   << wideToUtf8(path));
    saveFailing = !written;
    return written;
}

} // namespace TutProgress

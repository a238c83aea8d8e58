// herobench-host: loads the exporter plug-in and runs it the way the engine does, over a data folder.
#include <boost/program_options.hpp>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace po = boost::program_options;

namespace
{
// dlsym hands back an untyped pointer, so the compiler cannot check this signature against the
// plug-in's MainProc; the two have to be changed together.
typedef bool (*MainProcFn)(const std::wstring*);

// Reads the /proc link to the running executable, so the default paths follow the program and not
// the working directory, which serves only when the link cannot be read.
fs::path exeDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}
} // namespace

// Exit codes: 64 for a bad command line, 1 when the data folder or plug-in cannot be used, 2 when
// the export ran but left an output unwritten, 0 for help or a full export.
int main(int argc, char** argv)
{
    const fs::path here = exeDir();
    // With the program in /opt/bench/bin this becomes /opt/bench/lib/herobench.so; the ".." is
    // resolved in the text alone.
    std::string plugin = (here / ".." / "lib" / "herobench.so").lexically_normal().string();
    std::string data = (here / "exporter-sample").string();
    std::string text;

    po::options_description desc("Exports hero, ability, item and guide data into ../Tool/HeroBench/ "
                                 "(relative to the working directory)");
    desc.add_options()("help,h", "this text")("plugin,p", po::value(&plugin)->default_value(plugin),
                                              "exporter plug-in to load")(
        "data,d", po::value(&data)->default_value(data), "game data folder (entity files, string tables, guides)")(
        "text,t", po::value(&text)->default_value(""), "text handed to the entry point (not used by it)");
    po::variables_map vm;
    try
    {
        po::store(po::parse_command_line(argc, argv, desc), vm);
        // notify is what copies the parsed values into plugin, data and text, so they must not be
        // used for the run before it.
        po::notify(vm);
    }
    catch (const po::error& e)
    {
        std::cerr << "herobench-host: " << e.what() << "\n" << desc << "\n";
        return 64;
    }
    if (vm.count("help") != 0)
    {
        std::cout << desc << "\n";
        return 0;
    }

    std::error_code ec;
    // With an error code passed in, a missing or unreadable path gives false instead of an
    // exception.
    if (!fs::is_directory(data, ec))
    {
        std::cerr << "herobench-host: data folder " << data << " not found\n";
        return 1;
    }
    // The engine finds the game's files below its root folder.
    const std::string root = fs::absolute(data, ec).string();
    // Set before the plug-in is loaded, so code that runs during loading sees it too. The last
    // argument replaces a value inherited from the shell.
    setenv("VEL_ROOT_DIR", root.c_str(), 1);

    // RTLD_NOW resolves the plug-in's functions here, so a missing one is reported as a load error
    // and does not end the run halfway through an export.
    void* handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        std::cerr << "herobench-host: cannot load " << plugin << ": " << dlerror() << "\n";
        return 1;
    }
    auto entry = reinterpret_cast<MainProcFn>(dlsym(handle, "MainProc"));
    if (entry == nullptr)
    {
        std::cerr << "herobench-host: " << plugin << " has no MainProc\n";
        dlclose(handle);
        return 1;
    }
    // Each output is written as a new file renamed over the old one: a file still on the inode it
    // had before the run is the last run's, not this one's.
    struct Output
    {
        fs::path path;
        bool existed;
        struct stat before;
    };
    // The snapshot has to be complete before entry runs, as it is the only record of the old
    // files. The before field means something only where existed is true.
    std::vector<Output> outputs;
    for (const char* name : {"Hero.json", "HeroSkill.json", "HeroGoods.json", "Goods.json", "GoodsCategory.json",
                             "Qor.json"})
    {
        Output o{fs::path("../Tool/HeroBench") / name, false, {}};
        o.existed = ::stat(o.path.c_str(), &o.before) == 0;
        outputs.push_back(o);
    }

    const std::wstring arg(text.begin(), text.end());
    entry(&arg); // always false: the engine ignores the result
    dlclose(handle);

    int missing = 0;
    // The loop goes through all outputs before the exit code is chosen, so one run names each file
    // that is missing.
    for (const Output& o : outputs)
    {
        struct stat after;
        // A regular file counts when it is new or its device or inode changed: inode 4711 before
        // and 4720 after is written, 4711 both times is the last run's file.
        const bool written = ::stat(o.path.c_str(), &after) == 0 && S_ISREG(after.st_mode) &&
                             (!o.existed || after.st_dev != o.before.st_dev || after.st_ino != o.before.st_ino);
        if (!written)
        {
            std::cerr << "herobench-host: " << o.path.string() << " was not written\n";
            ++missing;
        }
    }
    if (missing != 0)
        return 2;
    std::cout << "herobench-host: exported six files into "
              << fs::absolute("../Tool/HeroBench", ec).lexically_normal().string() << "\n";
    return 0;
}

/*
 * Finds the program's run-time data files. It tries the program folder first, then the installed
 * data folder, and returns the first path that exists. The named finders and their running-program
 * wrappers only supply the relative path and ProgramFolder().
 */
#include "app/main/ProgramDataFiles.h"

#include "platform/rtl/Files.h"

namespace tovrel {

namespace {

constexpr std::string_view kSound = "sounds/ring001.wav";
constexpr std::string_view kHelpPage = "help/index.html";
constexpr std::string_view kReadme = "README.md";

} // namespace

std::string InstalledDataFolder(const std::string& programFolder)
{
    // Set by the build from the install layout (bin/ → ../share/tovrel).
    return programFolder + TOVREL_DATA_FROM_PROGRAM + "/";
}

std::string FindProgramDataFile(const std::string& programFolder, std::string_view relative)
{
    // candidate is a fresh copy on each pass, so appending `relative` leaves programFolder alone.
    // For example, "/opt/t/bin/" with "README.md" tries "/opt/t/bin/README.md" first, then the
    // same name under the installed data folder.
    for (std::string candidate : {programFolder, InstalledDataFolder(programFolder)})
        if (candidate += relative; FileExists(candidate))
            return candidate;
    return {};
}

std::string FindAfterBatchSound(const std::string& programFolder)
{
    return FindProgramDataFile(programFolder, kSound);
}

std::string FindHelpPage(const std::string& programFolder)
{
    return FindProgramDataFile(programFolder, kHelpPage);
}

std::string FindReadme(const std::string& programFolder)
{
    return FindProgramDataFile(programFolder, kReadme);
}

std::string AfterBatchSoundFile()
{
    return FindAfterBatchSound(ProgramFolder());
}

std::string HelpPageFile()
{
    return FindHelpPage(ProgramFolder());
}

std::string ReadmeFile()
{
    return FindReadme(ProgramFolder());
}

std::string SupportMailAddress()
{
    return TOVREL_SUPPORT_MAIL;
}

} // namespace tovrel

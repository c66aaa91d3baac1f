#pragma once
// Files the program reads at run time besides its compiled-in data. In a
// build tree they sit beside the executable (sounds/ring001.wav,
// help/index.html, README.md); an installed program finds them in its data folder
// under the same prefix (<prefix>/share/tovrel/sounds/ring001.wav), so it
// runs from any prefix.
#include <string>
#include <string_view>

namespace tovrel {

// The data folder of a program installed in `programFolder`, with a
// trailing "/".
std::string InstalledDataFolder(const std::string& programFolder);

// A data file (`relative` to the data folder) of a program in
// `programFolder` (with its trailing "/"): the copy beside the program first,
// then the installed one; empty when neither exists.
std::string FindProgramDataFile(const std::string& programFolder, std::string_view relative);

// The after-batch sound, the help page and the project's README (the
// program's home page: the project has no web site), found as above.
std::string FindAfterBatchSound(const std::string& programFolder);
std::string FindHelpPage(const std::string& programFolder);
std::string FindReadme(const std::string& programFolder);

// The same for the running program.
std::string AfterBatchSoundFile();
std::string HelpPageFile();
std::string ReadmeFile();
// The address the about box's support link writes to: the one the build
// names (TOVREL_SUPPORT_MAIL), empty when it names none.
std::string SupportMailAddress();

} // namespace tovrel

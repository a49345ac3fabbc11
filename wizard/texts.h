// The wizard's words: the titles and the text of every box it shows, as the operator sees them.
// Paragraphs are joined by CR LF (the message boxes show them as line breaks).
#pragma once

#include <string>
#include <string_view>

namespace tv::wiz {

inline constexpr std::string_view kTitle = "MasterList Setup";
// The boxes titled with the program's own name.
inline constexpr std::string_view kProgramTitle = "Onboardix";

inline constexpr std::string_view kAskCreate =
    "It appears that your Master List is missing or invalid.  Would you like to create one now?";
inline constexpr std::string_view kMustMakeList =
    "You must make a master list before this Front End will function properly.";
inline constexpr std::string_view kAskMameCfg =
    "***NOTE:  Read the following prompts carefully!!****\r\n\r\n"
    "Now would be a good time to check your settings regarding where mame is.  Press Yes to open "
    "the mame.cfg.  When you have finished save and close the file to continue.\r\n\r\n"
    "****Note:  You MUST have this file pointing to a valid mame exe or setup cannot continue.****";
inline constexpr std::string_view kAskCatver =
    "Ok now would be a good time to update your Catver.ini.  If you wish to do so press Yes and "
    "the site will be launched so you can go download it.  Save it to your \\list "
    "generator\\catvers\\ folder.  When it's done extract the contained catver.ini and press ok "
    "at the following prompt to continue. ";
inline constexpr std::string_view kSaveZip =
    "Save the zip to \\list generator\\catvers\\.  Extract the contents To the same folder  Press "
    "Ok when you are completely finshed with this task.";
inline constexpr std::string_view kAskDirs =
    "Before we generate the list we should make sure your searchstrings and rom paths are "
    "correct.  Press Yes to open the dirs.ini. Save and close the file to continue. Make sure the "
    "artwork paths and rom paths are correct before continuing.";
inline constexpr std::string_view kGenerate = "Ok now let's generate that list.  Press Ok to start";
// Holds a step while an editor that could not be waited for is open.
inline constexpr std::string_view kPressOkWhenSaved =
    "Press OK when you have saved and closed the file";

// The category file's download address when frontend.ini ([Setup] CatverAddress) names none.
inline constexpr std::string_view kDefaultCatverAddress =
    "https://www.progettosnaps.net/catlist/files/catver.zip";

std::string FoundMame(std::string_view program);
std::string NoMame(std::string_view why);
std::string NoBrowser(std::string_view address);
std::string NoEditor(std::string_view file);
std::string NoGenerator(std::string_view where);

}  // namespace tv::wiz

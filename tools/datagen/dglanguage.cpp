// The English user-interface text file (language/en.uitxt): one "+key#text" line for every key
// the program looks up, the text being the program's own English fallback, so that the file
// and the built-in texts agree.

#include <string>

#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

namespace {

// One row of the language file. WriteLanguage turns each row of the table below into one line.
// Both members point to string literals, so a row owns no memory and the table needs no clean-up.
struct UiText {
    // Written to the file as it stands, without passing through Escaped, so it has to be free of
    // line ends and of the number sign that separates key from text. Case and punctuation are part
    // of the key: menu/file-Exit and menu/file/exit are two separate entries.
    const char *key;
    // Must not be null, because Escaped reads it up to the terminating zero without a test. Real
    // line feeds and tabs belong here, and Escaped turns them into the two-character form when the
    // file is written. An empty string is allowed and gives a line that ends right after the
    // number sign.
    const char *text;  // "\n" written as the file's escape
};

// The rows stand in the byte order of their keys, and no key occurs twice. Both are kept by hand:
// WriteLanguage neither sorts nor looks for duplicates, so a key entered twice would give two
// lines in the file. In byte order a hyphen comes before a slash and a slash before the letters,
// which is why menu/file-Exit stands before menu/file/exit and both stand before menu/fileMenu.
// Where a long text is split over several literals, the compiler joins them into one string, so
// the split leaves no trace in the file.
const UiText uiText[] = {
    {"aboutdlg/title", "About KARVELON SIMULATOR"},
    {"aboutdlg/version", "VERSION"},
    {"airdlg/aaamshort", "A-AAM(Short Range)"},
    {"airdlg/aammid", "AAM(Mid Range)"},
    {"airdlg/aamshort", "AAM(Short Range)"},
    {"airdlg/aerobatic", "Aerobatic"},
    {"airdlg/agm", "AGM"},
    {"airdlg/aircraft", "Aircraft"},
    {"airdlg/aircrafttab", "Aircraft"},
    {"airdlg/attacker", "Attacker"},
    {"airdlg/bomb250", "BOM(250lb)"},
    {"airdlg/bomb500", "BOM(500lb)"},
    {"airdlg/bomb500hd", "BOM(500lb-HD)"},
    {"airdlg/bomber", "Bomber"},
    {"airdlg/categorytab", "Category"},
    {"airdlg/fighter", "Fighter"},
    {"airdlg/flarepod", "Chaff/Flare Pod"},
    {"airdlg/fuel", "Fuel(%)"},
    {"airdlg/fueltank", "FUEL TANK"},
    {"airdlg/loadingtab", "Loading"},
    {"airdlg/normal", "Normal"},
    {"airdlg/rocket", "Rocket"},
    {"airdlg/search", "Search"},
    {"airdlg/smoke", "Smoke"},
    {"airdlg/smoke/samecolor", "Same Color for All Smoke Generators"},
    {"airdlg/trainer", "Trainer"},
    {"airdlg/utility", "Utility"},
    {"airdlg/ww2attacker", "WW2 Attacker"},
    {"airdlg/ww2bomber", "WW2 Bomber"},
    {"airdlg/ww2divebomber", "WW2 Dive Bomber"},
    {"airdlg/ww2fighter", "WW2 Fighter"},
    {"common/autolanguage", "Language Auto Select"},
    {"common/cancel", "Cancel"},
    {"common/close", "Close"},
    {"common/delete", "Delete"},
    {"common/english", "English"},
    {"common/error", "Error!"},
    {"common/field", "Field"},
    {"common/general", "General"},
    {"common/mission", "Mission"},
    {"common/no", "No."},
    {"common/ok", "OK"},
    {"common/startpos", "StartPos"},
    {"common/yes", "Yes."},
    {"deletefltdlg/delete", "Yes (Y)"},
    {"deletefltdlg/message", "Delete Current Flight?"},
    {"deletefltdlg/notdelete", "No (N)"},
    {"dlg/autopilot/circle", "Circle"},
    {"dlg/autopilot/disengage", "Disengage Autopilot"},
    {"dlg/autopilot/fly_hdgbug", "Fly Heading Bug"},
    {"dlg/autopilot/straight_level", "Straight and Level"},
    {"dlg/autopilot/takeoff", "Take Off"},
    {"dlg/confirmexit/message", "Confirm Exit?"},
    {"dlg/confirmreset/confirmreset", "Confirm Reset?"},
    {"dlg/confirmreset/message", "All Selected Configurations will be reset to the initial condition.\nPlease confirm."},
    {"dlg/confirmreset/nodontreset", "No. Don't Reset"},
    {"dlg/confirmreset/yesreset", "Yes. Reset."},
    {"dlg/reset/assignment", "Key/Btn/Joystick Assignments"},
    {"dlg/reset/blockedip", "Blocked IP Addresses"},
    {"dlg/reset/configuration", "Configuration"},
    {"dlg/reset/exit", "Exit"},
    {"dlg/reset/firststartfile", "First-Start File"},
    {"dlg/reset/netconfig", "Network Configuration"},
    {"dlg/reset/notremoved", "These files were not removed:"},
    {"dlg/reset/option", "Option"},
    {"dlg/reset/prevflight", "Previous Flight"},
    {"dlg/reset/prevwindowpos", "Previous Window Position"},
    {"dlg/reset/reset", "Reset"},
    {"dlg/reset/title", "KARVELON SIMULATOR RESET TOOL"},
    {"errmsg/createflt", "Please create or open flight first"},
    {"errmsg/noprevflt", "Previous Mission Data is not available or corrupted."},
    {"exitdlg/backtomenu", "Back to Menu (N)"},
    {"exitdlg/exit", "Exit (Y)"},
    {"exitdlg/message", "Exit Program?"},
    {"firstdlg/1stline", "(This message is shown automatically when the program is launched \nfor the first time after the installation.)"},
    {"firstdlg/2ndline", "Thank you for downloading KARVELON!  The latest version\nand the news of the project are on its web site:"},
    {"firstdlg/3rdline", "You can also directly go to the download page by:"},
    {"firstdlg/4thline", "Enjoy KARVELON!  Thank you!"},
    {"firstdlg/5thline", "The Karvelon developers"},
    {"gndtoairdlg/enemytab", "Enemy"},
    {"joycalib_axiscycle", "Move Axis All the Way Up and Down Several Times and Press SPACE key"},
    {"joycalib_axisneutral", "Center Axis and Press SPACE key"},
    {"joycalib_calib", "Calibrate Axes"},
    {"joycalib_caliberase", "Erase All Calibration Data"},
    {"joycalib_fileexit", "Exit"},
    {"joycalib_next", "Next >>"},
    {"joycalib_stickcircle", "Make Complete Circle with the Stick Several Times and Press SPACE key"},
    {"joycalib_stickneutral", "Center Joystick and Press SPACE key"},
    {"maindlg/create", "Create New Flight"},
    {"maindlg/flynow", "Fly Now!"},
    {"maindlg/open", "Load Flight"},
    {"maindlg/playrecord", "Play Record"},
    {"maindlg/retry", "Retry Previous Flight"},
    {"maindlg/save", "Save Flight"},
    {"maindlg/showconsole", "Show Console"},
    {"menu/file", "File"},
    {"menu/file-Exit", "Exit (X)"},
    {"menu/file/exit", "Exit"},
    {"menu/file/recent", "Recent Files"},
    {"menu/fileMenu", "File(F)"},
    {"menu/help-About", "About KARVELON (A)"},
    {"menu/help-DefKeyEnglish", "Default Key Strokes and Controls - (N)"},
    {"menu/help-DefKeyJapanese", "Default Key Strokes and Controls - Japanese (P)"},
    {"menu/help-HelpEnglish", "Help - English (E)"},
    {"menu/help-HelpJapanese", "Help - Japanese (J)"},
    {"menu/help-SupportKarvelon", "Support KARVELON Project"},
    {"menu/helpMenu", "Help(H)"},
    {"menu/option-JoyCalib", "Calibrate Joystick(J)"},
    {"menu/optionMenu", "Option(O)"},
    {"menu/simulation-Create", "Create New Flight (C)"},
    {"menu/simulation-Fly", "Fly (F)"},
    {"menu/simulation-Retry", "Retry Previous Flight (V)"},
    {"menu/simulationMenu", "Simulation(S)"},
    {"misc/firststartrecordfailure",
     "Failed to record the first launch of the program.\nPlease ask the system administrator to start this\nprogram once, or to give you write-access right\n"
     "of the KARVELON install directory.\n"},
    {"misc/initialized", "The configuration has been initialized."},
    {"newfltdlg/addcomair", "Add Computer Aircrafts"},
    {"newfltdlg/allowagm", "Allow AGM"},
    {"newfltdlg/allowbomb", "Allow Bomb"},
    {"newfltdlg/allowheavybomber", "Allow Heavy Bomber"},
    {"newfltdlg/allowstealth", "Allow Stealth"},
    {"newfltdlg/changewingman1", "Change Wingman 1"},
    {"newfltdlg/changewingman2", "Change Wingman 2"},
    {"newfltdlg/changewingman3", "Change Wingman 3"},
    {"newfltdlg/changewingman4", "Change Wingman 4"},
    {"newfltdlg/changewingman5", "Change Wingman 5"},
    {"newfltdlg/createnewflight", "=== Create New Flight ==="},
    {"newfltdlg/day", "Day"},
    {"newfltdlg/environment", "Environment"},
    {"newfltdlg/flynow", "Fly Now"},
    {"newfltdlg/formation", "Formation"},
    {"newfltdlg/jet", "Jet"},
    {"newfltdlg/maxnumattacker", "Max Number of Attackers"},
    {"newfltdlg/night", "Night"},
    {"newfltdlg/nousablegndobj", "No usable ground object is in this map."},
    {"newfltdlg/overcast", "Overcast Layer"},
    {"newfltdlg/overcastfloor", "Floor"},
    {"newfltdlg/overcastthickness", "Thickness"},
    {"newfltdlg/selectair", "Change Player Airplane"},
    {"newfltdlg/specifyenvironment", "Specify Environment"},
    {"newfltdlg/visibility", "Visibility(mile)"},
    {"newfltdlg/weather", "Weather"},
    {"newfltdlg/winddir", "Wind Dir"},
    {"newfltdlg/windspd", "Wind Speed(kt)"},
    {"newfltdlg/wingman", "Wingmen"},
    {"newfltdlg/ww2", "Ww2"},
    {"nojoystickdlg/dontshowagain", "Don't show this message again."},
    {"nojoystickdlg/message",
     "Joystick is not connected or configured.  If you would like to \nuse a KEYBOARD or a MOUSE as a joystick, go to\nOption -> Config "
     "Key/Mouse/Joystick Assignment, \nand assign a \nkeyboard or a mouse to elevator and aileron.\n\n(The mouse is assigned to elevator and aileron "
     "temporarily.)"},
    {"resultdlg/airtoairkill", "Killed %d aircrafts"},
    {"resultdlg/airtoairpenalty", "Air-to-air Penalty: %d"},
    {"resultdlg/airtoairscore", "Air-to-air Score: %d"},
    {"resultdlg/airtogndkill", "Killed %d ground targets"},
    {"resultdlg/airtogndpenalty", "Air-to-ground Penalty: %d"},
    {"resultdlg/airtogndscore", "Air-to-ground Score: %d"},
    {"resultdlg/alivedead", "Alive:%d Destroyed:%d"},
    {"resultdlg/facilities", "Vehicles/Facilities"},
    {"resultdlg/failure", "MISSION FAILED."},
    {"resultdlg/failure/airstrike", "FAILURE: Too few ground targets have been destroyed. (Destroyed=%d, Needed=%d)"},
    {"resultdlg/failure/earlytermination", "FAILURE: You terminated the mission in the middle."},
    {"resultdlg/failure/failedtodestroy", "FAILURE: Failed to destroy %s"},
    {"resultdlg/failure/failedtoescort", "FAILURE: %s has not landed."},
    {"resultdlg/failure/failedtokill", "FAILURE: Failed to kill %s"},
    {"resultdlg/failure/failedtokillall", "FAILURE: Failed to kill all enemy aircrafts."},
    {"resultdlg/failure/failedtoprotect", "FAILURE: %s has been destroyed."},
    {"resultdlg/failure/groundloss", "FAILURE: Too many vehicles/facilities have been destroyed. (Survived=%d, Needed=%d)"},
    {"resultdlg/failure/kia", "FAILURE: You are killed in action."},
    {"resultdlg/failure/misseddestination", "FAILURE: You failed to land at the destination."},
    {"resultdlg/finalstate", "Final State: %s"},
    {"resultdlg/missiongoal", "Mission Goal"},
    {"resultdlg/noaircombat", "No air combat"},
    {"resultdlg/noairstrike", "No air strike"},
    {"resultdlg/scoredtail", "Score Detail"},
    {"resultdlg/state/dead", "Dead"},
    {"resultdlg/state/flying", "Still flying, not landed"},
    {"resultdlg/state/landed", "Landed"},
    {"resultdlg/state/landedstatic", "Landed and safely stopped"},
    {"resultdlg/state/overrun", "Overrun"},
    {"resultdlg/state/unknown", "Unknown"},
    {"resultdlg/success", "SUCCESS!"},
    {"resultdlg/success/airstrike", "SUCCESS: %d ground targets have been destroyed."},
    {"resultdlg/success/arriveddestination", "SUCCESS: You landed at the destination."},
    {"resultdlg/success/destroyed", "SUCCESS: %s has been destroyed"},
    {"resultdlg/success/escorted", "SUCCESS: %s has landed safely."},
    {"resultdlg/success/groundsurvive", "SUCCESS: %d vehicles/facilities survived."},
    {"resultdlg/success/killed", "SUCCESS: %s has been killed"},
    {"resultdlg/success/killedall", "SUCCESS: All enemy aircrafts hav been killed."},
    {"resultdlg/success/protected", "SUCCESS: %s has survived."},
    {"resultdlg/summary", "Summary"},
    {"resultdlg/totalscore", "Total score: %d"},
    {"resultdlg/usedaircraft", "Player flew: %s"},
    {"supportdlg/1stline",
     "(This page is shown by itself at the first\nstart after the installation.  Open it again\nfrom Help -> \"Support KARVELON Project\".)"},
    {"supportdlg/2ndline", "KARVELON is free, but keeping the project going (the\nweb site, the servers, the test machines) costs its\ndevelopers money.  If "
                           "you like the program, please\nsupport it in one of the ways below."},
    {"supportdlg/3rdline", "1. Buy one of the developers' other programs from\n   the download page:"},
    {"supportdlg/4thline-1", "2. Shop at an online shop, entering it through the\n   shop link on the Karvelon web site:"},
    {"supportdlg/4thline-2", ""},
    {"supportdlg/4thline-3", "   and place your order there: any purchase counts\n   when the shop was entered through that link."},
    {"supportdlg/5thline-1", "3. Visit the sponsors listed there:"},
    {"supportdlg/5thline-2", ""},
    {"supportdlg/6thline", "Thank you for supporting the KARVELON project!"},
};

// The text with line ends and tabs written as the file's escapes.
std::string Escaped(const char *text)
{
    // Collected in a new string because the result can be longer than the input: a line feed or a
    // tab takes two characters in place of one.
    std::string out;
    // Stops at the terminating zero, so an empty text gives an empty string. Going byte by byte
    // also suits UTF-8 texts: the bytes of a multi-byte character are all 0x80 or above and cannot
    // be mistaken for a line feed or a tab.
    for (const char *c = text; *c != 0; ++c) {
        // An entry has to stay on one line. A raw line feed would cut it short, and the rest of
        // the text would start a line of its own without the leading plus sign that marks an
        // entry.
        if (*c == '\n') {
            // Adds two characters, a backslash and the letter n. The text of
            // dlg/confirmreset/message therefore stays on one line, with this pair between
            // "condition." and "Please confirm."
            out += "\\n";
        } else if (*c == '\t') {
            // Two characters again, a backslash and the letter t, so that the tab stays visible in
            // the file.
            out += "\\t";
        } else {
            // Spaces and percent signs pass through unchanged. The indentation of the continued
            // lines in the supportdlg texts is kept, and so are placeholders such as %d and %s.
            // Their number, order and kind have to stay those of the program's own text: "Alive:%d
            // Destroyed:%d" takes two integers, the living first.
            out += *c;
        }
    }
    return out;
}

// Builds the complete file in memory and hands it over in one call. The result depends on nothing
// but the table and the heading line, so each run gives the same bytes. The --check mode needs
// this, because it compares the files in the directory with what the modules make. A date or a
// counter in the text would make that comparison fail.
KXRESULT WriteLanguage(KxDatagenFiles &files)
{
    // The heading does not begin with a plus sign, so by the rule it states it is not an entry
    // itself. Its line feed is needed to let the first entry start on a new line.
    std::string text = "Karvelon user-interface texts, English. Lines starting with + are entries: key # text.\n";
    // Table order is file order, so moving a row changes the file even when no text changes, and
    // --check then reports a difference until the data is made again.
    for (const UiText &t : uiText) {
        // The explicit std::string at the front is needed because two plain character pointers
        // cannot be added. The row common/no gives "+common/no#No." and a real line feed, which
        // ends the entry. That line feed is added after Escaped has run and so is not turned into
        // an escape.
        text += std::string("+") + t.key + "#" + Escaped(t.text) + "\n";
    }
    // The path is relative to the directory named on the command line. The result of AddText
    // becomes the result of the module, so a failure here is passed on to the caller instead of
    // being dropped.
    return files.AddText("language/en.uitxt", text);
}

}  // namespace

// Registers the writer. WriteLanguage sits in an unnamed namespace and cannot be named from
// another source file, so this line has to stay in this file and after the function. Nothing else
// here refers to the function, and without the registration it would not run.
KX_DATAGEN_MODULE(language, WriteLanguage)

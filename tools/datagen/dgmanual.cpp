// The short manual pages that the help commands open (document/english.html, control.html,
// japanese.html, controlj.html). The control pages list the ready-made key and joystick
// assignment, read from the control assignment itself, so they always match the program.

#include <string>

#include "app/wzcontrolassignment.h"
#include "app/wzcontrolfunction.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

namespace {

// For text between tags only: quotation marks are left alone, so the result is not meant for
// attribute values. The text must not be null, which ControlTables checks before it calls.
std::string Html(const char *text)
{
    std::string out;
    for (const char *c = text; *c != 0; ++c) {
        // Each input character is looked at once and the output is not read again, so the
        // ampersand of a new "&lt;" is not escaped a second time.
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

// Title and body go in unescaped, so they have to be valid HTML already. The title is used twice,
// as window title and as heading. The page declares UTF-8, so the Japanese literals must reach it
// in that encoding.
std::string Page(const char *language, const char *title, const std::string &body)
{
    return std::string("<!DOCTYPE html>\n<html lang=\"") + language + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n" + body + "</body>\n</html>\n";
}

// Two tables: every button function of the ready-made set that has a key, with its key, then
// the axes of the first joystick.
std::string ControlTables(const char *functionHeading, const char *keyHeading, const char *axisHeading, const char *axisNumberHeading)
{
    const WzControlAssignment assignment;  // the ready-made set for the first joystick
    std::string body = std::string("<table>\n<tr><th>") + functionHeading + "</th><th>" + keyHeading + "</th></tr>\n";
    for (int function = 0; function < WZBUTTONFUNCTION_NUMFUNCTION; ++function) {
        // Key 0 stands for "no key" here. It is tested below together with the labels, so a
        // function without a key or without a label gets no row.
        const int key = assignment.FindKeyByFunction((WZBUTTONFUNCTION)function);
        const char *label = WzGetButtonFuncLabel(function);
        const char *keyLabel = WzGetKeyLabel(key);
        if (key != 0 && label != nullptr && keyLabel != nullptr) {
            body += "<tr><td>" + Html(label) + "</td><td>" + Html(keyLabel) + "</td></tr>\n";
        }
    }
    body += std::string("</table>\n<table>\n<tr><th>") + axisHeading + "</th><th>" + axisNumberHeading + "</th></tr>\n";
    for (int function = 0; function < WZAXISFUNCTION_NUMFUNCTION; ++function) {
        // Filled in by FindAxisByFunction through references. The order of the tests below
        // matters: joyId means something only after the call has returned KXTRUE, and 0 is the
        // first joystick.
        int joyId = -1, joyAxis = -1;
        KXBOOL reverse = KXFALSE;
        const char *label = WzGetAxisFuncLabel(function);
        if (label != nullptr && assignment.FindAxisByFunction(joyId, joyAxis, reverse, (WZAXISFUNCTION)function) == KXTRUE && joyId == 0) {
            // The axis number is printed as stored, without adding one: a reversed axis 2 shows as
            // "2 (reversed)".
            body += "<tr><td>" + Html(label) + "</td><td>" + std::to_string(joyAxis) + (reverse == KXTRUE ? " (reversed)" : "") + "</td></tr>\n";
        }
    }
    return body + "</table>\n";
}

// Ready HTML that must not pass through Html, which would turn its tags into visible text. The
// link has no folder part, so control.html has to lie beside this page.
const char *const englishBody =
    "<p>Karvelon is a flight simulator: fly an aircraft or drive a ground vehicle over terrain, airports, carriers and ground objects, "
    "alone, with computer pilots or over the network.</p>\n"
    "<h2>Starting a flight</h2>\n"
    "<p>Choose an aircraft, a field and a start position, then fly. Free flight, landing practice, air combat, formations, air shows and "
    "replays of recorded flights start from the menus.</p>\n"
    "<h2>Controls</h2>\n"
    "<p>The keys and joystick axes are listed on the <a href=\"control.html\">control page</a>. They can be changed in the control "
    "assignment dialog and are kept in the configuration directory.</p>\n"
    "<h2>Data</h2>\n"
    "<p>The aircraft types are listed in aircraft/air*.lst, the ground objects in ground/gro*.lst and the fields in scenery/sce*.lst below the "
    "program directory or below the user's Karvelon directory. Each list line names a definition file, a visual model and a collision "
    "model. The sample data that comes with Karvelon is made by its own generator from public, approximate figures.</p>\n"
    "<h2>Settings and files</h2>\n"
    "<p>The settings, the control assignment and the error file are kept in the user's Karvelon configuration directory; "
    "KarvelonResetTool deletes them to start afresh.</p>\n";

// Has the same sections in the same order as englishBody, so a change to one usually needs the
// same change in the other. It links to controlj.html.
const char *const japaneseBody =
    "<p>Karvelon はフライトシミュレーターです。地形、空港、空母、地上物の上で航空機を操縦し、地上車両を運転できます。"
    "一人で、コンピューターのパイロットと、またはネットワークで飛べます。</p>\n"
    "<h2>飛行の開始</h2>\n"
    "<p>航空機、飛行場、開始位置を選んで飛行します。自由飛行、着陸練習、空中戦、編隊飛行、エアショー、記録した飛行の再生はメニューから始めます。</p>\n"
    "<h2>操作</h2>\n"
    "<p>キーとジョイスティックの軸は<a "
    "href=\"controlj.html\">操作のページ</a>にあります。操作の割り当てのダイアログで変更でき、設定ディレクトリに保存されます。</p>\n"
    "<h2>データ</h2>\n"
    "<p>航空機は aircraft/air*.lst、地上物は ground/gro*.lst、飛行場は scenery/sce*.lst に、プログラムのディレクトリまたは利用者の Karvelon "
    "ディレクトリの下で一覧にされます。Karvelon に付属するサンプルデータは、公開されたおおよその数値から Karvelon 自身の生成プログラムが作ったものです。</p>\n"
    "<h2>設定とファイル</h2>\n"
    "<p>設定、操作の割り当て、エラーファイルは利用者の Karvelon 設定ディレクトリに保存されます。KarvelonResetTool はそれらを削除して初期状態に戻します。</p>\n";

// Builds both control pages first, then adds the four files.
KXRESULT WriteManualPages(KxDatagenFiles &files)
{
    // Only the headings passed in differ between the languages; the function and key labels come
    // from the same calls for both pages.
    const std::string englishControls =
        "<p>The ready-made assignment of the keyboard and of the first joystick. <a href=\"english.html\">Back to the help page</a>.</p>\n" +
        ControlTables("Function", "Key", "Axis function", "Joystick axis");
    const std::string japaneseControls =
        "<p>キーボードと一台目のジョイスティックの標準の割り当てです。<a href=\"japanese.html\">ヘルプのページに戻る</a>。</p>\n" +
        ControlTables("機能", "キー", "軸の機能", "ジョイスティックの軸");
    // The chain stops at the first file that cannot be added. The files added before it stay in
    // the collection, and the caller learns of the failure from KXERR.
    if (files.AddText("document/english.html", Page("en", "Karvelon help", englishBody)) != KXOK ||
        files.AddText("document/control.html", Page("en", "Karvelon controls", englishControls)) != KXOK ||
        files.AddText("document/japanese.html", Page("ja", "Karvelon ヘルプ", japaneseBody)) != KXOK ||
        files.AddText("document/controlj.html", Page("ja", "Karvelon の操作", japaneseControls)) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

}  // namespace

// The writer is local to this file, so it is registered here, after its definition.
KX_DATAGEN_MODULE(manualpages, WriteManualPages)

#ifndef WZ_APP_WZFIRSTSTART_H
#define WZ_APP_WZFIRSTSTART_H

#include "app/wzcommandparameter.h"
#include "base/kxdefs.h"

// The first launch of this version, handled once at start-up:
// - -deletefirststart removes the first-launch records, -preparerelease removes the
//   user's files that a release must not carry (WzRemoveReleaseFiles); either way this is
//   not a first launch;
// - otherwise a record that opens means an earlier launch ("Detected <file>");
// - on a first launch the chat-log directory is made and every record written; when not
//   one could be written, recordFailed says so (the user is to be told).
struct WzFirstStart {
    KXBOOL firstStart = KXTRUE;
    KXBOOL recordFailed = KXFALSE;
};
WzFirstStart WzHandleFirstStart(const WzCommandParameter &commandParameter);

// The dated vote prompt: up to the last day of the vote (wzVotePromptLastDate), and only
// once, the vote-prompt file is written with an invitation to vote and the prompt is to be
// shown (KXTRUE). Never after -deletefirststart or -preparerelease. today is YYYYMMDD.
const int wzVotePromptLastDate = 20100315;
KXBOOL WzHandleVotePrompt(const WzCommandParameter &commandParameter, int today);

// Removes, each announced by "Removing <file>": the vote-prompt file, the first-launch
// records, the previous flight, the font settings, the window size, the error file, the
// server address history, the blocked addresses, the chat logs (*.txt) and the debug file.
void WzRemoveReleaseFiles(void);

#endif

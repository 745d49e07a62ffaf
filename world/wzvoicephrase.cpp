/*
 * Collects a controller message as a list of typed texts, then renders it for the screen or for
 * speech. The other Add methods all go through AddString, so elements stand in call order.
 * AssembleString adds the decoration of each kind, while Speak passes on the bare texts with their
 * kinds.
 */
#include "world/wzvoicephrase.h"

#include <cstdio>

#include "base/kxprintf.h"

static_assert(sizeof(WzVoicePhrase) == 16, "the voice plug-in takes 16-byte records");

namespace {

// What the screen shows before and after an element's text.
void ScreenDecoration(int phraseType, const char *&before, const char *&after)
{
    // Both start empty, so a kind that sets one side or neither still gives strings that can be
    // appended.
    before = "";
    after = "";
    switch (phraseType) {
    case WZVOICE_PHRASE_FLIGHTLEVEL:
        before = "Flight Level ";
        break;
    case WZVOICE_PHRASE_SPEED:
        after = "kt";
        break;
    case WZVOICE_PHRASE_RUNWAY:
        before = "runway";
        break;
    case WZVOICE_PHRASE_ILS:
        before = "ILS ";
        break;
    case WZVOICE_PHRASE_VOR:
        before = "VOR ";
        break;
    case WZVOICE_PHRASE_NDB:
        before = "NDB ";
        break;
    case WZVOICE_PHRASE_GPS:
        before = "GPS ";
        break;
    default:
        break;
    }
}

}  // namespace

void WzVoicePhraseAssembly::AddString(int phraseType, const char *text)
{
    WzVoicePhrasePrep prep;
    prep.phraseType = phraseType;
    prep.text.Set(text);
    // A failed append is reported and the message goes on without that element.
    if (element.Append(std::move(prep)) != KXOK) {
        KxErrOut("Cannot add a phrase to a controller message.\n");
    }
}

void WzVoicePhraseAssembly::AddInt(int phraseType, int value)
{
    char text[32];
    // A heading of 5 becomes "005", while 5 of another kind stays "5".
    snprintf(text, sizeof(text), phraseType == WZVOICE_PHRASE_HEADING ? "%03d" : "%d", value);
    AddString(phraseType, text);
}

void WzVoicePhraseAssembly::AddDouble(int phraseType, const double &value)
{
    char text[64];
    // Rounds to a whole number: 2999.6 gives "3000".
    snprintf(text, sizeof(text), "%.0lf", value);
    AddString(phraseType, text);
}

void WzVoicePhraseAssembly::AddCommaAndSpace(void)
{
    AddString(WZVOICE_PHRASE_PUNCTUATION, ", ");
}

void WzVoicePhraseAssembly::AddSpace(void)
{
    AddString(WZVOICE_PHRASE_PUNCTUATION, " ");
}

void WzVoicePhraseAssembly::AddPeriod(void)
{
    AddString(WZVOICE_PHRASE_PUNCTUATION, ".");
}

void WzVoicePhraseAssembly::AddEndOfSentence(void)
{
    AddString(WZVOICE_PHRASE_ENDOFSENTENCE, "");
}

void WzVoicePhraseAssembly::Clear(void)
{
    element.CleanUp();
}

KXBOOL WzVoicePhraseAssembly::AssembleString(int &position, KxString &line) const
{
    if (position < 0 || position >= element.GetN()) {
        return KXFALSE;
    }
    line.Set("");
    // For runway "28", an end mark and speed "120", position 0 gives "runway28" and moves to 2;
    // the next call gives "120kt" and moves to 3, where a further call returns KXFALSE.
    while (position < element.GetN()) {
        const WzVoicePhrasePrep &e = element[position++];
        // A mark met first gives an empty line with KXTRUE, so the end of the message shows in the
        // result, not in the text.
        if (e.phraseType == WZVOICE_PHRASE_ENDOFSENTENCE) {
            return KXTRUE;
        }
        const char *before, *after;
        ScreenDecoration(e.phraseType, before, after);
        line.Append(before);
        line.Append(e.text.Txt());
        line.Append(after);
    }
    return KXTRUE;
}

void WzVoicePhraseAssembly::Speak(void) const
{
    if (element.GetN() == 0) {
        return;
    }
    KxArray<WzVoicePhrase, 32> record;
    if (record.Alloc(element.GetN(), KXFALSE) != KXOK) {
        return;
    }
    for (long i = 0; i < element.GetN(); ++i) {
        record[i].phraseType = element[i].phraseType;
        // The record borrows the element's text without copying it, so the elements must stay
        // unchanged until the call below returns.
        record[i].text = element[i].text.Txt();
    }
    WzVoiceSpeak((int)record.GetN(), record.GetArray());
}

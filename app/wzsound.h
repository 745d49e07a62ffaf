#ifndef WZ_APP_WZSOUND_H
#define WZ_APP_WZSOUND_H

#include "base/kxdefs.h"

// The simulator's side of its optional sound and voice plug-ins: two shared libraries of
// the plug-in directory (WzGetSoundDllFile, WzGetVoiceDllFile), loaded at start-up and bound
// by fixed entry-point names. Each forwarder passes its arguments unchanged to the bound
// entry point; without the library or the entry point it does nothing, so the simulator
// runs silently without plug-ins. Main thread only.

// What the engine, gun and alarm sounds are (32-bit values the plug-ins receive).
enum WZSND_ENGINETYPE {
    WZSND_NOENGINE = 0,
    WZSND_JET = 1,
    WZSND_JETAFTERBURNER = 2,
    WZSND_PROPELLER = 3,
};
enum WZSND_MACHINEGUNTYPE {
    WZSND_MACHINEGUNSILENT = 0,
    WZSND_MACHINEGUNFIRING = 1,
};
enum WZSND_ALARMTYPE {
    WZSND_NOALARM = 0,
    WZSND_STALLHORN = 1,
    WZSND_MISSILEWARNING = 2,
    WZSND_LANDINGGEARHORN = 3,
};
enum WZSND_ONETIMETYPE {
    WZSND_OWNDAMAGE = 1,  // the player's own airplane was hit
    WZSND_MISSILELAUNCH = 2,
    WZSND_BLAST = 4,  // a blast, or an object destroyed
    WZSND_TOUCHDOWN = 5,
    WZSND_DAMAGE = 6,  // another object was hit
    WZSND_OWNCRASH = 7,
    WZSND_GEARUP = 8,
    WZSND_GEARDOWN = 9,
    WZSND_BOMBRELEASE = 10,
    WZSND_WEAPONRELEASE = 11,
    WZSND_FLAPUP = 12,
    WZSND_FLAPDOWN = 13,
    WZSND_NOTICE = 14,
};

// One phrase of a spoken message, as the voice plug-in receives it (16 bytes: the type, four
// bytes of padding, the address of the zero-terminated text, valid during the call only).
struct WzVoicePhrase {
    int phraseType;
    const char *text;
};

void WzSoundInitialize(void);  // loads and binds each library not loaded yet, then calls its initialise entry
void WzSoundTerminate(void);   // stops, terminates and unloads both; every forwarder is then a no-op

void WzSoundSetMasterSwitch(KXBOOL on);  // the sound library's, then the voice library's
void WzSoundSetEnvironmentalSwitch(KXBOOL on);
void WzSoundSetOneTimeSwitch(KXBOOL on);
void WzSoundStopAll(void);
void WzSoundSetVehicleName(const char *name);
void WzSoundSetEngine(WZSND_ENGINETYPE engine, int numEngine, double level);
void WzSoundSetMachineGun(WZSND_MACHINEGUNTYPE gun);
void WzSoundSetAlarm(WZSND_ALARMTYPE alarm);
void WzSoundSetOneTime(WZSND_ONETIMETYPE sound);
void WzSoundKeepPlaying(void);
void WzVoiceStopAll(void);
void WzVoiceSpeak(int count, const WzVoicePhrase *phrases);
void WzVoiceKeepSpeaking(void);

#endif

#ifndef WZ_WORLD_WZAUTOPILOT_H
#define WZ_WORLD_WZAUTOPILOT_H

#include <cstdio>

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

class KxTextInputStream;
class WzAirplane;
class WzSimulationLookup;

// A computer pilot that flies an airplane. The airplane keeps a queue of them and flies
// under the current one; the simulation calls Control every 0.025 s of simulated time. A
// step first lets the pilot detect an emergency (stall, low altitude, nose too high or low),
// then either recovers from it or runs the pilot's own decision and control steps. The base
// also carries the control laws that the concrete pilots (ai/) steer with; every law acts
// only through the airplane property's control settings and flight controllers.
//
// Files: wzautopilot.cpp (the step, emergencies, recoveries, base operations),
// wzautopilot_laws.cpp (load-factor laws, circling, pursuit, hovering, roll-out, collision
// test, attitude helpers), wzautopilot_intention.cpp (the intention block's frame and its
// common lines), wzautopilot_flare.cpp (AutoFlareDispenser).
//
// Angles are radians, lengths metres, speeds m/s; y is the altitude. Main thread only.
class WzAutopilot {
public:
    // Kind codes answered by Type
    enum {
        TYPE_GOTOPOSITION = 1,
        TYPE_DOGFIGHT = 2,
        TYPE_GROUNDATTACK = 3,
        TYPE_FORMATION = 4,
        TYPE_AIRSHOW = 5,
        TYPE_LANDING = 6,
        TYPE_TAKEOFF = 7,
        TYPE_HOVER = 8,
        TYPE_VERTICALLANDING = 9,
        TYPE_TAXIING = 10,
        TYPE_AIRROUTE = 11,
        TYPE_DEFENDER = 12,
        TYPE_REFUELANDTAKEOFF = 13,
        TYPE_SPEEDCONTROLLERTRAINING = 14,
        TYPE_SPEEDONLY = 15
    };
    enum EMERGENCY { EMERGENCY_NONE = 0, EMERGENCY_LOWALTITUDE = 1, EMERGENCY_PITCH = 2, EMERGENCY_STALL = 3 };

    // The first words of the intention block's lines, by code (NOTHING_ 0 ... REFUEL__ 15), null-terminated.
    enum { INTENTION_NOTHING = 0, INTENTION_MINIALTI = 1, INTENTION_ENDINTEN = 2 };
    static const char *const intentionList[];

    // Presses the flare button while a missile chases the airplane: at once when one starts
    // chasing, then every flare interval.
    class AutoFlareDispenser {
    public:
        virtual ~AutoFlareDispenser() = default;
        virtual KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // whether to press now; KXOK
        virtual KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // queues the press; KXOK

        void SetDispensingInterval(double t);  // the interval, and the time to the next flare cut to it
        void SetFlareInterval(double t) { flareInterval = t; }
        double GetFlareInterval(void) const { return flareInterval; }
        void SetMissileDistanceThreshold(double d) { missileDistanceThreshold = d; }  // stored only
        KXBOOL MissileChasing(void) const { return missileChasing; }
        int GetTimerUpCounter(void) const { return timerUpCounter; }  // times the interval ran out
        KXBOOL GetFlareButton(void) const { return flareButton; }

    private:
        double timeToNextFlare = 0.0;              // s
        double flareInterval = 10.0;               // s
        double missileDistanceThreshold = 2000.0;  // m
        int timerUpCounter = 0;
        KXBOOL flareButton = KXFALSE;
        KXBOOL missileWasChasing = KXFALSE;  // at the previous decision
        KXBOOL missileChasing = KXFALSE;
    };

    WzAutopilot() = default;
    WzAutopilot(const WzAutopilot &) = delete;
    WzAutopilot &operator=(const WzAutopilot &) = delete;

    // Virtual operations, in slot order
    virtual int Type(void) const = 0;                   // the kind (TYPE_ values)
    virtual KXBOOL IsTakingOff(void) const;             // KXUNDECIDED in the base
    virtual KXBOOL IsLanding(void);                     // KXUNDECIDED in the base
    virtual KXBOOL DoesRespondToRadioCall(void) const;  // KXTRUE in the base
    virtual ~WzAutopilot();
    // Bit mask of the user's controls (WZAPPLYCONTROL_ bits) that still apply while this
    // pilot flies; none in the base.
    virtual unsigned int OverridedControl(void) const;
    virtual KXBOOL ObjectiveAccomplished(void);                                                     // KXFALSE in the base
    virtual KXRESULT MakePriorityDecision(WzAirplane &air);                                         // the emergency test; KXOK
    virtual KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) = 0;  // what to do; KXOK or KXERR
    virtual KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) = 0;  // controls and controllers; KXOK or KXERR
    virtual KXBOOL Accomplished(void);                                                              // KXFALSE in the base
    // KXTRUE when the airplane may move on to its next queued pilot; KXFALSE in the base.
    virtual KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const;
    virtual void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const;  // the class's lines; "NOTHING_" in the base
    // The air-route segment the pilot heads for and the one it occupies: the segment's kind
    // (0 none) with its label; none, label emptied, in the base.
    virtual int GetCurrentSegment(KxString &label) const;
    virtual int GetOccupyingSegment(KxString &label) const;

    // The step
    // One step of dt seconds. A dt that is not positive and finite does nothing: KXERR.
    // Without an emergency: the priority test; when it sets one, KXOK at once (the recovery
    // starts with the next step); otherwise the decision and the control steps, KXERR when
    // either fails. In an emergency: its recovery, KXOK.
    KXRESULT Control(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    // The same gate for a pilot that an owner flies inside its own step: with no emergency
    // the inner pilot's priority test, and KXTRUE when it set one; in an emergency its
    // recovery and KXTRUE. KXFALSE: the owner goes on with the inner pilot's decision and
    // control. A non-positive or non-finite dt answers KXTRUE (nothing is flown).
    KXBOOL ControlEmergencyOf(WzAirplane &air, const double &dt);
    KXRESULT EmergencyRecovery(WzAirplane &air);  // the recovery of emergencyMode; nothing in EMERGENCY_NONE; KXOK
    static void Delete(WzAutopilot *pilot);       // deletes a pilot made by new; null does nothing

    // Intention blocks (wzautopilot_intention.cpp)
    // INTENTIO, the class's lines, "MINIALTI %g", ENDINTEN. KXOK.
    KXRESULT Save(FILE *fp, const WzSimulationLookup &sim) const;
    // The lines every class reads: REM and "#..." comments, MINIALTI with a finite number
    // (its line is skipped with a message naming where it stands otherwise), ENDINTEN (end
    // set). KXTRUE when the line was one of them; from names the lines for messages.
    KXBOOL ReadCommonProperty(KXBOOL &end, long wordCount, const KxString *words, const KxTextInputStream &from);

    // Laws (wzautopilot_laws.cpp)
    double GetAllowableAltitude(const double &margin, const WzAirplane &air) const;              // max(33, 33 + margin sin(-pitch) - 5 vy)
    static double GetRelativeBank(const KxAtt3 &a, const KxAtt3 &b);                             // a's bank seen in b's frame
    static KXRESULT GetRelativeAttitude(KxAtt3 &rel, const KxAtt3 &att, const WzAirplane &air);  // att seen from the airplane; KXOK
    // KXTRUE when a pull-out at gLimit would bottom out below floor; KXFALSE when not sinking.
    // An airplane that cannot roll (a roll rate of 0) is always in need.
    KXBOOL NeedImmediateRecoveryFromLowAltitude(WzAirplane &air, const double &floor, double gLimit) const;
    void RecoverFromLowAltitude(WzAirplane &air, const double &margin, double g);
    void RecoverFromHighLowPitch(WzAirplane &air);
    void RecoverFromStall(WzAirplane &air);
    KXRESULT ControlGForVerticalSpeed(WzAirplane &air, WzSimulationLookup &sim, const double &vs, const double &maxG);
    KXRESULT ControlGForAltitude(WzAirplane &air, WzSimulationLookup &sim, const double &altitude, const double &vs, const double &maxG);
    // The fourth argument is accepted and ignored.
    KXRESULT ControlGForRollOut(WzAirplane &air, WzSimulationLookup &sim, const double &floor, const double &ignored, const double &pathAngle,
                                const double &maxG, const double &minG);
    void CircleAround(WzAirplane &air, WzSimulationLookup &sim, const double &altitude, const double &bank);
    // A gentle chase; of the target it uses its position and velocity only.
    void ShallowPursuit(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &targetPos, const KxAtt3 &targetAtt, const KxVec3 &targetVel,
                        const double &targetG, const double &dt, const double &maxG, const double &minG, KXBOOL gunAttack);
    // The close pursuit of air combat and formation keeping; the aim ratio (pi/2 abeam).
    double FollowTarget(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &targetPos, const KxAtt3 &targetAtt, const KxVec3 &targetVel,
                        const double &targetG, const double &dt, const double &maxG, const double &minG, KXBOOL gunAttack);
    // Hovers toward point moving at pointVelocity; KXFALSE, nothing touched, for an airplane
    // that is neither a helicopter nor vectors its thrust.
    KXBOOL VTOLHover(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &point, const KxVec3 &pointVelocity);
    void DecelerationAfterLanding(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // the roll after touch-down
    KXBOOL DangerOfCollision(WzAirplane &a, WzAirplane &b) const;                               // head-on within two seconds
    // The bank of a drag turn, acos(1 / (gLimit - 0.5)), with gLimit taken as at least 2 so
    // that it is defined for the low limits a flight file may give.
    static double DragBank(double gLimit);

    // Fields; start values as constructed
    EMERGENCY emergencyMode = EMERGENCY_NONE;
    double minimumAltitude = 330.0;              // m; margin of the low-altitude test and recovery ("MINIALTI")
    double aimElevationIntegral = 0.0;           // FollowTarget: rad s
    double aimElevationPrevious = 0.0;           // FollowTarget: rad
    double aimAzimuthPrevious = 0.0;             // FollowTarget: rad (gun cone)
    double pathElevationIntegral = 0.0;          // FollowTarget: rad s
    double pathElevationPrevious = 0.0;          // FollowTarget: rad
    double negativeGTime = 0.0;                  // FollowTarget: s pushed below -0.5 G with the target ahead
    double breakAwayTimeLeft = 0.0;              // FollowTarget: s
    KxVec3 breakAwayUp = KxVec3(0.0, 1.0, 0.0);  // FollowTarget: wanted up vector of the break-away
    KXBOOL pursuitTurning = KXFALSE;             // ShallowPursuit: hard-turn mode
    double pursuitModeHold = 0.0;                // ShallowPursuit: s before the mode may change again

protected:
    // The class reader's loop over the lines after its keyword line: firstLine first, then
    // the stream's lines; blank lines skipped, the common lines read here, every other line
    // to classLine(wordCount, words), which answers KXTRUE for a line it knows. A first word
    // it does not know is reported once per run for each reader (reported is the reader's
    // flag) as "Error ReadIntention <readerNumber>\nUnrecognized Token <word>". KXOK at
    // ENDINTEN; KXERR when the stream ends before it, or at a flight-file keyword that no
    // line of the block takes (WzIntentionBlockEndsAt).
    template <class ClassLine>
    KXRESULT ReadIntentionLines(KxTextInputStream &in, const KxString &firstLine, int readerNumber, KXBOOL &reported, ClassLine classLine);
    static void SplitIntentionLine(KxArray<KxString> &words, const KxString &line);  // blanks, tabs; commas separate
    static void ReportUnrecognizedToken(KXBOOL &reported, int readerNumber, const char *word);
    static KXBOOL NextLine(KxString &line, KxTextInputStream &in);  // KXFALSE at the end of the stream
    // The message of a line skipped for a value that is not a finite number, naming where
    // the line stands (the flight file's name and line when from is one).
    static void ReportNotFinite(const KxTextInputStream &from, const char *keyword, const char *value);
};

// A block line that its reader does not take and that begins with a keyword of the flight
// file the lines come from: the block has lost its ENDINTEN. KXTRUE after the message naming
// the file and the line, with the line given back to the flight-file reader; KXFALSE for
// lines of other streams.
KXBOOL WzIntentionBlockEndsAt(KxTextInputStream &in, const KxString &line);

// Values of intention lines, as the keyword tables (app/wzkeywordtable.h) read them
KXRESULT WzReadIntentionNumber(double &value, int numWord, const KxString word[]);  // strtod; KXERR without a word or not finite
// TRUE, true, True give KXTRUE; FALSE, false, False KXFALSE; any other word KXUNDECIDED; KXERR without a word.
KXRESULT WzReadIntentionFlag(KXBOOL &value, int numWord, const KxString word[]);
const char *WzIntentionFlagText(KXBOOL value);  // "TRUE", "FALSE" or "UNKNOWNBOOL"
// A name as one word that the intention lines read back whole, in double quotes where they
// hold it; "\"\"" with a message naming the keyword when no form reads back (a control
// character, or a double quote together with a blank or a comma).
KxString WzIntentionWord(const char *name, const char *keyword);
// A length, speed or angle with its unit (scenery/wzunit.h: metres, m/s, radians); KXERR
// without a word, for a word that does not read or a value that is not finite.
KXRESULT WzReadIntentionLength(double &value, int numWord, const KxString word[]);
KXRESULT WzReadIntentionSpeed(double &value, int numWord, const KxString word[]);
KXRESULT WzReadIntentionAngle(double &value, int numWord, const KxString word[]);
KXRESULT WzReadIntentionBool(KXBOOL &value, int numWord, const KxString word[]);    // WzGetBool: begins with TRUE or FALSE in any case
KXRESULT WzReadIntentionText(KxString &value, int numWord, const KxString word[]);  // the first word as it stands; KXERR without one
KXRESULT WzReadIntentionInteger(int &value, int numWord, const KxString word[]);    // a whole base-10 int; KXERR otherwise
// Three lengths with their units (WzGetVec3); KXERR unless all three read as finite values.
KXRESULT WzReadIntentionPoint(KxVec3 &value, int numWord, const KxString word[]);

template <class ClassLine>
KXRESULT WzAutopilot::ReadIntentionLines(KxTextInputStream &in, const KxString &firstLine, int readerNumber, KXBOOL &reported, ClassLine classLine)
{
    KxString line = firstLine;
    KxArray<KxString> words;
    for (;;) {
        SplitIntentionLine(words, line);
        if (words.GetN() > 0) {
            KXBOOL end = KXFALSE;
            if (ReadCommonProperty(end, (long)words.GetN(), words.GetArray(), in) == KXTRUE) {
                if (end == KXTRUE) {
                    return KXOK;
                }
            } else if (classLine((long)words.GetN(), words.GetArray()) != KXTRUE) {
                if (WzIntentionBlockEndsAt(in, line) == KXTRUE) {
                    return KXERR;
                }
                ReportUnrecognizedToken(reported, readerNumber, words[0].Txt());
            }
        }
        if (NextLine(line, in) != KXTRUE) {
            return KXERR;
        }
    }
}

#endif

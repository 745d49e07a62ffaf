#ifndef WZ_NET_WZNETKILLCREDIT_H
#define WZ_NET_WZNETKILLCREDIT_H

class WzExistence;
class WzNetworkScoreLog;
class WzSimulation;

// The flight's kill credit of a kill that a damage report from another machine caused: the
// machine that simulates the firing object records its kills as its weapons make them, every
// other machine through this, so that each flight record holds the same kills. An airplane
// is credited once, however many reports name it destroyed; a ground object outside the
// game is not credited. killer may be null.
void WzNetCreditReportedKill(WzSimulation &sim, WzExistence *victim, WzExistence *killer, int weaponType);

// The same for the kill of the server's score report, when the flight holds its victim as an
// airplane of the report's key and type: the shooter's own machine learns so of the kills of
// its weapons, since the states that the server sends, not the shooter's hits, destroy an
// airplane that another machine simulates. The killer is the object of the report's key and
// type, null when the flight holds none. A kill credited already without its weapon (from a
// damage report in the server's form, which names none) takes the report's weapon.
void WzNetCreditScoredKill(WzSimulation &sim, const WzNetworkScoreLog &log);

#endif

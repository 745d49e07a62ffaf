#ifndef WZ_NET_WZNETKILLCREDIT_H
#define WZ_NET_WZNETKILLCREDIT_H

class WzExistence;
class WzSimulation;

// The flight's kill credit of a kill that a damage report from another machine caused: the
// machine that simulates the firing object records its kills as its weapons make them, every
// other machine through this, so that each flight record holds the same kills. An airplane
// is credited once, however many reports name it destroyed; a ground object outside the
// game is not credited. killer may be null.
void WzNetCreditReportedKill(WzSimulation &sim, WzExistence *victim, WzExistence *killer, int weaponType);

#endif

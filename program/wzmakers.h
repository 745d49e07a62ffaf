#ifndef WZ_PROGRAM_WZMAKERS_H
#define WZ_PROGRAM_WZMAKERS_H

// Registers the maker of every object that a lower folder declares and a higher folder
// implements (base/kxmaker.h): the application object, the reader of the ground vehicles'
// driver blocks, the airplanes' instrument panel, the flight's dialogs, its keyboard menu and
// its drawing, and the mission-mode extensions that flight files may create. main calls it
// before anything else; each new such base adds its registration here. Main thread only.
void WzRegisterMakers(void);

#endif

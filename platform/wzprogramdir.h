#ifndef KX_PLATFORM_WZPROGRAMDIR_H
#define KX_PLATFORM_WZPROGRAMDIR_H

// Makes the directory of the running program file the working directory and prints the
// working directory ("Changed to %s"). When the program file cannot be found the working
// directory stays as it was.
void WzChangeToProgramDir(void);

#endif

#ifndef WZ_SIM_WZGENERICSHAPE_H
#define WZ_SIM_WZGENERICSHAPE_H

// Built-in rough airplanes of unit size (coordinates within about +-1), each a null-terminated
// list of lines in the mesh text format: "SURF", the vertices, then per face "F", "V" with its
// vertex indices, "N" with a point on it and its normal, "C 127 127 127" and "E"; two empty
// lines close the list. A substitute airplane's collision shell is one of them scaled to the
// airplane's radius.
extern const char *const WzGenericJet[];      // 60 vertices, 49 faces
extern const char *const WzGenericProp[];     // 48 vertices, 39 faces
extern const char *const WzGenericChopper[];  // 50 vertices, 31 faces

#endif

/*
 * Builds a field scenery in memory, turns it into text and hands it to a KxDatagenFiles set, and
 * does the same for start positions and scenery lists. The Add functions create an item inside the
 * scenery they are given, fill it and return a reference, so a caller can go on changing it. A
 * child scenery can be passed to them just like the root. Text() is the last step of a field: it
 * changes the pictures and bounding boxes of the tree before saving it, and Write() stores its
 * result. Start positions grow line by line in one string instead. A scenery list is checked
 * against the set, so the files it names have to be added first.
 */
#include "tools/datagen/dgfield.h"

#include <algorithm>
#include <cmath>

#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "tools/datagen/dgmesh.h"

// Field ----------------------------------------------------------------------------------

KxDatagenField::KxDatagenField(const char *name) : root(new KxScenery)
{
    root->idName.Set(name);
}

KxDatagenField::~KxDatagenField() = default;

void KxDatagenField::SetHeader(const KxColor &ground, const KxColor &sky, KXSCNAREATYPE defArea, double baseElevation, double magVarDeg)
{
    // The angle arrives in degrees and is stored in radians, so 180 becomes pi; the other header
    // values are stored as given.
    root->groundColor = ground;
    root->skyColor = sky;
    root->defAreaType = defArea;
    root->baseElevation = baseElevation;
    root->magneticVariation = magVarDeg * M_PI / 180.0;
}

// nx and nz count blocks, so the loops run to nx and nz inclusive and fill one node more each way.
// With nx 2, blockSize 100 and x0 -100 the nodes lie at x -100, 0 and 100. height is called with
// field positions, not with node indices or offsets from the corner.
KxSceneryElevationGrid &KxDatagenField::AddTerrain(KxScenery &scn, int nx, int nz, double blockSize, double x0, double z0,
                                                   const std::function<double(double, double)> &height, const KxColor &lowCol, const KxColor &highCol)
{
    KxSceneryElevationGrid &g = scn.CreateElevationGrid()->value;
    g.pos = KxVec3(x0, 0.0, z0);
    g.evg.Create(nx, nz, blockSize, blockSize, lowCol);
    double top = 0.0;
    for (int z = 0; z <= nz; ++z) {
        for (int x = 0; x <= nx; ++x) {
            KxElevationGridNode &n = g.evg.Node(x, z);
            n.elevation = height(x0 + x * blockSize, z0 + z * blockSize);
            // The diagonal alternates like a chessboard, so neighbouring blocks are split in
            // opposite directions and the slopes show no common grain.
            n.triangulation = (x + z) & 1;
            top = std::max(top, n.elevation);
        }
    }
    g.evg.colorByElevation = KXTRUE;
    g.evg.cbeElevation[0] = 0.0;
    // top starts at 0 and only rises, so ground that lies wholly at or below 0 leaves it at 0. The
    // floor of 1 m keeps the two colour elevations apart: a highest node of 0.4 gives the range 0
    // to 1, one of 250 gives 0 to 250.
    g.evg.cbeElevation[1] = top > 1.0 ? top : 1.0;
    g.evg.cbeColor[0] = lowCol;
    g.evg.cbeColor[1] = highCol;
    // Both are derived from the node elevations, so they come after the loop; a caller that alters
    // nodes through the returned reference has to recompute them.
    g.evg.RecomputeBoundingBox();
    g.evg.RecomputeNormal();
    return g;
}

KxScenery2DDrawing &KxDatagenField::AddMap(KxScenery &scn, double groundHeight)
{
    KxScenery2DDrawing &map = scn.CreateMap()->value;
    map.pos = KxVec3(0.0, groundHeight + mapAboveGround, 0.0);
    return map;
}

namespace {

// Shared by the polygon, line and light functions, which differ in the element type and the points
// they pass. Elements are created in call order. When no element can be created the call leaves
// the picture as it was and reports nothing.
void AddElement(KxScenery2DDrawing &map, Kx2DDrawingElement::OBJTYPE type, const std::vector<KxVec2> &points, const KxColor &col)
{
    Kx2DDrawing &drw = map.GetDrawing();
    Kx2DDrawing::ElemItem *e = drw.CreateElement(type);
    if (e == nullptr) {
        return;
    }
    drw.SetPointList(&e->value, (long)points.size(), points.data());
    drw.SetColor(&e->value, col);
    // The new points may reach beyond the old box, so it is renewed after each element.
    drw.RecomputeBoundingBox();
}

}  // namespace

void KxDatagenField::AddPolygon(KxScenery2DDrawing &map, const std::vector<KxVec2> &corners, const KxColor &col)
{
    AddElement(map, Kx2DDrawingElement::PLG, corners, col);
}

void KxDatagenField::AddRectangle(KxScenery2DDrawing &map, double x0, double z0, double x1, double z1, const KxColor &col)
{
    // The corners go round the outline; swapping the last two would make the edges cross. x0 may
    // be greater than x1, which just reverses the direction round.
    AddElement(map, Kx2DDrawingElement::PLG, {KxVec2(x0, z0), KxVec2(x1, z0), KxVec2(x1, z1), KxVec2(x0, z1)}, col);
}

void KxDatagenField::AddLines(KxScenery2DDrawing &map, const std::vector<KxVec2> &ends, const KxColor &col)
{
    AddElement(map, Kx2DDrawingElement::LSQ, ends, col);
}

// Works in the runway's own axes: a runs along the longer side and c across it, and at() turns the
// pair back into x and z. This lets one pair of loops serve runways in either direction. The
// corners may be given in any order, and a square counts as running along x.
void KxDatagenField::AddRunwayLights(KxScenery2DDrawing &map, double x0, double z0, double x1, double z1)
{
    const double xLo = std::min(x0, x1), xHi = std::max(x0, x1), zLo = std::min(z0, z1), zHi = std::max(z0, z1);
    const bool alongX = xHi - xLo >= zHi - zLo;
    // (along, across) in the runway's own axes onto the field's x and z.
    const auto at = [alongX](double along, double across) { return alongX ? KxVec2(along, across) : KxVec2(across, along); };
    const double a0 = alongX ? xLo : zLo, a1 = alongX ? xHi : zHi, c0 = alongX ? zLo : xLo, c1 = alongX ? zHi : xHi;
    std::vector<KxVec2> edges, ends;
    // Rounds to a whole number of gaps, so the lights are evenly spaced and the last pair falls
    // exactly on the far end. A length of 3000 gives 50 gaps of 60 m and 51 pairs; 1000 gives 17
    // gaps of about 58.8 m. At least one gap is kept, since the loop divides by nEdge.
    const int nEdge = std::max(1, (int)std::lround((a1 - a0) / runwayLightSpacing));
    for (int i = 0; i <= nEdge; ++i) {
        const double a = a0 + (a1 - a0) * i / nEdge;
        edges.push_back(at(a, c0));
        edges.push_back(at(a, c1));
    }
    const int nEnd = std::max(1, (int)std::lround((c1 - c0) / runwayEndLightSpacing));
    // Starts at 1 and stops before nEnd because the corners already hold edge lights. A width of
    // 45 gives 9 gaps and so 8 lights across each end.
    for (int i = 1; i < nEnd; ++i) {
        const double c = c0 + (c1 - c0) * i / nEnd;
        ends.push_back(at(a0, c));
        ends.push_back(at(a1, c));
    }
    AddElement(map, Kx2DDrawingElement::PST, edges, KxColor(1.0, 0.95, 0.8));
    AddElement(map, Kx2DDrawingElement::PST, ends, KxColor(0.3, 1.0, 0.4));
}

// The rectangle is kept separately from pos and heading, so x0 to z1 are offsets from pos before
// the turn. With the default pos and heading they are plain field coordinates.
KxSceneryRectRegion &KxDatagenField::AddRegion(KxScenery &scn, int id, const char *tag, double x0, double z0, double x1, double z1, const KxVec3 &pos,
                                               double heading)
{
    KxSceneryRectRegion &r = scn.CreateRectRegion()->value;
    r.id = id;
    r.tag.Set(tag);
    r.pos = pos;
    r.att.Set(heading, 0.0, 0.0);
    // Sorting each axis keeps min at or below max whichever two opposite corners the caller names.
    r.min.Set(std::min(x0, x1), std::min(z0, z1));
    r.max.Set(std::max(x0, x1), std::max(z0, z1));
    return r;
}

KxSceneryPointSet &KxDatagenField::AddPointSet(KxScenery &scn, int id, const char *tag, const std::vector<KxVec2> &xz, bool loop, KXSCNAREATYPE area)
{
    KxSceneryPointSet &p = scn.CreatePointSet()->value;
    p.id = id;
    p.tag.Set(tag);
    p.areaType = area;
    std::vector<KxVec3> pts;
    for (const KxVec2 &v : xz) {
        // The second component of a KxVec2 is the field's z here, so v.y goes into z and the
        // height is 0.
        pts.emplace_back(v.x, 0.0, v.y);
    }
    p.SetPointList((long)pts.size(), pts.data(), loop ? KXTRUE : KXFALSE);
    return p;
}

KxSceneryGndObj &KxDatagenField::AddGround(KxScenery &scn, const char *type, const KxVec3 &pos, double heading, int iff, unsigned int flag, const char *tag,
                                           bool primaryTarget)
{
    KxSceneryGndObj &g = scn.CreateGndObj()->value;
    g.objName.Set(type);
    g.pos = pos;
    // Only the heading is set; the other two angles are 0, as in the other placements here.
    g.att.Set(heading, 0.0, 0.0);
    g.iff = iff;
    g.flag = flag;
    g.tag.Set(tag);
    g.primaryTarget = primaryTarget ? KXTRUE : KXFALSE;
    return g;
}

KxSceneryAir &KxDatagenField::AddAir(KxScenery &scn, const char *type, const KxVec3 &pos, double heading, int iff, double speed,
                                     KxSceneryAirAction::ACTIONTYPE action, const char *routeTag, bool gearDown)
{
    KxSceneryAir &a = scn.CreateAir()->value;
    a.objName.Set(type);
    a.pos = pos;
    a.att.Set(heading, 0.0, 0.0);
    a.iff = iff;
    a.speed = speed;
    a.action.actionType = action;
    // The route is named by its tag, not by a pointer, so the text has to match the tag given to
    // AddRoute.
    a.action.airRouteTag.Set(routeTag);
    a.landingGear = gearDown ? KXTRUE : KXFALSE;
    return a;
}

KxSceneryAirRoute &KxDatagenField::AddRoute(KxScenery &scn, const char *tag)
{
    KxSceneryAirRoute &r = *scn.GetAirRoute(scn.CreateAirRoute());
    r.routeTag.Set(tag);
    return r;
}

// Returns the index of the new segment, or the negative value of AddSequence when it was refused.
// The index is used for the label, altitude and ILS names, so a refusal has to return before them.
long KxDatagenField::AddSegment(KxSceneryAirRoute &route, KxSceneryAirRoute::ROUTE_SEGMENT_TYPE type, const char *label, double altitude,
                                const std::vector<std::string> &ils)
{
    const long i = route.AddSequence(type);
    if (i < 0) {
        return i;
    }
    route.SetSequenceLabel(i, label);
    route.SetSequenceAltitude(i, altitude);
    for (const std::string &name : ils) {
        route.AddSequenceILS(i, name.c_str());
    }
    return i;
}

KxScenery &KxDatagenField::AddChild(KxScenery &scn, const char *tag, const KxVec3 &pos, double heading)
{
    KxScenery &child = scn.CreateChildScenery()->value;
    child.tag.Set(tag);
    child.pos = pos;
    child.att.Set(heading, 0.0, 0.0);
    return child;
}

namespace {

// The reader splits a polygon of more than three corners into triangles as it loads a
// picture; doing it before writing makes the file what reading it gives back.
void TriangulatePictures(KxScenery &scn)
{
    // Both picture lists of a scenery are handled, then its child sceneries by recursion, so
    // pictures at any depth are split.
    for (KxListContainer<KxScenery2DDrawing> *list : {&scn.mapList, &scn.sbdList}) {
        for (KxScenery::DrwItem *d = list->GetFirst(); d != nullptr; d = d->GetNext()) {
            d->value.GetDrawing().TriangulateAll();
            d->value.GetDrawing().RecomputeBoundingBox();
        }
    }
    for (KxScenery::ScnItem *c = scn.scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        TriangulatePictures(c->value);
    }
}

}  // namespace

// Not a plain getter: the pictures stay triangulated afterwards, so elements a caller holds may no
// longer be the polygons that were added. The pictures are split first, then the root's bounding
// box is recomputed, and only then is the tree saved.
std::string KxDatagenField::Text(void)
{
    TriangulatePictures(*root);
    root->RecomputeBoundingBox();
    KxTextMemoryOutputStream out;
    if (root->SaveFld(out) != KXOK) {
        return "";
    }
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += out[i].Txt();
        // Newlines go between lines and not after the last, so three lines give two newlines.
        if (i + 1 < out.GetNumLine()) {
            text += "\n";
        }
    }
    return text;
}

KXRESULT KxDatagenField::Write(KxDatagenFiles &files, const std::string &path)
{
    const std::string text = Text();
    // An empty text is the sign that saving failed, and the reason is still held by root. Fail()
    // makes the whole run count as failed even if the caller ignores the result.
    if (text.empty()) {
        KxErrOut("Cannot write the field %s: %s\n", path.c_str(), root->GetSaveErrorText());
        files.Fail();
        return KXERR;
    }
    return files.AddText(path, text);
}

// Start positions ------------------------------------------------------------------------

std::string KxDatagenUnit(double v, const char *unit)
{
    return KxDatagenNumber(v) + unit;
}

// Opens a block: the set-up lines that follow belong to this name until the next Begin. The name
// goes into both names and text, which keeps Names() in the order of the blocks.
void KxDatagenStartPositions::Begin(const std::string &name)
{
    names.push_back(name);
    Line("N " + name);
}

void KxDatagenStartPositions::Line(const std::string &line)
{
    // Each line ends in a newline, the last one included, so blocks can be appended without a
    // separator.
    text += line + "\n";
}

void KxDatagenStartPositions::AddGround(const std::string &name, double x, double z, double headingDeg)
{
    Begin(name);
    Line("C POSITION " + KxDatagenUnit(x, "m") + " 0m " + KxDatagenUnit(z, "m"));
    Line("C ATTITUDE " + KxDatagenUnit(headingDeg, "deg") + " 0deg 0deg");
    Line("C INITSPED 0kt");
    Line("C CTLLDGEA TRUE");
    Line("C CTLBRAKE TRUE");
    Line("C CTLTHROT 0");
    Line("C INITFUEL 75%");
}

void KxDatagenStartPositions::AddAir(const std::string &name, double x, double y, double z, double headingDeg)
{
    Begin(name);
    Line("C POSITION " + KxDatagenUnit(x, "m") + " " + KxDatagenUnit(y, "m") + " " + KxDatagenUnit(z, "m"));
    Line("C ATTITUDE " + KxDatagenUnit(headingDeg, "deg") + " 0deg 0deg");
    Line("C INITSPED 250kt");
    Line("C CTLLDGEA FALSE");
    Line("C CTLBRAKE TRUE");
    Line("C CTLTHROT 0.7");
    Line("C INITFUEL 75%");
}

// Writes two positions in different frames: the P CARRIER line holds rel, measured from the
// carrier, and the C POSITION line holds preview, measured in the field. Mixing them up would
// still give a well-formed file.
void KxDatagenStartPositions::AddCarrier(const std::string &name, const std::string &carrierTag, const KxVec3 &rel, double relHeadingDeg, const KxVec3 &preview,
                                         double previewHeadingDeg, int iff)
{
    Begin(name);
    Line("P CARRIER " + carrierTag + " " + KxDatagenUnit(rel.x, "m") + " " + KxDatagenUnit(rel.y, "m") + " " + KxDatagenUnit(rel.z, "m") + " " +
         KxDatagenUnit(relHeadingDeg, "deg") + " 0deg 0deg");
    // 0 is a valid side and gets its line; only a negative iff leaves it out.
    if (iff >= 0) {
        Line("P IFF " + std::to_string(iff));
    }
    Line("C POSITION " + KxDatagenUnit(preview.x, "m") + " " + KxDatagenUnit(preview.y, "m") + " " + KxDatagenUnit(preview.z, "m"));
    Line("C ATTITUDE " + KxDatagenUnit(previewHeadingDeg, "deg") + " 0deg 0deg");
    Line("C INITSPED 0kt");
    Line("C CTLLDGEA TRUE");
    Line("C CTLBRAKE TRUE");
    Line("C CTLTHROT 0");
    Line("C INITFUEL 75%");
}

void KxDatagenStartPositions::AddNorthSouthSets(void)
{
    for (int n = 1; n <= 3; ++n) {
        // The offset centres the row on x 0: n 1 to 3 gives -200, 0 and 200, and the five below
        // run from -400 to 400. Both rows head towards z 0. 3048 m is 10000 ft.
        AddAir("NORTH10000_0" + std::to_string(n), 200.0 * (n - 2), 3048.0, 10000.0, 180.0);
    }
    for (int n = 1; n <= 5; ++n) {
        AddAir("SOUTH10000_0" + std::to_string(n), 200.0 * (n - 3), 3048.0, -10000.0, 0.0);
    }
}

std::string KxDatagenStartPositions::Text(void) const
{
    return text;
}

// Scenery lists ---------------------------------------------------------------------------

KXRESULT KxDatagenAddSceneryList(KxDatagenFiles &files, const std::string &path, const std::vector<KxDatagenListedField> &rows)
{
    std::string text;
    bool ok = true;
    for (const KxDatagenListedField &row : rows) {
        for (const char *file : {row.fld, row.stp, row.krv}) {
            // An empty name stands for no file and is skipped. The pointers themselves must not be
            // null, since the first character is read.
            if (file[0] != 0 && files.Find(file) == nullptr) {
                KxErrOut("The scenery list names %s for %s, which no module made.\n", file, row.name);
                ok = false;
            }
        }
        text += std::string(row.name) + " " + row.fld + " " + row.stp;
        if (row.krv[0] != 0) {
            text += std::string(" ") + row.krv;
        }
        if (row.airRace) {
            text += " AIRRACE";
        }
        text += "\n";
    }
    // The check waits until all rows are done, so one run reports every missing name, and no list
    // is stored if even one was missing.
    if (!ok) {
        files.Fail();
        return KXERR;
    }
    return files.AddText(path, text);
}

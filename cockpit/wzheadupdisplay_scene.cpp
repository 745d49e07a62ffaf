#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/kxtolerance.h"
#include "cockpit/wzheadupdisplay.h"
#include "render/kxglmath.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"

// The scene symbols draw with the shared flat 3D renderer in one uniform colour (the colour's
// bytes divided by 255, alpha 1) with the depth test off, so the scene never hides them, and
// put their labels through the shared bitmap-font renderer after the flat renderer is
// released.

namespace {

const double farMarkerDepth = 5000.0;  // m: farther targets are marked at this depth on their line of sight

// The flat renderer in use in a colour, the depth test off, for the life of the object;
// the depth test is enabled again at its end, whatever it was before.
class SceneSymbolDrawing {
public:
    explicit SceneSymbolDrawing(const KxColor &col) : renderer(KxGLSLSharedFlat3DRenderer())
    {
        glDisable(GL_DEPTH_TEST);
        KxGLSLUse3DRenderer(renderer);
        const GLfloat col4[4] = {(GLfloat)col.Ri() / 255.0f, (GLfloat)col.Gi() / 255.0f, (GLfloat)col.Bi() / 255.0f, 1.0f};
        KxGLSLSet3DRendererUniformColorfv(renderer, col4);
    }
    ~SceneSymbolDrawing()
    {
        Release();
        glEnable(GL_DEPTH_TEST);
    }
    SceneSymbolDrawing(const SceneSymbolDrawing &) = delete;
    SceneSymbolDrawing &operator=(const SceneSymbolDrawing &) = delete;

    KxGLSL3DRenderer *Renderer(void) const { return renderer; }
    void Draw(GLenum mode, const KxGLVertexBuffer &vtx) const { Draw(mode, (int)vtx.GetNumElement(), vtx.GetArray()); }
    void Draw(GLenum mode, int n, const GLfloat *xyz) const  // n points of three floats
    {
        if (renderer != nullptr && n > 0) {
            KxGLSLDrawPrimitiveVtxfv(renderer, mode, (GLsizei)n, xyz);
        }
    }
    void DrawPoint(const KxVec3 &p) const
    {
        const GLfloat vtx[3] = {(GLfloat)p.x, (GLfloat)p.y, (GLfloat)p.z};
        if (renderer != nullptr) {
            KxGLSLDrawPrimitiveVtxfv(renderer, GL_POINTS, 1, vtx);
        }
    }
    void Release(void)  // ends the flat renderer's use before the labels
    {
        if (inUse) {
            KxGLSLEndUse3DRenderer(renderer);
            inUse = false;
        }
    }

private:
    KxGLSL3DRenderer *renderer;
    bool inUse = true;
};

// The shared bitmap-font renderer in a colour for the life of the object, which puts back the
// texture it found on unit 0: the renderer makes a program's code for each kind of texture
// bound where the program samples, so that the font left bound would make the next marker's
// lines take new code (over 200 ms) whenever a label came before them.
class SceneLabelDrawing {
public:
    explicit SceneLabelDrawing(const KxColor &col) : renderer(KxGLSLSharedBitmapFontRenderer())
    {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit0Texture);
        glActiveTexture((GLenum)activeUnit);
        KxGLSLUseBitmapFontRenderer(renderer);
        if (renderer != nullptr) {
            KxGLSLSetBitmapFontRendererColor3f(renderer, (GLfloat)col.Ri() / 255.0f, (GLfloat)col.Gi() / 255.0f, (GLfloat)col.Bi() / 255.0f);
        }
    }
    ~SceneLabelDrawing()
    {
        KxGLSLEndUseBitmapFontRenderer(renderer);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, (GLuint)unit0Texture);
        glActiveTexture((GLenum)activeUnit);
    }
    SceneLabelDrawing(const SceneLabelDrawing &) = delete;
    SceneLabelDrawing &operator=(const SceneLabelDrawing &) = delete;

    void SetModelView(const GLfloat m[16]) const { KxGLSLSetBitmapFontRendererModelViewfv(renderer, m); }
    void Draw(const char *text, const KxVec3 &p) const { KxGLSLRenderBitmapFontString3D(renderer, text, (GLfloat)p.x, (GLfloat)p.y, (GLfloat)p.z); }

private:
    KxGLSLBitmapFontRenderer *renderer;
    GLint activeUnit = GL_TEXTURE0, unit0Texture = 0;
};

// The camera's model-view of the flat renderer times the placement at pos turned by the
// viewer's attitude: in that frame x and y span the plane that faces the viewer.
void MarkerFrame(GLfloat frame[16], GLfloat camera[16], KxGLSL3DRenderer *renderer, const KxVec3 &pos, const KxAtt3 &viewerAtt)
{
    KxGLSLGet3DRendererModelViewfv(camera, renderer);
    KxGLCopyMatrixfv(frame, camera);
    KxGLMultMatrixTranslationfv(frame, (float)pos.x, (float)pos.y, (float)pos.z);
    KxGLMultMatrixRotationXZfv(frame, (float)viewerAtt.h());
    KxGLMultMatrixRotationZYfv(frame, (float)viewerAtt.p());
    KxGLMultMatrixRotationXYfv(frame, (float)viewerAtt.b());
}

// Draws a marker's own segments in its frame, then its centre dot in world coordinates.
void DrawMarkerSegments(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxColor &col, KXBOOL centreDot,
                        const double arms[8][2])
{
    KxVec3 pos;
    double d;
    WzHeadUpDisplay::PlaceTargetMarker(pos, d, viewMat, target);
    GLfloat lines[8 * 3];
    for (int i = 0; i < 8; ++i) {
        lines[3 * i] = (GLfloat)(arms[i][0] * d);
        lines[3 * i + 1] = (GLfloat)(arms[i][1] * d);
        lines[3 * i + 2] = 0.0f;
    }
    SceneSymbolDrawing drawing(col);
    if (drawing.Renderer() == nullptr) {
        return;
    }
    GLfloat camera[16], frame[16];
    MarkerFrame(frame, camera, drawing.Renderer(), pos, viewerAtt);
    KxGLSLSet3DRendererModelViewfv(drawing.Renderer(), frame);
    drawing.Draw(GL_LINES, 8, lines);
    KxGLSLSet3DRendererModelViewfv(drawing.Renderer(), camera);
    if (centreDot == KXTRUE) {
        drawing.DrawPoint(pos);
    }
}

bool Overlaps(const WzHeadUpDisplay::LabelBox &a, const WzHeadUpDisplay::LabelBox &b)
{
    return a.x < b.x + b.wid && b.x < a.x + a.wid && a.y < b.y + b.hei && b.y < a.y + a.hei;
}

bool OverlapsAny(const KxArray<WzHeadUpDisplay::LabelBox> &placed, const WzHeadUpDisplay::LabelBox &box)
{
    for (const WzHeadUpDisplay::LabelBox &other : placed) {
        if (Overlaps(box, other)) {
            return true;
        }
    }
    return false;
}

// A label's anchor in the marker frame (the bottom left of its first line) placed on the
// screen among the labels already placed, its box added to them. The pixel shift goes back
// into the frame through the inverse of the projection times the frame, so the text lands
// on the placed pixels exactly; the anchor is returned unchanged when it stays, or when it
// does not project in front of the eye.
KxVec3 PlaceLabelAnchor(KxArray<WzHeadUpDisplay::LabelBox> &placed, const GLfloat projection[16], const GLfloat frame[16], const KxVec3 &anchor,
                        const char *label, const KxGLSLBitmapFontRenderer *font)
{
    GLfloat toClip[16], fromClip[16];
    KxGLMultMatrixfv(toClip, projection, frame);
    GLfloat clip[4] = {(GLfloat)anchor.x, (GLfloat)anchor.y, (GLfloat)anchor.z, 1.0f};
    KxGLMultMatrixVectorfv(clip, toClip, clip);
    if (font == nullptr || !(clip[3] > 0.0f) || font->viewportWid <= 0 || font->viewportHei <= 0 || KxGLInvertMatrixfv(fromClip, toClip) != 1) {
        return anchor;
    }
    const double screenWid = font->viewportWid, screenHei = font->viewportHei;
    WzHeadUpDisplay::LabelBox box;
    box.wid = (double)strlen(label) * KxGLSLGetBitmapFontRendererFontWidth(font);
    box.hei = KxGLSLGetBitmapFontRendererFontHeight(font);
    box.x = (clip[0] / clip[3] + 1.0) * screenWid / 2.0;
    box.y = (1.0 - clip[1] / clip[3]) * screenHei / 2.0 - box.hei;
    const WzHeadUpDisplay::LabelBox at = WzHeadUpDisplay::PlaceLabel(placed, box, screenHei);
    if (placed.AppendItem(at) != KXOK || at.y == box.y) {
        return anchor;
    }
    clip[1] -= (GLfloat)(2.0 * (at.y - box.y) / screenHei * clip[3]);
    KxGLMultMatrixVectorfv(clip, fromClip, clip);
    if (!(clip[3] != 0.0f)) {
        return anchor;
    }
    return KxVec3(clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]);
}

}  // namespace

WzHeadUpDisplay::LabelBox WzHeadUpDisplay::PlaceLabel(const KxArray<LabelBox> &placed, const LabelBox &box, double screenHei)
{
    if (!(box.hei > 0.0)) {
        return box;
    }
    for (LabelBox at = box; at.y + at.hei <= screenHei; at.y += at.hei) {
        if (!OverlapsAny(placed, at)) {
            return at;
        }
    }
    for (LabelBox at = box; at.y >= 0.0; at.y -= at.hei) {
        if (!OverlapsAny(placed, at)) {
            return at;
        }
    }
    return box;
}

KXBOOL WzHeadUpDisplay::MakeVelocityVectorIndicator(KxGLVertexBuffer &circle, KxGLVertexBuffer &lines, const KxVec3 &eyePos, const KxAtt3 &att,
                                                    const KxVec3 &velocity)
{
    const KxVec3 f = att.GetForwardVector(), u = att.GetUpVector(), s = f ^ u;
    KxVec3 v;
    att.MulInverse(v, velocity);
    if (!(v.z > KxTolerance) || TrigonometryTableReady() != KXTRUE) {
        return KXFALSE;
    }
    KxVec3 c;
    att.Mul(c, KxVec3(5.0 * v.x / v.z, 5.0 * v.y / v.z, 5.0));
    c += eyePos;
    for (int a = 0; a < 360; a += 30) {
        circle.Add(c + 0.1 * (trigonomyTable[2 * a + 1] * u + trigonomyTable[2 * a] * s));
    }
    lines.Add(c + 0.1 * s);
    lines.Add(c + 0.18 * s);
    lines.Add(c - 0.1 * s);
    lines.Add(c - 0.18 * s);
    lines.Add(c + 0.1 * u);
    lines.Add(c + 0.18 * u);
    return KXTRUE;
}

void WzHeadUpDisplay::DrawVelocityVectorIndicator(const KxVec3 &eyePos, const KxAtt3 &att, const KxVec3 &velocity) const
{
    KxGLVertexBuffer circle, lines;
    if (MakeVelocityVectorIndicator(circle, lines, eyePos, att, velocity) != KXTRUE) {
        return;
    }
    SceneSymbolDrawing drawing(color);
    drawing.Draw(GL_LINE_LOOP, circle);
    drawing.Draw(GL_LINES, lines);
}

// Rungs every 10 degrees from 30 below to 29 above the truncated pitch, 100 m from the eye in
// the level ladder frame; climbing rungs and the horizon solid from 20 to 32 m out on each
// side, diving rungs dashed 1 m on and 1 m off from 20 to 31 m.
void WzHeadUpDisplay::MakeAttitudeLadder(KxGLVertexBuffer &lines, KxArray<LadderLabel> &labels, const KxVec3 &eyePos, const KxAtt3 &flightAtt,
                                         const KxVec3 &ladderOrigin, const KxAtt3 &displayAtt)
{
    const KxAtt3 ladder(0.0, flightAtt.p(), flightAtt.b());
    auto place = [&](double x, double y, double z) {
        KxVec3 q(x, y, z);
        ladder.MulInverse(q, q);
        displayAtt.Mul(q, q);
        return ladderOrigin + q;
    };
    const int pd = (int)(flightAtt.p() * 180.0 / M_PI);
    for (int a = -90; a <= 90; a += 10) {
        if (a < pd - 30 || a > pd + 29) {
            continue;
        }
        const double y = 100.0 * sin(a * M_PI / 180.0), z = 100.0 * cos(a * M_PI / 180.0);
        const double length = a >= 0 ? 6.0 : 1.0, pitch = a >= 0 ? 6.0 : 2.0;
        for (double x = 20.0; x <= 31.0; x += pitch) {
            lines.Add(place(x, y, z));
            lines.Add(place(x + length, y, z));
            lines.Add(place(-x, y, z));
            lines.Add(place(-x - length, y, z));
        }
        LadderLabel label;
        label.anchor = place(a >= 0 ? -32.0 : -31.0, y, z);
        snprintf(label.text, sizeof(label.text), "%3d", a);
        labels.AppendItem(label);
    }
    const KxVec3 &e = eyePos;
    for (double up : {100.0, -100.0}) {
        lines.Add(KxVec3(e.x - 30.0, e.y + up, e.z));
        lines.Add(KxVec3(e.x + 30.0, e.y + up, e.z));
    }
    for (double up : {100.0, -100.0}) {
        lines.Add(KxVec3(e.x, e.y + up, e.z - 30.0));
        lines.Add(KxVec3(e.x, e.y + up, e.z + 30.0));
    }
}

void WzHeadUpDisplay::DrawAttitude(const KxVec3 &eyePos, const KxAtt3 &flightAtt, const KxVec3 &ladderOrigin, const KxAtt3 &displayAtt) const
{
    KxGLVertexBuffer lines;
    KxArray<LadderLabel> labels;
    MakeAttitudeLadder(lines, labels, eyePos, flightAtt, ladderOrigin, displayAtt);
    SceneSymbolDrawing drawing(color);
    drawing.Draw(GL_LINES, lines);
    drawing.Release();
    const SceneLabelDrawing text(color);
    for (const LadderLabel &label : labels) {
        text.Draw(label.text, label.anchor);
    }
}

// A homogeneous point (w = 1) through the view matrix; its depth is the view frame's z.
void WzHeadUpDisplay::PlaceTargetMarker(KxVec3 &markerPos, double &depth, const KxMatrix4x4 &viewMat, const KxVec3 &target)
{
    KxVec3 p;
    viewMat.Mul(p, target, 1.0);
    depth = p.z;
    markerPos = target;
    if (depth > farMarkerDepth) {
        const KxVec3 near(p.x * farMarkerDepth / depth, p.y * farMarkerDepth / depth, farMarkerDepth);
        KxVec3 world;
        if (viewMat.MulInverse(world, near, 1.0) == KXOK) {
            markerPos = world;
        }
        depth = farMarkerDepth;
    }
}

void WzHeadUpDisplay::MakeCircleContainerPoints(CirclePoints &points, int startDegree, int stepDegree, double radius)
{
    points.n = 0;
    if (TrigonometryTableReady() != KXTRUE) {
        return;
    }
    const int start = ((startDegree % 360) + 360) % 360, step = stepDegree < 1 ? 1 : stepDegree;
    for (int t = start; t <= start + 360; t += step) {
        float *p = points.xyz + 3 * points.n++;
        p[0] = (float)(trigonomyTable[2 * t] * radius);
        p[1] = (float)(trigonomyTable[2 * t + 1] * radius);
        p[2] = 0.0f;
    }
}

void WzHeadUpDisplay::DrawCircleContainer(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &lineEnd, const KxColor &col,
                                          const char *label, const char *label2, KXBOOL centreDot, int startDegree, int stepDegree,
                                          KxArray<LabelBox> *placedLabels)
{
    KxVec3 pos;
    double d;
    PlaceTargetMarker(pos, d, viewMat, target);
    CirclePoints circle;
    MakeCircleContainerPoints(circle, startDegree, stepDegree, d / 18.0);

    SceneSymbolDrawing drawing(col);
    if (drawing.Renderer() == nullptr) {
        return;
    }
    GLfloat camera[16], frame[16], projection[16];
    MarkerFrame(frame, camera, drawing.Renderer(), pos, viewerAtt);
    KxGLSLGet3DRendererProjectionfv(projection, drawing.Renderer());
    KxGLSLSet3DRendererModelViewfv(drawing.Renderer(), frame);
    drawing.Draw(GL_LINE_LOOP, circle.n, circle.xyz);
    KxGLSLSet3DRendererModelViewfv(drawing.Renderer(), camera);
    if (centreDot == KXTRUE) {
        drawing.DrawPoint(pos);
    }
    if ((lineEnd - pos).GetLength() >= KxTolerance) {
        KxGLVertexBuffer line;
        line.Add(pos);
        line.Add(lineEnd);
        drawing.Draw(GL_LINES, line);
    }
    drawing.Release();

    const SceneLabelDrawing text(col);
    text.SetModelView(frame);
    if (label != nullptr) {
        const KxVec3 anchor(d / 18.0, -d / 18.0, 0.0);
        const bool place = (placedLabels != nullptr && label[0] != 0);
        text.Draw(label, place ? PlaceLabelAnchor(*placedLabels, projection, frame, anchor, label, KxGLSLSharedBitmapFontRenderer()) : anchor);
    }
    if (label2 != nullptr) {
        text.Draw(label2, KxVec3(d / 18.0, d / 18.0, 0.0));
    }
    text.SetModelView(camera);
}

void WzHeadUpDisplay::DrawCrossDesignator(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &, const KxColor &col,
                                          KXBOOL centreDot)
{
    static const double arms[8][2] = {{1.0 / 32.0, 0.0}, {1.0 / 96.0, 0.0}, {-1.0 / 32.0, 0.0}, {-1.0 / 96.0, 0.0},
                                      {0.0, 1.0 / 32.0}, {0.0, 1.0 / 96.0}, {0.0, -1.0 / 32.0}, {0.0, -1.0 / 96.0}};
    DrawMarkerSegments(viewMat, viewerAtt, target, col, centreDot, arms);
}

void WzHeadUpDisplay::DrawCrossDesignator2(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &, const KxColor &col,
                                           KXBOOL centreDot)
{
    static const double arms[8][2] = {{1.0 / 32.0, 1.0 / 32.0},  {1.0 / 96.0, 1.0 / 96.0},  {-1.0 / 32.0, 1.0 / 32.0},  {-1.0 / 96.0, 1.0 / 96.0},
                                      {1.0 / 32.0, -1.0 / 32.0}, {1.0 / 96.0, -1.0 / 96.0}, {-1.0 / 32.0, -1.0 / 32.0}, {-1.0 / 96.0, -1.0 / 96.0}};
    DrawMarkerSegments(viewMat, viewerAtt, target, col, centreDot, arms);
}

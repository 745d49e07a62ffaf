#ifndef KX_BASE_KXGLBUFFER_H
#define KX_BASE_KXGLBUFFER_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

// Drawing arrays: growable arrays of single-precision floats in which drawing code
// assembles geometry, one array per vertex attribute, the elements packed one after
// another without gaps in the form the renderers' draw calls and the GPU buffer manager
// take. They know nothing of OpenGL: a caller hands GetArray() and GetNumElement() to a
// draw call. Arrays that describe the same vertices run in parallel (element i of each
// belongs to vertex i); the code that fills them keeps them in step.
//
// An element is a fixed group of floats (3 for positions and normals, 4 for colours, 2
// for 2D positions, 1 for point sizes). The element count is the float count divided by
// the floats per element, a trailing partial element ignored. Doubles are narrowed to
// float when appended. The address of the first float holds until the next append or
// emptying. Appending goes through KxArray: amortised constant time, and a failed
// allocation is reported there and leaves that float out. No lock: one thread at a time.

// Elements of three floats: x, y, z.
template <class T>
class KxGLBufferTemplate3D : public KxArray<T> {
public:
    static constexpr int floatsPerElement = 3;

    using KxArray<T>::Add;
    void Add(T x, T y, T z);                                                          // appends x, y, z
    void Add(const KxVec3 &v);                                                        // appends v's components narrowed to T
    long GetNumElement(void) const { return (long)this->GetN() / floatsPerElement; }  // whole elements held
};

// Elements of four floats: red, green, blue, alpha.
template <class T>
class KxGLBufferTemplate4D : public KxArray<T> {
public:
    static constexpr int floatsPerElement = 4;

    using KxArray<T>::Add;
    void Add(T r, T g, T b, T a);                                                     // appends r, g, b, a
    long GetNumElement(void) const { return (long)this->GetN() / floatsPerElement; }  // whole elements held
};

// 3D positions.
class KxGLVertexBuffer : public KxGLBufferTemplate3D<float> {
public:
    using KxGLBufferTemplate3D<float>::Add;

    // Appends the arrow head of the segment from -> to as two triangles (six vertices) that
    // share the tip `to` and stand in two perpendicular planes through the shaft; the head
    // is headRatio times the segment long and as wide as it is long. KXERR, appending
    // nothing, when the segment is not longer than KxTolerance.
    KXRESULT AddArrowHeadTriangle(const KxVec3 &from, const KxVec3 &to, double headRatio);
    KXRESULT AddArrowHeadTriangle(const KxVec3 fromTo[2], double headRatio);  // the same with from, to stored one after the other
};

// Normals.
class KxGLNormalBuffer : public KxGLBufferTemplate3D<float> {};

// Colours, each component 0 to 1.
class KxGLColorBuffer : public KxGLBufferTemplate4D<float> {
public:
    using KxGLBufferTemplate4D<float>::Add;
    void Add(KxColor c);       // appends red, green, blue, alpha bytes, each divided by 255
    void AddColor(KxColor c);  // the same as Add(c)
};

// 2D positions: x, y.
class KxGLVertexBuffer2D : public KxArray<float> {
public:
    static constexpr int floatsPerElement = 2;

    using KxArray<float>::Add;
    void Add(float x, float y);                                                 // appends x, y
    long GetNumElement(void) const { return (long)GetN() / floatsPerElement; }  // whole elements held
};

// Point sizes handed to the point-sprite renderers, one float per point.
class KxGLPointSizeBuffer : public KxArray<float> {
public:
    static constexpr int floatsPerElement = 1;

    using KxArray<float>::Add;
    void Add(float size);                                    // appends one size
    long GetNumElement(void) const { return (long)GetN(); }  // sizes held
};

template <class T>
inline void KxGLBufferTemplate3D<T>::Add(T x, T y, T z)
{
    this->AppendItem(x);
    this->AppendItem(y);
    this->AppendItem(z);
}

template <class T>
inline void KxGLBufferTemplate3D<T>::Add(const KxVec3 &v)
{
    Add((T)v.x, (T)v.y, (T)v.z);
}

template <class T>
inline void KxGLBufferTemplate4D<T>::Add(T r, T g, T b, T a)
{
    this->AppendItem(r);
    this->AppendItem(g);
    this->AppendItem(b);
    this->AppendItem(a);
}

inline void KxGLColorBuffer::Add(KxColor c)
{
    Add((float)c.Ri() / 255.0f, (float)c.Gi() / 255.0f, (float)c.Bi() / 255.0f, (float)c.Ai() / 255.0f);
}

inline void KxGLColorBuffer::AddColor(KxColor c)
{
    Add(c);
}

inline void KxGLVertexBuffer2D::Add(float x, float y)
{
    AppendItem(x);
    AppendItem(y);
}

inline void KxGLPointSizeBuffer::Add(float size)
{
    AppendItem(size);
}

#endif

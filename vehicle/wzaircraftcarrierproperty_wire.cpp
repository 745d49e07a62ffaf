/*
 * Collects the arresting wires of one pass as line vertices in a single shared store, then draws
 * them all in one call. BeginDrawArrestingWire comes first, DrawArrestingWire follows for each
 * carrier and appends world coordinates, and EndDrawArrestingWire draws. Drawing does not clean
 * the store up, so GetArrestingWireStore still gives the wires until the next pass begins.
 */
#include "render/kxgl.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzgl2variablevertexstorage.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

const GLfloat wireColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The store of the wires of one pass, shared by every carrier and view and kept for the
// program's life so that its storage is reused.
WzGL2VariableVertexStorage &WireStore(void)
{
    static WzGL2VariableVertexStorage store;
    return store;
}

}  // namespace

void WzAircraftCarrierProperty::BeginDrawArrestingWire(void)
{
    WireStore().CleanUp();
}

const WzGL2VariableVertexStorage &WzAircraftCarrierProperty::GetArrestingWireStore(void)
{
    return WireStore();
}

void WzAircraftCarrierProperty::AppendArrestingWire(WzGL2VariableVertexStorage &store, const KxVec3 &a, const KxVec3 &b, int n, const WireHook hooks[])
{
    const KxVec3 middle = (a + b) * 0.5;
    for (int i = 0; i < n; ++i) {
        const WireHook &h = hooks[i];
        // The dot product keeps only a hook ahead of the wire's middle, seen along the airplane's
        // nose. With ends (-10,0,0) and (10,0,0) and forward (0,0,1), a hook at (2,0,5) gives 5
        // and bends the wire; one at (2,0,-5) gives -5 and does not.
        if (h.alive == KXTRUE && h.onWire == KXTRUE && h.forward * (h.hook - middle) > 0.0) {
            // GL_LINES takes vertices in pairs, so the hook is added twice: once to end the first
            // segment, once to start the second.
            store.AddVertex(a);
            store.AddVertex(h.hook);
            store.AddVertex(h.hook);
            store.AddVertex(b);
            // The first hook that qualifies wins; a second airplane cannot bend the same wire.
            return;
        }
    }
    store.AddVertex(a);
    store.AddVertex(b);
}

// The carried airplanes are asked through the lookup of the last load; before any load the
// ship carries none and the wire is straight.
int WzAircraftCarrierProperty::DrawArrestingWire(void) const
{
    if (hasArrestingWire != KXTRUE) {
        return 1;
    }
    KxVec3 end[2] = {arrestingWireEnd[0], arrestingWireEnd[1]};
    if (owner != nullptr) {
        // Turned before moved: the attitude acts about the ship's origin, so adding the position
        // first would swing the ends around the world's origin.
        for (KxVec3 &e : end) {
            owner->GetAttitude().Mul(e, e);
            e = e + owner->GetPosition();
        }
    }
    KxArray<WireHook, 4> hooks;
    for (WzAirplane *airplane : airplaneLoaded) {
        const WzAirplaneProperty *prop = cargoLookup != nullptr ? cargoLookup->GetAirplaneProperty(airplane) : nullptr;
        if (prop != nullptr) {
            WireHook h;
            h.alive = prop->IsAlive();
            h.onWire = prop->IsOnArrestingWire();
            prop->GetTransformedArrestingHookPosition(h.hook);
            h.forward = prop->GetAttitude().GetForwardVector();
            hooks.AppendItem(h);
        }
    }
    AppendArrestingWire(WireStore(), end[0], end[1], (int)hooks.GetN(), hooks.GetArray());
    return 1;
}

void WzAircraftCarrierProperty::EndDrawArrestingWire(void)
{
    const WzGL2VariableVertexStorage &store = WireStore();
    KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    KxGLSLSet3DRendererUniformColorfv(renderer, wireColor);
    KxGLSLDrawPrimitiveVtxfv(renderer, GL_LINES, store.GetNumVertex(), store.GetVertexArray());
    KxGLSLEndUse3DRenderer(renderer);
}

/*
 * Keeps the OpenGL context's one set of renderer objects in file-wide slots, hands them out to
 * drawing code and spreads common settings over them. The create call fills the slots; the delete
 * or the lost call empties them, and callers only borrow the pointers in between. Two pieces of
 * state steer what a caller gets: the per-pixel switch and the count of open depth-only sections.
 * Settings reach the renderers either at once, with each one made current for a moment, or staged
 * until its next use. The choosers for single draws look at the per-pixel renderer's texturing and
 * shadow maps to pick a leaner variant.
 */
#include "render/kxglslsharedrenderer.h"

#include <cstddef>
#include <cstring>

#include "render/kxgldrawcounter.h"

namespace {

// Each slot is null until KxGLSLCreateSharedRenderer fills it, and null again after the delete or
// the lost call. A slot owns its renderer. A new 3D slot must also be entered in all3DSlots, or it
// misses the shared settings and the forgetting of a lost context.
KxGLSL3DRenderer *kxGLSLVariColorBillBoard3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLFlash3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLFlashByPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColor3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorUntextured3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerVtxShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer = nullptr;
// Filled by the creator of the unshadowed per-pixel kind, so it is left out of shadowTestingSlots.
KxGLSL3DRenderer *kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShadingUntextured3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShadingUnshadowed3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorMarker3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorMarkerByPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLParticleSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLSprite3DRenderer = nullptr;
// The depth-only twins, handed out in place of their renderers while depth alone is drawn.
KxGLSL3DRenderer *kxGLSLDepthOnlyVariColor3DRenderer = nullptr;
// The four shading twins come from one creator but are separate objects, because each carries the
// matrices and drawing values of its own renderer through a section.
KxGLSL3DRenderer *kxGLSLDepthOnlyPerVtxShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLDepthOnlyPerPixShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLDepthOnlyPerVtxShadingWithTexCoord3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLDepthOnlyPerPixShadingWithTexCoord3DRenderer = nullptr;
// These two have types of their own and so cannot stand in all3DSlots; the create, delete and lost
// calls handle them by name, and the set-on-all operations pass them by.
KxGLSLPlain2DRenderer *kxGLSLPlain2DRenderer = nullptr;
KxGLSLBitmapRenderer *kxGLSLBitmapRenderer = nullptr;

// Only the value 1 selects per-pixel shading. Neither deleting nor losing the renderers resets it,
// so the choice holds for the next set.
int usePerPixRendering = 0;
// Never below zero, since KxGLSLEndSharedDepthOnly refuses to count down from 0. Both the delete
// and the lost call set it back to 0.
int depthOnlySections = 0;  // depth-only sections open, nested

// The 3D slots in slot order.
KxGLSL3DRenderer **const all3DSlots[] = {
    &kxGLSLVariColorBillBoard3DRenderer,
    &kxGLSLFlash3DRenderer,
    &kxGLSLFlashByPointSprite3DRenderer,
    &kxGLSLVariColor3DRenderer,
    &kxGLSLVariColorUntextured3DRenderer,
    &kxGLSLVariColorPerVtxShading3DRenderer,
    &kxGLSLVariColorPerPixShading3DRenderer,
    &kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorPerPixShadingUntextured3DRenderer,
    &kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer,
    &kxGLSLVariColorPerPixShadingUnshadowed3DRenderer,
    &kxGLSLVariColorMarker3DRenderer,
    &kxGLSLVariColorMarkerByPointSprite3DRenderer,
    &kxGLSLVariColorPointSprite3DRenderer,
    &kxGLSLParticleSprite3DRenderer,
    &kxGLSLSprite3DRenderer,
    &kxGLSLDepthOnlyVariColor3DRenderer,
    &kxGLSLDepthOnlyPerVtxShading3DRenderer,
    &kxGLSLDepthOnlyPerPixShading3DRenderer,
    &kxGLSLDepthOnlyPerVtxShadingWithTexCoord3DRenderer,
    &kxGLSLDepthOnlyPerPixShadingWithTexCoord3DRenderer,
};
// The renderers that receive light settings at once, each in its own program. Their depth-only
// twins are absent because they draw without lighting.
KxGLSL3DRenderer **const shadingSlots[] = {
    &kxGLSLVariColorPerVtxShading3DRenderer,
    &kxGLSLVariColorPerPixShading3DRenderer,
    &kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer,
};
// The per-pixel renderer's variants for single draws: they take the lighting staged, so that
// the shading setters switch no more programs for them.
KxGLSL3DRenderer **const perPixVariantSlots[] = {
    &kxGLSLVariColorPerPixShadingUntextured3DRenderer,
    &kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer,
    &kxGLSLVariColorPerPixShadingUnshadowed3DRenderer,
};
// The renderers that test the shadow maps, which the shadow-map setters stage.
KxGLSL3DRenderer **const shadowTestingSlots[] = {
    &kxGLSLVariColorPerPixShading3DRenderer,
    &kxGLSLVariColorPerPixShadingUntextured3DRenderer,
};

// Each renderer that has a depth-only twin, the twin and the twin's creator.
const struct {
    // The rows hold the addresses of the slots, not the renderers themselves, so the table stays
    // right when renderers are deleted and made again.
    KxGLSL3DRenderer **renderer, **depthOnly;
    KxGLSL3DRenderer *(*creator)(void);
} depthOnlyTwins[] = {
    {&kxGLSLVariColor3DRenderer, &kxGLSLDepthOnlyVariColor3DRenderer, KxGLSLCreateDepthOnly3DRenderer},
    {&kxGLSLVariColorPerVtxShading3DRenderer, &kxGLSLDepthOnlyPerVtxShading3DRenderer, KxGLSLCreateDepthOnlyShading3DRenderer},
    {&kxGLSLVariColorPerPixShading3DRenderer, &kxGLSLDepthOnlyPerPixShading3DRenderer, KxGLSLCreateDepthOnlyShading3DRenderer},
    {&kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer, &kxGLSLDepthOnlyPerVtxShadingWithTexCoord3DRenderer, KxGLSLCreateDepthOnlyShading3DRenderer},
    {&kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer, &kxGLSLDepthOnlyPerPixShadingWithTexCoord3DRenderer, KxGLSLCreateDepthOnlyShading3DRenderer},
};

// The renderer to hand out for a slot: its depth-only twin while a depth-only section is
// open and both exist, else the slot's renderer.
KxGLSL3DRenderer *HandOut(KxGLSL3DRenderer *renderer, KxGLSL3DRenderer *depthOnly)
{
    // The counter is tested as greater than zero, so nesting depth makes no difference: 1 and 3
    // both give the twin. A missing twin falls back to the renderer itself, which then draws in
    // colour unless the caller has turned colour writes off; an empty renderer slot gives null
    // even if a twin exists.
    return (0 < depthOnlySections && renderer != nullptr && depthOnly != nullptr) ? depthOnly : renderer;
}

// Room for 31 renderers and the closing null. all3DSlots has 22 entries, so the longest list takes
// 23 places; a slot table of more than 31 filled entries would lose its tail without notice, so
// raise this first.
const int maxListed = 32;
// One buffer serves every list, so building a list overwrites the one before. Walk a list to its
// end before asking for another, and build none inside a setter or stager.
KxGLSL3DRenderer *listed[maxListed];  // the existing renderers of the last list, ended by null

// The size N is deduced from the table passed in, so a table can grow without a count to maintain.
// Empty slots are skipped and the rest moved together: slots holding A, null, B give the list A,
// B, null.
template <size_t N>
KxGLSL3DRenderer **MakeList(KxGLSL3DRenderer **const (&slots)[N])
{
    int n = 0;
    for (KxGLSL3DRenderer **slot : slots) {
        // The bound keeps the last place free for the null written after the loop.
        if (*slot != nullptr && n < maxListed - 1) {
            listed[n++] = *slot;
        }
    }
    // Ends the list even when no slot is filled, in which case the loops over it do nothing.
    listed[n] = nullptr;
    return listed;
}

KxGLSL3DRenderer **GetAll3DRenderer(void)
{
    return MakeList(all3DSlots);
}

KxGLSL3DRenderer **GetShading3DRenderer(void)
{
    return MakeList(shadingSlots);
}

KxGLSL3DRenderer **GetPerPixVariant3DRenderer(void)
{
    return MakeList(perPixVariantSlots);
}

// Only these two renderers take shadow maps. The unshadowed variants have no such test, and the
// untextured shadowed one must match the per-pixel renderer, as a draw may be given either.
KxGLSL3DRenderer **GetShadowTesting3DRenderer(void)
{
    return MakeList(shadowTestingSlots);
}

// Uses each listed renderer in turn, applies the setter, ends it; the program current
// before is current again afterwards.
template <class Setter>
KXRESULT SetOnAll(KxGLSL3DRenderer **list, Setter setter)
{
    // Read back from OpenGL rather than tracked here, so a program made current by other code is
    // restored too. With no program in use the query gives 0, and using program 0 restores just
    // that.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    for (KxGLSL3DRenderer **renderer = list; *renderer != nullptr; ++renderer) {
        // A direct setter writes to the program in use, so each renderer has to be begun before
        // its setter runs and ended before the next one begins.
        KxGLSLUse3DRenderer(*renderer);
        setter(*renderer);
        KxGLSLEndUse3DRenderer(*renderer);
    }
    // Needed because the loop has switched programs; it comes after the last end of use so that
    // nothing here changes the program again.
    KxGLUseProgram((GLuint)previousProgram);
    return KXOK;
}

// Stages a value in each listed renderer: the current program stays, and no renderer's use
// ends; each takes the value at its next use (one in use at once).
template <class Stager>
KXRESULT StageOnAll(KxGLSL3DRenderer **list, Stager stage)
{
    // Cheaper than SetOnAll for values that change often, as it makes no program current here; a
    // renderer that is not used again costs no switch.
    for (KxGLSL3DRenderer **renderer = list; *renderer != nullptr; ++renderer) {
        stage(*renderer);
    }
    return KXOK;
}

// An occupied slot is left alone, which is what lets KxGLSLCreateSharedRenderer be called again to
// fill gaps without leaking or replacing renderers that callers hold.
void Make(KxGLSL3DRenderer *&slot, KxGLSL3DRenderer *(*creator)(void))
{
    if (slot == nullptr) {
        slot = creator();
    }
}

// Clearing the slot makes the accessors give null from here on and lets a later Make create the
// renderer anew.
void Delete(KxGLSL3DRenderer *&slot)
{
    KxGLSLDelete3DRenderer(slot);
    slot = nullptr;
}

// The per-pixel renderer's variants for the draws that need no texture lookup, no
// shadow-map test or neither (KxGLSLSharedVariColorShadedFor).
void MakePerPixVariants(void)
{
    Make(kxGLSLVariColorPerPixShadingUntextured3DRenderer, KxGLSLCreateVariColorPerPixShadingUntextured3DRenderer);
    Make(kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer, KxGLSLCreateVariColorPerPixShadingUntexturedUnshadowed3DRenderer);
    Make(kxGLSLVariColorPerPixShadingUnshadowed3DRenderer, KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer);
}

void DeletePerPixVariants(void)
{
    Delete(kxGLSLVariColorPerPixShadingUntextured3DRenderer);
    Delete(kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer);
    Delete(kxGLSLVariColorPerPixShadingUnshadowed3DRenderer);
}

}  // namespace

// Stores whatever the creators return and reports KXOK in any case; whether a particular renderer
// is there shows only in its accessor's result. Settings are not replayed here, so the shared ones
// have to be set after creation.
KXRESULT KxGLSLCreateSharedRenderer(void)
{
    Make(kxGLSLVariColorBillBoard3DRenderer, KxGLSLCreateVariColorBillBoard3DRenderer);
    Make(kxGLSLFlash3DRenderer, KxGLSLCreateFlash3DRenderer);
    Make(kxGLSLFlashByPointSprite3DRenderer, KxGLSLCreateFlashByPointSprite3DRenderer);
    Make(kxGLSLVariColor3DRenderer, KxGLSLCreateVariColor3DRenderer);
    Make(kxGLSLVariColorUntextured3DRenderer, KxGLSLCreateVariColorUntextured3DRenderer);
    Make(kxGLSLVariColorPerVtxShading3DRenderer, KxGLSLCreateVariColorPerVtxShading3DRenderer);
    Make(kxGLSLVariColorPerPixShading3DRenderer, KxGLSLCreateVariColorPerPixShading3DRenderer);
    Make(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer, KxGLSLCreateVariColorPerVtxShadingWithTexCoord3DRenderer);
    // Shadow maps are enabled on the per-pixel renderer only (WzEnableShadowMap): the one for
    // texture coordinates would look the maps up for nothing, so it lights without them.
    Make(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer, KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer);
    MakePerPixVariants();
    if (kxGLSLPlain2DRenderer == nullptr) {
        kxGLSLPlain2DRenderer = KxGLSLCreatePlain2DRenderer();
    }
    if (kxGLSLBitmapRenderer == nullptr) {
        kxGLSLBitmapRenderer = KxGLSLCreateBitmapRenderer();
    }
    Make(kxGLSLVariColorMarker3DRenderer, KxGLSLCreateVariColorMarker3DRenderer);
    Make(kxGLSLVariColorMarkerByPointSprite3DRenderer, KxGLSLCreateVariColorMarkerByPointSprite3DRenderer);
    Make(kxGLSLVariColorPointSprite3DRenderer, KxGLSLCreateVariColorPointSprite3DRenderer);
    Make(kxGLSLParticleSprite3DRenderer, KxGLSLCreateParticleSprite3DRenderer);
    Make(kxGLSLSprite3DRenderer, KxGLSLCreateSprite3DRenderer);
    // Comes after all the renderers are made, because standsFor takes the pointer that is in the
    // renderer's slot at this moment. The link is renewed on each call, also for a twin that
    // already existed, so it follows a renderer made anew.
    for (const auto &twin : depthOnlyTwins) {
        Make(*twin.depthOnly, twin.creator);
        if (*twin.depthOnly != nullptr) {
            (*twin.depthOnly)->standsFor = *twin.renderer;
        }
    }
    return KXOK;
}

// For a context that is already gone: its object names mean nothing any more, and deleting them
// could strike objects of another context that bear the same numbers. Hence the slots are emptied
// through the forget calls instead of Delete.
KXRESULT KxGLSLSharedRendererLost(void)
{
    for (KxGLSL3DRenderer **slot : all3DSlots) {
        KxGLSLForget3DRenderer(*slot);
        *slot = nullptr;
    }
    KxGLSLForgetPlain2DRenderer(kxGLSLPlain2DRenderer);
    kxGLSLPlain2DRenderer = nullptr;
    KxGLSLForgetBitmapRenderer(kxGLSLBitmapRenderer);
    kxGLSLBitmapRenderer = nullptr;
    // The twins that an open section was handing out are gone, so the section is closed as well.
    // An end call still to come then returns KXERR and copies nothing.
    depthOnlySections = 0;
    return KXOK;
}

// Needs the context that made the renderers to be current. Pointers taken from the accessors
// earlier must not be used after this.
KXRESULT KxGLSLDeleteSharedRenderer(void)
{
    Delete(kxGLSLFlash3DRenderer);
    Delete(kxGLSLVariColorBillBoard3DRenderer);
    Delete(kxGLSLVariColor3DRenderer);
    Delete(kxGLSLVariColorUntextured3DRenderer);
    Delete(kxGLSLVariColorPerVtxShading3DRenderer);
    Delete(kxGLSLVariColorPerPixShading3DRenderer);
    Delete(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer);
    Delete(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer);
    DeletePerPixVariants();
    KxGLSLDeletePlain2DRenderer(kxGLSLPlain2DRenderer);
    kxGLSLPlain2DRenderer = nullptr;
    KxGLSLDeleteBitmapRenderer(kxGLSLBitmapRenderer);
    kxGLSLBitmapRenderer = nullptr;
    Delete(kxGLSLVariColorMarker3DRenderer);
    Delete(kxGLSLVariColorMarkerByPointSprite3DRenderer);
    Delete(kxGLSLFlashByPointSprite3DRenderer);
    Delete(kxGLSLVariColorPointSprite3DRenderer);
    Delete(kxGLSLParticleSprite3DRenderer);
    Delete(kxGLSLSprite3DRenderer);
    for (const auto &twin : depthOnlyTwins) {
        Delete(*twin.depthOnly);
    }
    // Without this, renderers made later would be replaced by twins that never received their
    // values.
    depthOnlySections = 0;
    return KXOK;
}

// The flat and the vari-colour accessors share one renderer, so whatever is set through one also
// applies to draws through the other.
KxGLSL3DRenderer *KxGLSLSharedFlat3DRenderer(void)
{
    return HandOut(kxGLSLVariColor3DRenderer, kxGLSLDepthOnlyVariColor3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedVariColor3DRenderer(void)
{
    return HandOut(kxGLSLVariColor3DRenderer, kxGLSLDepthOnlyVariColor3DRenderer);
}

// Does not go through HandOut: even inside a depth-only section this gives the colour renderer.
KxGLSL3DRenderer *KxGLSLSharedVariColorUntextured3DRenderer(void)
{
    return kxGLSLVariColorUntextured3DRenderer;
}

// Readies the untextured variant on every call, so call it for each draw, or again after changing
// the vari-colour renderer; a pointer kept from before does not follow later changes.
KxGLSL3DRenderer *KxGLSLSharedVariColorForUntexturedDraw(void)
{
    KxGLSL3DRenderer *const variColor = KxGLSLSharedVariColor3DRenderer();
    KxGLSL3DRenderer *const untextured = kxGLSLVariColorUntextured3DRenderer;
    // Inside a section variColor is already the twin, or the renderer itself where the twin is
    // missing, and is returned as it is. With a texture set, the lookup is part of the result, so
    // the variant cannot stand in.
    if (variColor == nullptr || untextured == nullptr || depthOnlySections > 0 || variColor->textured != 0) {
        return variColor;
    }
    // Overwrites what an earlier draw set on the variant, so settings do not carry over from one
    // untextured draw to the next.
    KxGLSLTake3DRendererDrawingValues(untextured, variColor);
    // Fog is not among the drawing values just taken, so it is compared separately. The shared fog
    // setter stages the same fog in both renderers, so they differ only when fog was set on one of
    // them alone; then it is staged, and otherwise the call is spared. The colours are compared
    // byte by byte, so 0.0 and -0.0 count as different, which costs one extra staging and nothing
    // else.
    if (untextured->fogEnabled != variColor->fogEnabled || untextured->fogDensity != variColor->fogDensity ||
        memcmp(untextured->fogColor, variColor->fogColor, sizeof(variColor->fogColor)) != 0) {
        KxGLSLStage3DRendererFog(untextured, variColor->fogEnabled, variColor->fogColor, variColor->fogDensity);
    }
    return untextured;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorBillBoard3DRenderer(void)
{
    return kxGLSLVariColorBillBoard3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorBillBoard3DRenderer(void)
{
    return kxGLSLVariColorBillBoard3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedFlash3DRenderer(void)
{
    return kxGLSLFlash3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedFlashByPointSprite3DRenderer(void)
{
    return kxGLSLFlashByPointSprite3DRenderer;
}

// The mono-colour and vari-colour names of a shading kind lead to the same renderer and the same
// twin, so the two share their state.
KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShading3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerVtxShading3DRenderer, kxGLSLDepthOnlyPerVtxShading3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShading3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerVtxShading3DRenderer, kxGLSLDepthOnlyPerVtxShading3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShading3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerPixShading3DRenderer, kxGLSLDepthOnlyPerPixShading3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShading3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerPixShading3DRenderer, kxGLSLDepthOnlyPerPixShading3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer, kxGLSLDepthOnlyPerVtxShadingWithTexCoord3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer, kxGLSLDepthOnlyPerVtxShadingWithTexCoord3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer, kxGLSLDepthOnlyPerPixShadingWithTexCoord3DRenderer);
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return HandOut(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer, kxGLSLDepthOnlyPerPixShadingWithTexCoord3DRenderer);
}

// This accessor and the next two give the colour variants even while a depth-only section is open.
// KxGLSLSharedVariColorShadedFor is the way to a choice that respects sections.
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer(void)
{
    return kxGLSLVariColorPerPixShadingUntextured3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer(void)
{
    return kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer(void)
{
    return kxGLSLVariColorPerPixShadingUnshadowed3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorMarker3DRenderer(void)
{
    return kxGLSLVariColorMarker3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorMarker3DRenderer(void)
{
    return kxGLSLVariColorMarker3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorMarkerByPointSprite3DRenderer(void)
{
    return kxGLSLVariColorMarkerByPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(void)
{
    return kxGLSLVariColorMarkerByPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPointSprite3DRenderer(void)
{
    return kxGLSLVariColorPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedParticleSprite3DRenderer(void)
{
    return kxGLSLParticleSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedSprite3DRenderer(void)
{
    return kxGLSLSprite3DRenderer;
}

KxGLSLPlain2DRenderer *KxGLSLSharedPlain2DRenderer(void)
{
    return kxGLSLPlain2DRenderer;
}

KxGLSLBitmapRenderer *KxGLSLSharedBitmapRenderer(void)
{
    return kxGLSLBitmapRenderer;
}

// Stores the value only; it takes effect the next time a shaded accessor is called. A renderer
// already handed out is unaffected.
void KxGLSLSetPerPixRendering(int usePerPix)
{
    usePerPixRendering = usePerPix;
}

// Passes through the ordinary accessors, so an open depth-only section is respected: with the
// switch at 1 and a section open, the result is the per-pixel twin. A switch value of 2 gives
// per-vertex shading.
KxGLSL3DRenderer *KxGLSLSharedMonoColorShaded3DRenderer(void)
{
    return usePerPixRendering == 1 ? KxGLSLSharedVariColorPerPixShading3DRenderer() : KxGLSLSharedVariColorPerVtxShading3DRenderer();
}

KxGLSL3DRenderer *KxGLSLSharedVariColorShaded3DRenderer(void)
{
    return KxGLSLSharedMonoColorShaded3DRenderer();
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(void)
{
    return usePerPixRendering == 1 ? KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer() : KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer();
}

KxGLSL3DRenderer *KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(void)
{
    return KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer();
}

// The outermost section's start gives each twin the values of its renderer, its end gives
// them back, so that a drawing sets and finds them as if its renderer had drawn.
KXRESULT KxGLSLBeginSharedDepthOnly(void)
{
    // The old count is tested, then raised. An inner begin finds 1 or more and copies nothing;
    // copying there would overwrite what the drawing has set on the twins since the outer begin.
    if (depthOnlySections++ == 0) {
        for (const auto &twin : depthOnlyTwins) {
            KxGLSLTake3DRendererDrawingValues(*twin.depthOnly, *twin.renderer);
        }
    }
    return KXOK;
}

KXRESULT KxGLSLEndSharedDepthOnly(void)
{
    // Keeps unmatched ends from driving the count to -1. The next begin would then not find 0,
    // would skip the copying, and would leave the count at 0 as if no section were open.
    if (depthOnlySections <= 0) {
        return KXERR;
    }
    // The lowered count is tested, so only the end that matches the outermost begin copies back.
    // Begin, begin, end, end runs through 1, 2, 1, 0: values go to the twins at the first step and
    // return at the last.
    if (--depthOnlySections == 0) {
        for (const auto &twin : depthOnlyTwins) {
            // Where there is no twin, HandOut gave the renderer itself, which therefore already
            // holds what the drawing set.
            if (*twin.depthOnly != nullptr) {
                KxGLSLTake3DRendererDrawingValues(*twin.renderer, *twin.depthOnly);
            }
        }
    }
    return KXOK;
}

// The twins are in the list too. A cut-off set inside a section thus reaches both the twin and its
// renderer, and the copying back at the section's end does not undo it.
KXRESULT KxGLSLSetShared3DRendererAlphaCutOff(GLfloat alphaCutOff)
{
    return SetOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererAlphaCutOff(r, alphaCutOff); });
}

KXRESULT KxGLSLSetShared3DRendererFog(int enabled, const GLfloat color[4], GLfloat density)
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererFog(r, enabled, color, density); });
}

// Staged in all the 3D renderers, twins included, so it can be called while one of them is in use;
// that one takes the matrix at its next use.
KXRESULT KxGLSLSetShared3DRendererProjection(const GLfloat m[16])
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererProjectionfv(r, m); });
}

KXRESULT KxGLSLSetShared3DRendererModelView(const GLfloat m[16])
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererModelViewfv(r, m); });
}

KXRESULT KxGLSLSetShared3DRendererViewPortDimension(GLfloat width, GLfloat height)
{
    return SetOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererViewportDimensionf(r, width, height); });
}

// Reaches seven renderers: the three per-pixel variants by staging, the four shading renderers
// directly. The staging has walked its list to the end before the second list is built in the same
// buffer, so keep these as two separate statements. The other light setters below follow the same
// pattern, and a lighting value left out of either half would make a variant light differently
// from the per-pixel renderer.
KXRESULT KxGLSLSetShared3DRendererDirectionalLightfv(int idx, const GLfloat dir[3])
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererLightDirectionfv(r, idx, dir); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererUniformLightDirectionfv(r, idx, dir); });
}

KXRESULT KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(int idx, const GLfloat dir[3])
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererLightDirectionInCameraCoordinatefv(r, idx, dir); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, idx, dir); });
}

KXRESULT KxGLSLSetShared3DRendererLightColor(int idx, const GLfloat color[3])
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererLightColor(r, idx, color); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererLightColor(r, idx, color); });
}

KXRESULT KxGLSLSetShared3DRendererAmbientColor(const GLfloat color[3])
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererAmbientColor(r, color); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererAmbientColor(r, color); });
}

KXRESULT KxGLSLSetShared3DRendererSpecularColor(const GLfloat color[3])
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererSpecularColor(r, color); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererSpecularColor(r, color); });
}

KXRESULT KxGLSLSetShared3DRendererSpecularExponent(GLfloat exponent)
{
    StageOnAll(GetPerPixVariant3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererSpecularExponent(r, exponent); });
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererSpecularExponent(r, exponent); });
}

namespace {

// The per-pixel variant for a draw with or without the texture lookup and the shadow-map
// test; the per-pixel renderer itself where that variant is missing.
KxGLSL3DRenderer *PerPixVariant(int textured, bool shadowed)
{
    // For example, textured 1 with shadowed true gives the per-pixel renderer itself, textured 1
    // with false the unshadowed variant, and textured 0 with false the one that has neither lookup
    // nor test.
    KxGLSL3DRenderer *variant = nullptr;
    if (textured != 0) {
        variant = shadowed ? kxGLSLVariColorPerPixShading3DRenderer : kxGLSLVariColorPerPixShadingUnshadowed3DRenderer;
    } else {
        variant = shadowed ? kxGLSLVariColorPerPixShadingUntextured3DRenderer : kxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRenderer;
    }
    // The fallback can do everything the variants do, so a missing variant costs speed only. Both
    // callers have passed ChoosesPerPixVariants, which ensures that the per-pixel renderer exists
    // and the result is not null.
    return variant != nullptr ? variant : kxGLSLVariColorPerPixShading3DRenderer;
}

// Whether the draws choose their variant by their boxes: per pixel, outside depth-only
// sections (which draw with the depth-only twin whatever a draw would light).
bool ChoosesPerPixVariants(void)
{
    // With the per-pixel renderer missing, the choosers go on to the plain shaded accessor, which
    // then gives null.
    return usePerPixRendering == 1 && kxGLSLVariColorPerPixShading3DRenderer != nullptr && depthOnlySections == 0;
}

// A draw that sets no texture of its own takes the per-pixel renderer itself while that
// has a texture set.
bool TakesPerPixTexturing(void)
{
    // Reads the colour renderer's slot directly, not the accessor, so an open section does not put
    // the twin's texturing in its place.
    const KxGLSL3DRenderer *const perPix = kxGLSLVariColorPerPixShading3DRenderer;
    return perPix != nullptr && perPix->textured != 0;
}

}  // namespace

KxGLSL3DRenderer *KxGLSLSharedVariColorShadedFor(int textured, const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    if (!ChoosesPerPixVariants()) {
        return KxGLSLSharedVariColorShaded3DRenderer();
    }
    // The reach test asks the per-pixel renderer because the shared shadow-map setters stage the
    // maps there. They stage the same maps in the untextured shadowed variant, so the answer holds
    // for whichever is picked.
    return PerPixVariant(textured, KxGLSL3DRendererShadowMapsMayReach(kxGLSLVariColorPerPixShading3DRenderer, modelView, boxMin, boxMax) != 0);
}

KxGLSL3DRenderer *KxGLSLSharedVariColorShadedUntextured3DRenderer(const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    // When the per-pixel renderer has a texture, the full renderer is given whatever the box, so
    // no reach test is made.
    if (TakesPerPixTexturing()) {
        return KxGLSLSharedVariColorShaded3DRenderer();
    }
    return KxGLSLSharedVariColorShadedFor(0, modelView, boxMin, boxMax);
}

// Only the entries below the returned count are to be read. A count of 1 leaves choice[1]
// unwritten; a count of 0 means that the shaded accessor gave null.
int KxGLSLSharedVariColorShadedUntexturedChoices(KxGLSL3DRenderer *choice[2])
{
    // These are the conditions under which the box has no say, so a single renderer covers every
    // draw.
    if (TakesPerPixTexturing() || !ChoosesPerPixVariants()) {
        choice[0] = KxGLSLSharedVariColorShaded3DRenderer();
        return choice[0] != nullptr ? 1 : 0;
    }
    int n = 0;
    // Should both untextured variants be missing, the two entries are the same per-pixel renderer.
    choice[n++] = PerPixVariant(0, false);
    // A null box reaches every map, so this asks only whether some map is in use. With none, no
    // box could call for the shadowed variant, and the count is 1.
    if (KxGLSL3DRendererShadowMapsMayReach(kxGLSLVariColorPerPixShading3DRenderer, nullptr, nullptr, nullptr) != 0) {
        choice[n++] = PerPixVariant(0, true);
    }
    return n;
}

KXRESULT KxGLSLSetShared3DRendererShadowMap(int idx, GLint textureUnit, const GLfloat region[4], const GLfloat m[16], GLfloat distOffset, GLfloat distScale)
{
    // Each renderer gets the map's values and the mode that turns the map on in the same pass, so
    // a separate call to enable the map is not needed.
    return StageOnAll(GetShadowTesting3DRenderer(), [=](KxGLSL3DRenderer *r) {
        KxGLSLStage3DRendererShadowMap(r, idx, textureUnit, region, m, distOffset, distScale);
        KxGLSLStage3DRendererShadowMapMode(r, idx, KXGLSL_SHADOWMAP_USE);
    });
}

// Stages the mode alone. To bring the map back, call KxGLSLSetShared3DRendererShadowMap with its
// full set of values.
KXRESULT KxGLSLSetShared3DRendererShadowMapOff(int idx)
{
    return StageOnAll(GetShadowTesting3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererShadowMapMode(r, idx, KXGLSL_SHADOWMAP_NONE); });
}

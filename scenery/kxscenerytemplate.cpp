/*
 * Ties placed ground objects and aircraft to templates of the same name, and loads a template's
 * model when it is first asked for. Linking and unlinking walk a scenery and its children and set
 * plain pointers into the template list, so the links must go before the templates do. The
 * bounding box of a placement comes from its template's model, so asking for it may read a file.
 */
#include <cstdio>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "scenery/kxscenery.h"

namespace {

// The first template of the list named name, or null.
template <class T>
const T *FindTemplate(const KxListContainer<T> &tmplList, const KxString &name)
{
    for (const KxListItem<T> *t = tmplList.GetFirst(); t != nullptr; t = t->GetNext()) {
        if (0 == strcmp(t->value.objName.Txt(), name.Txt())) {
            return &t->value;
        }
    }
    return nullptr;
}

template <class T>
void TemplateBox(KxVec3 box[2], const T &placement)
{
    if (placement.linkedTemplate != nullptr) {
        placement.linkedTemplate->GetDnm().GetBoundingBox(box);
    } else {
        // An unlinked placement gets a box of no size at its origin, so the caller never reads an
        // unset one.
        box[0] = KxVec3(0.0, 0.0, 0.0);
        box[1] = KxVec3(0.0, 0.0, 0.0);
    }
}

}  // namespace

void KxSceneryObjTemplate::Initialize()
{
    objName.Set("");
    dnmFileName.Set("");
    // Without this a new dnmFileName would have no effect, since GetDnm would go on returning the
    // old model.
    dnmLoaded = KXFALSE;
    dnm.CleanUp();
}

const KxVisualDnm &KxSceneryObjTemplate::GetDnm() const
{
    if (dnmLoaded == KXTRUE) {
        return dnm;
    }
    FILE *fp = fopen(dnmFileName.Txt(), "r");
    if (fp == nullptr) {
        return dnm;  // tried again on the next call
    }
    dnm.CleanUp();
    {
        // The inner block ends the stream's life before fclose closes the file under it.
        KxTextFileInputStream in(fp);
        // The model reader keeps what a damaged file gave; a file of which it made no node at
        // all is not a dynamic model.
        if (dnm.Load(in, dnmFileName.Txt()) == KXOK && dnm.GetModel() != nullptr && dnm.GetModel()->GetRootNodeList().GetN() > 0) {
            dnm.SetStateOfAllPart(0);
        } else {
            dnm.CleanUp();
            KxPrintf("Warning: Cannot Load %s (Is it a dynamic model?)\n", dnmFileName.Txt());
        }
    }
    // Set after a refused file too: it means tried, not loaded. Such a file is read and warned
    // about once, and later calls return the emptied model.
    dnmLoaded = KXTRUE;
    fclose(fp);
    return dnm;
}

void KxSceneryGndObj::GetBoundingBox(KxVec3 box[2]) const
{
    TemplateBox(box, *this);
}

void KxSceneryAir::GetBoundingBox(KxVec3 box[2]) const
{
    TemplateBox(box, *this);
}

void KxScenery::LinkGndObjTemplate(const KxListContainer<KxSceneryGndObjTemplate> &tmplList)
{
    for (GndItem *g = gndList.GetFirst(); g != nullptr; g = g->GetNext()) {
        // A name without a template keeps the link it had. To drop old links, unlink before
        // linking to another list.
        if (const KxSceneryGndObjTemplate *t = FindTemplate(tmplList, g->value.objName)) {
            g->value.linkedTemplate = t;
        }
    }
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.LinkGndObjTemplate(tmplList);
    }
}

void KxScenery::LinkAirTemplate(const KxListContainer<KxSceneryAirTemplate> &tmplList)
{
    for (AirItem *a = airList.GetFirst(); a != nullptr; a = a->GetNext()) {
        LinkAirTemplate(a->value, tmplList);
    }
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.LinkAirTemplate(tmplList);
    }
}

// Does the work for one aircraft, so a single one can be linked without walking the tree.
void KxScenery::LinkAirTemplate(KxSceneryAir &air, const KxListContainer<KxSceneryAirTemplate> &tmplList)
{
    if (const KxSceneryAirTemplate *t = FindTemplate(tmplList, air.objName)) {
        air.linkedTemplate = t;
    }
}

void KxScenery::UnlinkGndObjTemplate()
{
    for (GndItem *g = gndList.GetFirst(); g != nullptr; g = g->GetNext()) {
        g->value.linkedTemplate = nullptr;
    }
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.UnlinkGndObjTemplate();
    }
}

void KxScenery::UnlinkAirTemplate()
{
    for (AirItem *a = airList.GetFirst(); a != nullptr; a = a->GetNext()) {
        a->value.linkedTemplate = nullptr;
    }
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.UnlinkAirTemplate();
    }
}

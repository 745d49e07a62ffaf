/*
 * Owns the particles and generators of a flight and passes their items between an active and a
 * recycled list of each kind. Creation reuses a recycled item before it asks the pool for a new
 * one, and Move sends finished items back. Generators hold a pointer to this store and create
 * particles through it while Move runs, so the store has to outlive them.
 */
#include "weapon/wzparticlestore.h"

#include "render/kxglparticlemanager.h"

// Members are built in the order of their declaration, so each pool exists before the two lists
// that use it, and is destroyed after them.
WzParticleStore::WzParticleStore()
    : particlePool(128), activeParticle(particlePool), recycledParticle(particlePool), generatorPool(128), activeGenerator(generatorPool),
      recycledGenerator(generatorPool)
{
}

WzParticleStore::~WzParticleStore()
{
    Initialize();
}

void WzParticleStore::Initialize(void)
{
    // The lists give up their items first, so that none is in use when the pools free their
    // blocks.
    activeParticle.CleanUp();
    recycledParticle.CleanUp();
    activeGenerator.CleanUp();
    recycledGenerator.CleanUp();
    particlePool.CollectGarbage();
    generatorPool.CollectGarbage();
}

void WzParticleStore::Clear(void)
{
    while (activeParticle.GetFirst() != nullptr) {
        // The transfer takes the item out of the active list, so GetFirst names another one each
        // turn until the list is empty.
        recycledParticle.TransferItem(activeParticle.GetFirst());
    }
    while (activeGenerator.GetFirst() != nullptr) {
        recycledGenerator.TransferItem(activeGenerator.GetFirst());
    }
}

template <class T>
T *WzParticleStore::TakeItem(KxListContainer<T> &active, KxListContainer<T> &recycled)
{
    typename KxListContainer<T>::Item *item = recycled.GetFirst();
    if (item != nullptr) {
        active.TransferItem(item);
    } else {
        item = active.Create();
        if (item == nullptr) {
            return nullptr;
        }
    }
    // Needed for reused items as well as new ones. A particle stays not alive until its Create,
    // and it keeps the item pointer that FindNextParticle follows.
    item->value.Initialize(item);
    return &item->value;
}

WzParticle *WzParticleStore::CreateParticle(const KxVec3 &position, const KxVec3 &velocity, const double &drag, const double &life, const double &floor)
{
    WzParticle *particle = TakeItem(activeParticle, recycledParticle);
    if (particle != nullptr) {
        particle->Create(position, velocity, drag, life, floor);
    }
    return particle;
}

WzParticleGenerator *WzParticleStore::CreateGenerator(int type, const KxVec3 &position, const KxVec3 &direction, const double &life, const double &floor)
{
    WzParticleGenerator *generator = TakeItem(activeGenerator, recycledGenerator);
    if (generator != nullptr) {
        generator->Create(this, type, position, direction, life, floor);
    }
    return generator;
}

// Particles a generator emits in this step are appended behind the ones already moved,
// so they are moved from the next step on.
void WzParticleStore::Move(const double &dt, const KxVec3 &wind)
{
    for (KxListContainer<WzParticle>::Item *item = activeParticle.GetFirst(), *next = nullptr; item != nullptr; item = next) {
        // Read before the transfer, which links the item into the recycled list; following it
        // afterwards would leave the active list.
        next = item->GetNext();
        item->value.Move(dt, wind);
        if (item->value.IsAlive() != KXTRUE) {
            recycledParticle.TransferItem(item);
        }
    }
    // Emission adds to the particle list, not to the one walked here, and may reuse items that the
    // loop above has just recycled.
    for (KxListContainer<WzParticleGenerator>::Item *item = activeGenerator.GetFirst(), *next = nullptr; item != nullptr; item = next) {
        next = item->GetNext();
        item->value.Move(dt);
        if (item->value.TimeRemain() <= 0.0) {
            recycledGenerator.TransferItem(item);
        }
    }
}

void WzParticleStore::AddToParticleManager(KxGLParticleManager &manager) const
{
    for (const KxListContainer<WzParticle>::Item *item = activeParticle.GetFirst(); item != nullptr; item = item->GetNext()) {
        const WzParticle &p = item->value;
        KxColor color = p.GetColor();
        // An alpha of 255 with half the fade time left becomes 127.5, which is cut to 127 below.
        const float alpha = (float)color.Ai() * (float)p.GetAlphaScale();
        color.SetIntRGBA(color.Ri(), color.Gi(), color.Bi(), alpha < 255.0f ? (int)alpha : 255);
        // Eight patterns share the texture in steps of spriteTileWidth: pattern 3 gives 0.375.
        manager.Add(p.GetPosition(), color, (float)p.GetSize(), (float)p.GetPattern() / 8.0f, 0.0f);
    }
}

int WzParticleStore::GetNumParticle(void) const
{
    return activeParticle.GetN();
}

int WzParticleStore::GetNumGenerator(void) const
{
    return activeGenerator.GetN();
}

const WzParticle *WzParticleStore::FindNextParticle(const WzParticle *particle) const
{
    // The given particle has to be active, because the walk follows whichever list its item is in.
    const KxListContainer<WzParticle>::Item *item = (particle == nullptr ? activeParticle.GetFirst() : particle->GetListItem()->GetNext());
    return item != nullptr ? &item->value : nullptr;
}

// One motion sub-step of a full weapon pool: 1,024 weapons in flight (gun bullets, guided
// missiles chasing airplanes among flares, bombs, debris), with the flare chain rebuilt and
// every missile looking through the flares; ranges are long enough that nothing is spent.
// One step of a full explosion pool of 1,024 fireballs, each with a fire generator beside it
// (the burning wreck of a destroyed object) and the store's particles in steady state, moved
// and handed to the frame's particle manager.
#include <benchmark/benchmark.h>

#include <cmath>

#include "render/kxglparticlemanager.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

void FillPool(WzWeaponHolder &holder, FakeLookup &sim, WzExistence *shooter)
{
    const double range = 1e9;
    for (int i = 0; i < WzWeaponHolder::maxNumWeapon; ++i) {
        const KxVec3 pos(i * 3.0, 1000.0 + i, 0.0);
        const KxAtt3 att(0.001 * i, 0.0005 * i, 0.0);
        switch (i % 16) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const unsigned int key = 100 + (unsigned int)i;
            sim.AddAirplane(key, KxVec3(i * 3.0 + 500.0, 1200.0, 4000.0));
            holder.Fire(0.0, WZWEAPON_AIM9, pos, att, 300.0, 600.0, range, 0.5, 0.5, 50, shooter, key, KXFALSE, KXFALSE);
            break;
        }
        case 4:
        case 5:
            holder.DispenseFlare(0.0, pos + KxVec3(0.0, 0.0, 800.0), KxVec3(0.0, 0.0, 50.0), 60.0, range, shooter, KXFALSE, KXFALSE);
            break;
        case 6:
            holder.Bomb(0.0, i % 32 == 6 ? WZWEAPON_B500HD : WZWEAPON_B500, pos, att, KxVec3(0.0, 0.0, 200.0), 300.0, 100, shooter, KXFALSE, KXFALSE);
            break;
        case 7:
            holder.ThrowDebris(0.0, pos, KxVec3(10.0, 20.0, 5.0), range);
            break;
        default:
            holder.Fire(0.0, pos, att, 1000.0, range, 1, shooter, KXFALSE, KXFALSE);
            break;
        }
    }
}

void BM_WeaponPoolSubStep(benchmark::State &state)
{
    FakeLookup sim;
    WzExistence *shooter = sim.AddAirplane(1, KxVec3());
    WzWeaponHolder holder(&sim);
    FillPool(holder, sim, shooter);
    WzWeather weather;
    weather.SetWind(KxVec3(3.0, 0.0, -2.0));
    double time = 0.0;
    const double dt = 0.005;
    for (auto _ : state) {
        holder.Move(dt, time, weather);
        time += dt;
    }
    int active = 0;
    for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        ++active;
    }
    state.counters["weapons"] = active;
    state.SetItemsProcessed(state.iterations() * active);
}
BENCHMARK(BM_WeaponPoolSubStep);

void BM_ExplosionsWithParticles(benchmark::State &state)
{
    WzExplosionHolder explosions;
    WzParticleStore particles;
    for (int i = 0; i < WzExplosionHolder::maxNumExplosion; ++i) {
        const KxVec3 pos((i % 32) * 40.0, 30.0, (i / 32) * 40.0);
        explosions.Explode(0.0, pos, 1e9, 1.0, 20.0, KXTRUE, nullptr, KXFALSE);
        WzParticleGenerator *fire = particles.CreateGenerator(WZPARTICLEGENERATOR_FIRE, pos, KxVec3(0.0, 1.0, 0.0), 1e9, 0.0);
        fire->SetSize(3.0, 20.0, 3.0);
        fire->SetParticleLife(1.0);
    }
    const double dt = 0.05;
    const KxVec3 wind(3.0, 0.0, -2.0);
    for (int i = 0; i < 25; ++i) {  // past the particles' life: as many die as are born
        explosions.Move(dt);
        particles.Move(dt, wind);
    }
    KxGLParticleManager manager;
    for (auto _ : state) {
        explosions.Move(dt);
        particles.Move(dt, wind);
        manager.CleanUp();
        particles.AddToParticleManager(manager);
    }
    state.counters["explosions"] = WzExplosionHolder::maxNumExplosion;
    state.counters["particles"] = particles.GetNumParticle();
}
BENCHMARK(BM_ExplosionsWithParticles);

}  // namespace

// An untrusted stream from the server to a network client over a memory pipe, in pieces
// whose length the first byte of each gives; the client runs a frame after every piece, and
// answers with its echoes and read-backs, until it closes the connection. The client serves a
// flight of the simulation fixture's catalogue, made afresh for every input, so that what
// reaches the flight's objects (added objects, their states, command lines and turrets,
// launches, damage, kills, score reports and removals) is read as a client in the air reads
// it. The sanitizers catch a read past a payload; the harness traps when the client reports
// a connection it has closed, and when an object of the flight or a weapon in it stands at a
// position or an attitude that is not a finite number.
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "net/kxmemorytransport.h"
#include "net/wzsocketclient.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweapon.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

bool ClientStreamFiniteAttitude(const KxAtt3 &a)
{
    return std::isfinite(a.h()) && std::isfinite(a.p()) && std::isfinite(a.b());
}

bool ClientStreamFinitePlace(const WzExistence &obj)
{
    return KxFuzzFinite(obj.GetPosition()) && ClientStreamFiniteAttitude(obj.GetAttitude());
}

// Every airplane, ground object and weapon of the flight where a finite number places it.
bool ClientStreamFlightIsFinite(const WzSimulation &sim)
{
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (!ClientStreamFinitePlace(*air)) {
            return false;
        }
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (!ClientStreamFinitePlace(*gnd)) {
            return false;
        }
    }
    const WzWeaponHolder &weapons = sim.GetWeaponHolder();
    for (const WzWeapon *w = weapons.FindNextActiveWeapon(nullptr); w != nullptr; w = weapons.FindNextActiveWeapon(w)) {
        if (!KxFuzzFinite(w->pos) || !ClientStreamFiniteAttitude(w->att)) {
            return false;
        }
    }
    return true;
}

// The catalogue, loaded once for the run; each input gets a flight of its own from it.
SimulationFixture &ClientStreamCatalogue(void)
{
    WzAirplaneAllocator();  // the pools first, so that they outlive the catalogue
    WzGroundAllocator();
    static SimulationFixture fixture;
    return fixture;
}

void ClientStreamFuzz(WzWorld &world, const uint8_t *data, size_t size)
{
    KxMemoryTransport transport;
    WzNetManualClock clock;
    WzNetConfig cfg;
    const int listener = transport.Listen(nullptr, 0);
    WzSocketClient client(transport, clock, "ACE", transport.GetLocalPort(listener), world.GetSimulation(), cfg);
    client.Start();
    client.Connect("127.0.0.1", clock.now);
    client.CheckConnect(clock.now);
    unsigned int address[4];
    const int server = transport.Accept(listener, address);
    unsigned char drain[65536];
    for (size_t at = 0; at < size && client.IsConnected() == KXTRUE;) {
        const size_t length = data[at] + 1u;
        ++at;
        const size_t take = length < size - at ? length : size - at;
        transport.Send(server, data + at, (long)take);
        at += take;
        clock.now += 0.1;
        world.GetSimulation()->SetClock(clock.now);
        client.ClientFrame();
        client.Messages().Clear();
        long got = 0;
        while ((got = transport.Receive(server, drain, sizeof(drain))) > 0) {
        }
        KxFuzzCheck(got == 0 || client.IsConnected() != KXTRUE);  // a closed end reads -1 only once the client closed
        KxFuzzCheck(ClientStreamFlightIsFinite(*world.GetSimulation()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static KxFuzzQuietSink sink;  // the client's and the flight's console lines for every broken command
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WzWorld &world = ClientStreamCatalogue().World();
    world.PrepareSimulation();
    ClientStreamFuzz(world, data, size);
    world.TerminateSimulation();
    KxStreamSink::Install(before);
    return 0;
}

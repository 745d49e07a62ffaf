// A carrier file read into a carrier part, in a data directory that holds a deck, two zone
// meshes and a bridge model beside it, and a mesh just outside it. The input up to a line
// "====" is the carrier file; what follows becomes the mesh "extra.srf" beside it. A file
// that loads has deck polygons and zones of at least three corners, a finite box, finite
// deck heights that are numbers and unit normals; a failed one leaves the ship without a carrier part.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

void WriteCarrierFile(const std::string &path, const char *data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, (std::streamsize)size);
}

const char *const deckMesh = "SURF\nV -15 18 -120\nV 15 18 -120\nV 15 18 120\nV -15 18 120\nV 15 12 -20\nV 25 12 -20\nV 25 12 0\n"
                             "F\nV 0 1 2 3\nE\nF\nN 0 0 1\nV 1 4 5 6\nE\n";
const char *const zoneMesh = "SURF\nV -10 18 -100\nV 10 18 -100\nV 10 18 -60\nV -10 18 -60\nF\nV 0 1 2 3\nE\n";

// The data directory, made once and removed when the program ends.
struct Folders {
    std::string root, data, ships;
    Folders()
    {
        char pattern[] = "/tmp/kxcarrierfuzzXXXXXX";
        KxFuzzCheck(mkdtemp(pattern) != nullptr);
        root = pattern;
        data = root + "/data";
        ships = data + "/ships";
        std::filesystem::create_directories(ships);
        WriteCarrierFile(ships + "/deck.srf", deckMesh, strlen(deckMesh));
        WriteCarrierFile(ships + "/wire.srf", zoneMesh, strlen(zoneMesh));
        WriteCarrierFile(ships + "/cat.srf", zoneMesh, strlen(zoneMesh));
        const char *bridge = "DYNAMODEL\nDNMVER 1\n";
        WriteCarrierFile(ships + "/bridge.dnm", bridge, strlen(bridge));
        WriteCarrierFile(root + "/outside.srf", deckMesh, strlen(deckMesh));
    }
    ~Folders() { std::filesystem::remove_all(root); }
};

KxWString Wide(const std::string &text)
{
    KxWString w;
    w.SetUTF8String(text.c_str());
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static Folders folders;
    const char *text = (const char *)data;
    size_t carrierSize = size, extraStart = size;
    for (size_t i = 0; i + 5 <= size; ++i) {
        if ((i == 0 || text[i - 1] == '\n') && memcmp(text + i, "====", 4) == 0 && (i + 4 == size || text[i + 4] == '\n')) {
            carrierSize = i;
            extraStart = (i + 5 <= size) ? i + 5 : size;
            break;
        }
    }
    WriteCarrierFile(folders.ships + "/test.car", text, carrierSize);
    WriteCarrierFile(folders.ships + "/extra.srf", text + extraStart, size - extraStart);

    WzGroundProperty ship;
    if (ship.LoadAircraftCarrierProperty(Wide(folders.data).Txt(), Wide(folders.ships + "/test.car").Txt()) != KXOK) {
        KxFuzzCheck(ship.IsAircraftCarrier() == KXFALSE);
        return 0;
    }
    const WzAircraftCarrierProperty *carrier = ship.GetAircraftCarrierProperty();
    KxFuzzCheck(carrier != nullptr && carrier->GetOwner() == &ship);
    KxFuzzCheck(carrier->HasCatapult() == KXTRUE);
    KxVec3 mn, mx;
    carrier->GetBoundingBox(mn, mx);
    KxFuzzCheck(KxFuzzFinite(mn) && KxFuzzFinite(mx) && mn.x <= mx.x && mn.y <= mx.y && mn.z <= mx.z);
    KxFuzzCheck(!std::isnan(carrier->GetBoundingBoxDiagonal()) && carrier->GetBoundingBoxDiagonal() >= 0.0);
    KxFuzzCheck(KxFuzzFinite(carrier->GetCatapultPos()) && KxFuzzFinite(carrier->GetBridgePos()));
    ship.SetPositionAndAttitude(KxVec3(100.0, 0.0, -50.0), KxAtt3(0.7, 0.0, 0.0));
    const KxVec3 probe[] = {KxVec3(100.0, 30.0, -50.0), KxVec3(90.0, 0.0, -40.0), KxVec3(-1000.0, 5.0, 3000.0)};
    for (const KxVec3 &p : probe) {
        KxVec3 normal;
        const double h = carrier->GetDeckHeightAndNormal(normal, p);
        KxFuzzCheck(!std::isnan(h) && KxFuzzFinite(normal) && fabs(normal.GetLength() - 1.0) < 1e-6);
        carrier->IsOnArrester(p);
        carrier->LandedOnTheDeck(p + KxVec3(0.0, 1.0, 0.0), p, p, p, p);
    }
    return 0;
}

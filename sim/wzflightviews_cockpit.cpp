// The generic cockpit model that the cockpit view draws for a vehicle without a cockpit of its own.

#include <memory>
#include <utility>

#include "render/wzvisual.h"
#include "sim/wzflightviews.h"

namespace {

std::unique_ptr<WzVisualSrf> &GenericCockpit(void)
{
    static std::unique_ptr<WzVisualSrf> model;
    return model;
}

}  // namespace

const WzVisualSrf *WzFlightViews::GetGenericCockpit(void)
{
    return GenericCockpit().get();
}

void WzFlightViews::FreeGenericCockpit(void)
{
    GenericCockpit().reset();
}

const wchar_t *const WzFlightViews::genericCockpitFile = L"aircraft/cockpit1.srf";

// Loads "aircraft/cockpit1.srf" (relative to the program directory) when no flight has
// loaded it yet; a missing or unreadable file leaves it absent, to be tried again by the
// next flight.
void WzFlightViews::LoadGenericCockpit(void)
{
    if (GenericCockpit() != nullptr) {
        return;
    }
    std::unique_ptr<WzVisualSrf> model(new WzVisualSrf);
    if (model->Load(genericCockpitFile) == KXOK) {
        GenericCockpit() = std::move(model);
    }
}

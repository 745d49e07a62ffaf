// An untrusted payload decoded by every decoder of the combat commands: lock-on, damage,
// weapon configuration and kill report. The harness traps when a decoder reads past the
// payload (the sanitizers), when a lock-on or damage report it takes does not encode to the
// same bytes, when a weapon configuration it takes holds an odd number of integers or more
// than it may carry or does not encode and decode again to the same list, or when a kill
// report's time is not finite or its texts are longer than their field.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "net/wznetpayload.h"
#include "net/wznetworkscorelog.h"

namespace {

// The encoding's bytes after the code equal the payload's first bytes after its code.
void CheckSameBytes(const WzNetPayload &encoded, const uint8_t *data, uint32_t size)
{
    KxFuzzCheck(encoded.length <= size && memcmp(encoded.bytes + 4, data + 4, encoded.length - 4) == 0);
}

void CheckLockOnAndDamage(const uint8_t *data, uint32_t size)
{
    WzNetLockOn lock;
    if (WzNetDecodeLockOn(lock, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeLockOn(p, lock);
        KxFuzzCheck(p.length == WZNET_LOCKON_SIZE);
        CheckSameBytes(p, data, size);
    }
    WzNetGetDamage damage;
    if (WzNetDecodeGetDamage(damage, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeGetDamage(p, damage);
        KxFuzzCheck(p.length == (damage.withWeapon ? WZNET_GETDAMAGE_CLIENT : WZNET_GETDAMAGE_SERVER));
        CheckSameBytes(p, data, size);
    }
}

void CheckWeaponConfig(const uint8_t *data, uint32_t size)
{
    int key = 0, keyAgain = 0;
    KxArray<int, 64> config, again;
    if (WzDecodeWeaponConfig(key, config, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(config.GetN() % 2 == 0 && config.GetN() <= WZNET_WEAPONCONFIG_MOST);
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, key, (long)config.GetN(), config.GetArray());
    KxFuzzCheck(p.length <= WZNET_WEAPONCONFIG_LIMIT && WzDecodeWeaponConfig(keyAgain, again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(keyAgain == key && again.GetN() == config.GetN());
    for (long i = 0; i < config.GetN() && i < again.GetN(); ++i) {
        KxFuzzCheck(again[i] == config[i]);
    }
}

void CheckKillReport(const uint8_t *data, uint32_t size)
{
    unsigned int scored = 0;
    WzNetworkScoreLog log;
    if (WzNetDecodeReportScore(scored, log, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(std::isfinite(log.time));
    for (const std::string *text : {&log.killerName, &log.killerVehicle, &log.victimName, &log.victimVehicle}) {
        KxFuzzCheck(text->size() <= WzNetworkScoreLog::textWidth);
    }
    WzNetPayload p;
    WzNetEncodeReportScore(p, scored != 0, log);
    unsigned int scoredAgain = 0;
    WzNetworkScoreLog again;
    KxFuzzCheck(p.length == WzNetworkScoreLog::payloadSize && WzNetDecodeReportScore(scoredAgain, again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(again.killerKey == log.killerKey && again.victimKey == log.victimKey && again.weapon == log.weapon && (float)again.time == (float)log.time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > WZNET_PAYLOAD_LIMIT) {
        return 0;
    }
    const uint32_t n = (uint32_t)size;
    CheckLockOnAndDamage(data, n);
    CheckWeaponConfig(data, n);
    CheckKillReport(data, n);
    return 0;
}

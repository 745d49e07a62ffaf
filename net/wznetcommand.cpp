/*
 * Sorts commands by their code and reads the code or object key out of a payload, which is what a
 * send queue needs to rank and replace packets.
 */
#include "net/wznetcommand.h"

#include "base/kxpacketreader.h"

KXBOOL WzIsLowPriorityPacket(uint32_t code)
{
    switch (code) {
    case WZNETCMD_ERROR:
    case WZNETCMD_REMOVEGROUND:
    case WZNETCMD_GROUNDSTATE:
    case WZNETCMD_RESENDGNDREQUEST:
    case 81:
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

KXBOOL WzIsStatePacket(uint32_t code)
{
    return code == WZNETCMD_AIRPLANESTATE || code == WZNETCMD_GROUNDSTATE ? KXTRUE : KXFALSE;
}

uint32_t WzNetPayloadCode(const unsigned char *payload, uint32_t length)
{
    KxPacketReader in(payload, length);
    return in.Get32();
}

uint32_t WzNetStateKey(const unsigned char *payload, uint32_t length)
{
    KxPacketReader in(payload, length);
    // The key is bytes 8 to 11, so a payload needs 12 bytes to hold one.
    in.Skip(WZNET_STATE_KEY_OFFSET);
    return in.Get32();
}

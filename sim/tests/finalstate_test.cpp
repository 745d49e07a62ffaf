/*
 * Runs a table of flight states, with or without a touch-down before them, through the
 * classification into a final state, then checks the words and the landed answer that follow from
 * that kind.
 */
#include <gtest/gtest.h>

#include "sim/wzfinalstate.h"

namespace {

// The last state with and without a touch-down before it, and the question's words for each.
TEST(WzFinalState, TheLastStateAndATouchDownGiveTheFinalStateAndItsWords)
{
    using F = WzFinalState;
    const struct {
        // A plain int, so that the table can also hold 8 and -1, which must come out as UNKNOWN;
        // the cast is made at the call.
        int state;
        KXBOOL landed;
        F::KIND kind;
        const char *text;
    } cases[] = {
        {WZFLYING, KXFALSE, F::FLYING, "STILL FLYING, NOT LANDED"},
        {WZFLYING, KXTRUE, F::FLYING, "STILL FLYING, NOT LANDED"},  // landed once, then took off again
        {WZSTALL, KXFALSE, F::FLYING, "STILL FLYING, NOT LANDED"},
        {WZGROUND, KXTRUE, F::LANDED, "LANDED, NOT STOPPED"},
        {WZGROUND, KXFALSE, F::NOTTAKENOFF, "ON THE GROUND, NOT TAKEN OFF"},
        {WZGROUNDSTATIC, KXTRUE, F::LANDEDSTOPPED, "LANDED AND SAFELY STOPPED"},
        {WZGROUNDSTATIC, KXFALSE, F::NOTTAKENOFF, "ON THE GROUND, NOT TAKEN OFF"},
        {WZOVERRUN, KXFALSE, F::OVERRUN, "OVERRUN"},
        {WZOVERRUN, KXTRUE, F::OVERRUN, "OVERRUN"},
        {WZDEAD, KXFALSE, F::DEAD, "DEAD"},
        {WZDEADSPIN, KXTRUE, F::DEAD, "DEAD"},
        {WZDEADFLATSPIN, KXFALSE, F::DEAD, "DEAD"},
        {8, KXFALSE, F::UNKNOWN, "UNKNOWN"},
        {-1, KXTRUE, F::UNKNOWN, "UNKNOWN"},
    };
    for (const auto &c : cases) {
        const F::KIND kind = F::Of((WZFLIGHTSTATE)c.state, c.landed);
        EXPECT_EQ(c.kind, kind) << c.state << " " << c.landed;
        EXPECT_STREQ(c.text, F::QuestionText(kind)) << c.state << " " << c.landed;
        // The landed answer follows the kind, not the flag: WZFLYING or WZOVERRUN with landed set
        // still gives KXFALSE.
        EXPECT_EQ(kind == F::LANDED || kind == F::LANDEDSTOPPED ? KXTRUE : KXFALSE, F::HasLanded(kind)) << c.state << " " << c.landed;
    }
}

}  // namespace

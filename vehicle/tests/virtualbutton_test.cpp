/*
 * Presses the virtual buttons of an airplane and checks which weapon leaves, what the press queue
 * still holds and how the weapon and smoke choices move. A button set by a test is turned into at
 * most one queued press while it is held; running the queue then acts on the presses in order and
 * launches into the weapon holder. Tests either set buttons and call ProcessVirtualButtonPress,
 * which does both parts, or queue presses by hand and run the queue alone. Gun and smoke are
 * different: they are read from the button state directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweaponholder.h"

namespace {

// Opens up what the tests need for arming an airplane without a definition file.
class ButtonAirplane : public WzAirplaneProperty {
public:
    void SetSmokeGenerators(int n) { numSmokeGenerator = n; }
    void HardPoint(const char *stores)
    {
        // The words of a hard point line: keyword, three coordinates and the stores it accepts.
        // This makes the place for a store; AddWeaponToSlot still has to load it.
        const KxString av[] = {KxString("HRDPOINT"), KxString("0m"), KxString("0m"), KxString("0m"), KxString(stores)};
        EXPECT_EQ(KXOK, AddWeaponSlotByArgument(5, av)) << stores;
    }
};

// An airplane in level flight at 500 m and 150 m/s with an empty weapon pool. Tests that compare
// loads build a fresh airplane for each row and share the holder.
class VirtualButtons : public ::testing::Test {
protected:
    VirtualButtons() : holder(&sim)
    {
        prop.SetPositionAndAttitude(KxVec3(0.0, 500.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
        prop.SetVelocity(KxVec3(0.0, 0.0, 150.0));
    }

    KXBOOL Process(void)
    {
        // Both outputs are overwritten first, so a kind found after the call was written by that
        // call and is not left from the frame before.
        request = KXTRUE;
        kind = WZWEAPON_NULL;
        return prop.ProcessVirtualButtonPress(request, kind, 3.0, holder, nullptr);
    }

    int Launched(void) const
    {
        int n = 0;
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            ++n;
        }
        return n;
    }

    // Comes before the holder, which receives its address on construction.
    FakeLookup sim;
    WzWeaponHolder holder;
    ButtonAirplane prop;
    KXBOOL request = KXFALSE;
    WZWEAPONTYPE kind = WZWEAPON_NULL;
};

// Asking whether a button was just pressed uses up the answer. It becomes available again after
// the button has been let go, either by setting it to false or by ReleaseVirtualButton.
TEST_F(VirtualButtons, APressIsAnsweredOnce)
{
    struct Step {
        KXBOOL set;
        KXBOOL justPressed;
    } const steps[] = {{KXTRUE, KXTRUE}, {KXTRUE, KXFALSE}, {KXFALSE, KXFALSE}, {KXTRUE, KXTRUE}};
    for (const Step &s : steps) {
        prop.SetFireAGMButton(s.set);
        EXPECT_EQ(s.set, prop.GetFireAGMButton());
        EXPECT_EQ(s.justPressed, prop.IsFireAGMButtonJustPressed()) << "set " << s.set;
        EXPECT_EQ(KXFALSE, prop.IsFireAGMButtonJustPressed()) << "asked again";
    }
    prop.SetAllVirtualButton(KXTRUE);
    EXPECT_EQ(KXTRUE, prop.GetSmokeButton());
    EXPECT_EQ(KXTRUE, prop.IsDropBombButtonJustPressed());
    EXPECT_EQ(KXFALSE, prop.IsCycleSmokeSelectorButtonJustPressed()) << "not one of those SetAllVirtualButton sets";
    // Moved off its default so that the release below can be seen to put it back to 255.
    prop.SetSmokeSelector(4);
    prop.ReleaseVirtualButton();
    EXPECT_EQ(KXFALSE, prop.GetSmokeButton());
    EXPECT_EQ(KXFALSE, prop.GetFireGunButton());
    EXPECT_EQ(255, prop.GetSmokeSelector());
    // This button was pressed and answered before the release; had the release cleared just the
    // button and not the answered mark, this press would be lost.
    prop.SetDropBombButton(KXTRUE);
    EXPECT_EQ(KXTRUE, prop.IsDropBombButtonJustPressed()) << "released flags answer a new press";
}

// A loaded AIM9X goes before an AIM9, and AIM120 is taken when neither is left. The kind is
// reported even if no missile could be fired.
TEST_F(VirtualButtons, AirToAirPressChoosesTheMissile)
{
    struct Case {
        const char *stores;  // one hard point each
        WZWEAPONTYPE kind;
        KXBOOL fired;
    } const cases[] = {
        {"AIM9", WZWEAPON_AIM9, KXTRUE},
        {"AIM9X", WZWEAPON_AIM9X, KXTRUE},
        {"AIM120", WZWEAPON_AIM120, KXTRUE},
        {"RKT", WZWEAPON_AIM120, KXFALSE},
    };
    for (const Case &c : cases) {
        ButtonAirplane plane;
        plane.HardPoint("AIM9");
        plane.HardPoint(c.stores);
        plane.AddWeaponToSlot(WZWEAPON_AIM9, 1);
        plane.AddWeaponToSlot(WZWEAPON_AIM9X, 1);
        plane.AddWeaponToSlot(WZWEAPON_AIM120, 1);
        plane.AddWeaponToSlot(WZWEAPON_RKT, 19);
        // Takes the AIM9 away again so that AIM120 is the remaining choice. In the RKT row no hard
        // point accepts the AIM120, so the press fires nothing but still names that kind.
        if (c.kind == WZWEAPON_AIM120) {
            plane.UnloadGuidedAAM();
            plane.AddWeaponToSlot(WZWEAPON_AIM120, 1);
        }
        plane.SetFireAAMButton(KXTRUE);
        KXBOOL bay;
        WZWEAPONTYPE fired = WZWEAPON_NULL;
        EXPECT_EQ(c.fired, plane.ProcessVirtualButtonPress(bay, fired, 0.0, holder, nullptr)) << c.stores;
        EXPECT_EQ(c.kind, fired) << c.stores;
    }
}

// Three frames with the button held launch a single flare; the later frames find an empty queue
// and leave the kind at WZWEAPON_NULL.
TEST_F(VirtualButtons, HeldButtonQueuesOnePress)
{
    prop.HardPoint("FLR*10");
    prop.AddWeaponToSlot(WZWEAPON_FLR, 10);
    for (int frame = 0; frame < 3; ++frame) {
        prop.SetDispenseFlareButton(KXTRUE);
        EXPECT_EQ(frame == 0 ? KXTRUE : KXFALSE, Process()) << "frame " << frame;
        EXPECT_EQ(frame == 0 ? WZWEAPON_FLR : WZWEAPON_NULL, kind) << "frame " << frame;
    }
    EXPECT_EQ(1, Launched());
}

TEST_F(VirtualButtons, ABombPressWithoutBombsIsDroppedAndTheNextActs)
{
    prop.HardPoint("RKT");
    prop.AddWeaponToSlot(WZWEAPON_RKT, 19);
    prop.SetDropBombButton(KXTRUE);
    prop.SetFireRocketButton(KXTRUE);  // queued before the bomb press: fire AAM, AGM, rocket, smoke, bomb, ...
    // Queued at once, ahead of the two buttons, which join the queue in the next Process call. The
    // order is then bomb, rocket, bomb.
    prop.PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_DROPBOMB);
    // The first bomb press finds no bomb and is discarded within the same call, so the rocket is
    // fired without waiting a frame. One launch ends the call.
    EXPECT_EQ(KXTRUE, Process());
    EXPECT_EQ(WZWEAPON_RKT, kind);
    EXPECT_EQ(18, prop.GetNumWeapon(WZWEAPON_RKT));
    // Left: the button's bomb press, queued after the rocket's; dropped without bombs.
    EXPECT_EQ(1, prop.GetNumQueuedVirtualButton());
    EXPECT_EQ(KXFALSE, prop.RunVirtualButtonQueue(request, kind, 3.0, holder, nullptr));
    EXPECT_EQ(0, prop.GetNumQueuedVirtualButton());
    EXPECT_EQ(1, Launched());
}

// Every airplane carries a B500HD beside the bomb of its row, so the first two rows show B500 and
// B250 preferred to it, and the last shows it used when nothing else is there.
TEST_F(VirtualButtons, BombPressPrefersB500ThenB250ThenB500HD)
{
    struct Case {
        const char *stores;
        WZWEAPONTYPE kind;
    } const cases[] = {{"B500", WZWEAPON_B500}, {"B250", WZWEAPON_B250}, {"B500HD", WZWEAPON_B500HD}};
    for (const Case &c : cases) {
        ButtonAirplane plane;
        plane.HardPoint("B500HD");
        plane.HardPoint(c.stores);
        plane.AddWeaponToSlot(WZWEAPON_B500HD, 1);
        plane.AddWeaponToSlot(c.kind, 1);
        plane.PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_DROPBOMB);
        KXBOOL bay;
        WZWEAPONTYPE fired = WZWEAPON_NULL;
        EXPECT_EQ(KXTRUE, plane.RunVirtualButtonQueue(bay, fired, 0.0, holder, nullptr)) << c.stores;
        EXPECT_EQ(c.kind, fired) << c.stores;
    }
}

// A cycling press ends the run even though nothing is launched, leaving the fire press for the
// next call, which then uses the new choice.
TEST_F(VirtualButtons, CyclingPressesStopTheQueue)
{
    prop.HardPoint("AIM9");
    prop.AddWeaponToSlot(WZWEAPON_AIM9, 1);
    prop.PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_CYCLEWEAPON);
    prop.PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_FIREWEAPON);
    EXPECT_EQ(KXFALSE, prop.RunVirtualButtonQueue(request, kind, 3.0, holder, nullptr));
    EXPECT_EQ(WZWEAPON_AIM9, prop.GetWeaponOfChoice());
    EXPECT_EQ(1, prop.GetNumQueuedVirtualButton());
    EXPECT_EQ(KXTRUE, prop.RunVirtualButtonQueue(request, kind, 3.0, holder, nullptr)) << "the fire press fires the new choice";
    EXPECT_EQ(WZWEAPON_AIM9, kind);
    EXPECT_EQ(KXFALSE, prop.RunVirtualButtonQueue(request, kind, 3.0, holder, nullptr)) << "empty queue";
}

// Cycling skips kinds that are not on board and wraps around at the end. Success means that
// something is available, even if the choice did not move.
TEST_F(VirtualButtons, WeaponOfChoiceCyclesThroughWhatIsAvailable)
{
    prop.SetNumWeapon(WZWEAPON_IFLR, 0);  // a new airplane's dispenser holds 20
    EXPECT_EQ(KXTRUE, prop.CycleWeaponOfChoice()) << "only gun rounds: stays on the gun";
    EXPECT_EQ(WZWEAPON_GUN, prop.GetWeaponOfChoice());
    // A weapon that is not on board is refused and the old choice is kept.
    EXPECT_EQ(KXFALSE, prop.SetWeaponOfChoice(WZWEAPON_AGM65));
    EXPECT_EQ(WZWEAPON_GUN, prop.GetWeaponOfChoice());

    prop.HardPoint("AGM65");
    prop.HardPoint("FUEL");
    prop.AddWeaponToSlot(WZWEAPON_AGM65, 1);
    prop.AddWeaponToSlot(WZWEAPON_FUEL, 500);
    // Smoke becomes a choice through its oil and flares through the internal dispenser; neither
    // needs a hard point here.
    prop.SetSmokeOil(10.0);
    prop.SetNumWeapon(WZWEAPON_IFLR, 20);
    // The sixth step returns to the first entry, which shows the wrap past the gun.
    const WZWEAPONTYPE order[] = {WZWEAPON_AGM65, WZWEAPON_FLR, WZWEAPON_FUEL, WZWEAPON_SMK, WZWEAPON_GUN, WZWEAPON_AGM65};
    for (WZWEAPONTYPE expected : order) {
        EXPECT_EQ(KXTRUE, prop.CycleWeaponOfChoice());
        EXPECT_EQ(expected, prop.GetWeaponOfChoice());
    }
    // Gun rounds, internal flares and oil are emptied separately from the hard points, as any one
    // of them left over would make cycling succeed.
    prop.SetNumWeapon(WZWEAPON_GUN, 0);
    prop.SetNumWeapon(WZWEAPON_IFLR, 0);
    prop.UnloadAllWeapon();
    prop.SetSmokeOil(0.0);
    EXPECT_EQ(KXFALSE, prop.CycleWeaponOfChoice()) << "nothing on board";
    EXPECT_EQ(WZWEAPON_AGM65, prop.GetWeaponOfChoice()) << "the choice stays";
}

// The selector is a bit mask. 255 turns on all generators, and each further step picks one bit:
// with three generators 1, 2, 4 and back to 255. Without generators it still passes through 1.
TEST_F(VirtualButtons, SmokeSelectorRunsAllThenEachGenerator)
{
    struct Case {
        int generators;
        std::vector<int> sequence;  // from 255
    } const cases[] = {
        {3, {1, 2, 4, 255}},
        {1, {1, 255}},
        {0, {1, 255}},
        {8, {1, 2, 4, 8, 16, 32, 64, 128, 255}},
    };
    for (const Case &c : cases) {
        ButtonAirplane plane;
        plane.SetSmokeGenerators(c.generators);
        EXPECT_EQ(255, plane.GetSmokeSelector());
        for (int expected : c.sequence) {
            plane.CycleSmokeSelector();
            EXPECT_EQ(expected, plane.GetSmokeSelector()) << c.generators << " generators";
        }
    }
}

// The gun fires from its own button or from the fire-weapon button while the gun is chosen, and
// needs rounds. Smoke works the same way with its own button or choice, and needs oil and the
// generator's bit in the selector.
TEST_F(VirtualButtons, GunAndSmokeTriggers)
{
    struct Case {
        const char *name;
        bool fireGun, fireWeapon, smoke;
        WZWEAPONTYPE choice;
        int rounds;
        double oil;
        unsigned char selector;
        // Expected results; smoke0 and smoke2 are for generators 0 and 2, whose bits are 1 and 4.
        // Selector 1 therefore gives smoke from the first alone, and selector 4 from the other
        // alone.
        KXBOOL firing, smoke0, smoke2;
    } const cases[] = {
        {"fire-gun button", true, false, false, WZWEAPON_GUN, 10, 0.0, 255, KXTRUE, KXFALSE, KXFALSE},
        {"fire-weapon on the gun", false, true, false, WZWEAPON_GUN, 10, 0.0, 255, KXTRUE, KXFALSE, KXFALSE},
        {"no rounds", true, true, false, WZWEAPON_GUN, 0, 0.0, 255, KXFALSE, KXFALSE, KXFALSE},
        {"smoke button", false, false, true, WZWEAPON_GUN, 10, 5.0, 255, KXFALSE, KXTRUE, KXTRUE},
        {"fire-weapon on smoke", false, true, false, WZWEAPON_SMK, 10, 5.0, 1, KXFALSE, KXTRUE, KXFALSE},
        {"no oil", false, false, true, WZWEAPON_GUN, 10, 0.0, 255, KXFALSE, KXFALSE, KXFALSE},
        {"generator 2 selected", false, false, true, WZWEAPON_GUN, 10, 5.0, 4, KXFALSE, KXFALSE, KXTRUE},
    };
    for (const Case &c : cases) {
        ButtonAirplane plane;
        plane.SetSmokeGenerators(3);
        // Has to come before the choice is made, since choosing smoke is refused while there is no
        // oil.
        plane.SetSmokeOil(c.oil);
        plane.SetNumWeapon(WZWEAPON_GUN, c.rounds);
        if (c.choice != WZWEAPON_GUN) {
            ASSERT_EQ(KXTRUE, plane.SetWeaponOfChoice(c.choice)) << c.name;
        }
        plane.SetSmokeSelector(c.selector);
        plane.SetFireGunButton(c.fireGun ? KXTRUE : KXFALSE);
        plane.SetFireWeaponButton(c.fireWeapon ? KXTRUE : KXFALSE);
        plane.SetSmokeButton(c.smoke ? KXTRUE : KXFALSE);
        EXPECT_EQ(c.firing, plane.IsFiringGun()) << c.name;
        EXPECT_EQ(c.smoke0, plane.IsTrailingSmoke(0)) << c.name;
        EXPECT_EQ(c.smoke2, plane.IsTrailingSmoke(2)) << c.name;
        // The mask has bits for generators 0 to 7, so index 8 gives no smoke even with the
        // selector at 255.
        EXPECT_EQ(KXFALSE, plane.IsTrailingSmoke(8)) << c.name;
    }
}

}  // namespace

/*
 * Checks the text block that keeps weapon launches and kill credits in a flight file: what is
 * written, what is read back from four versions, and how damaged text is met. A launch fired with
 * its record flag set goes into the record to save; collecting moves it into the record to play,
 * and that is the one written out. Reading goes the other way and fills the record to play.
 * Objects appear in the text as letters and ids and are looked up again in the simulation on
 * reading, so writer and reader have to share the same set of objects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweaponholder.h"

namespace {

// Splits at white space, so the tests depend on the words of a line and not on the spacing between
// them.
std::vector<std::string> WordsOf(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The next line the flight-file reader would get, "(end)" at the end.
std::string NextLineOf(WzFlightFileLineSource &source)
{
    // Takes the line out of the source. Called after a load, it therefore shows exactly where the
    // reading stopped.
    KxString line;
    return source.Gets(line) != nullptr ? std::string(line.Txt()) : std::string("(end)");
}

// A flight of airplanes 0 (the player's, key 10) and 1 (key 11) and ground objects 0
// (key 20) and 1 (key 21).
class WeaponRecordBlock : public ::testing::Test {
protected:
    WeaponRecordBlock()
    {
        // The order of adding gives the ids 0 and 1 used in the text, while the keys 10 and 11 are
        // what a firing takes as its target. Key 11 is thus written as airplane 1.
        airplane0 = sim.AddAirplane(10, KxVec3());
        airplane1 = sim.AddAirplane(11, KxVec3());
        ground0 = sim.AddGround(20, KxVec3());
        ground1 = sim.AddGround(21, KxVec3());
        sim.SetPlayer(airplane0);
    }

    std::vector<std::string> Save(const WzWeaponHolder &holder) const
    {
        KxTextMemoryOutputStream out;
        // The 2 and the 4 are decimals: positions come out like 100.00 and angles like 0.5000. An
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(KXOK, holder.Save(out, 2, 4));
        return LinesOf(out);
    }

    FakeLookup sim;
    WzExistence *airplane0 = nullptr, *airplane1 = nullptr, *ground0 = nullptr, *ground1 = nullptr;
};

TEST_F(WeaponRecordBlock, WritesAPlayersMissileLaunch)
{
    WzWeaponHolder holder(&sim);
    EXPECT_TRUE(Save(holder).empty()) << "nothing to replay, nothing written";
    holder.Fire(2.5, WZWEAPON_AIM9, KxVec3(100.0, 20.0, -30.0), KxAtt3(0.5, 0.1, 0.0), 250.0, 800.0, 4000.0, 1.2, 0.3, 14, airplane0, 11, KXTRUE, KXFALSE);
    // Launches are written from the record to play, so without collecting first the missile would
    // still be in the record to save and would be left out.
    holder.CollectRecord();
    const std::vector<std::string> lines = Save(holder);
    // Block name, version, count, three lines for the missile and the end line. The number of
    // lines for a launch depends on its kind: a gun round has only two.
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("BULRECOR", lines[0]);
    EXPECT_EQ("VERSION 4", lines[1]);
    EXPECT_EQ("NUMRECO 1", lines[2]);
    const std::vector<std::string> a = WordsOf(lines[3]), b = WordsOf(lines[4]), c = WordsOf(lines[5]);
    // Time, kind, three coordinates and three angles.
    ASSERT_EQ(8u, a.size());
    EXPECT_EQ("2.5", a[0]);
    EXPECT_EQ("1", a[1]);
    EXPECT_EQ("100.00", a[2]);
    EXPECT_EQ("0.5000", a[5]);
    // Speed, range, destructive power, who fired, and the letter of the credit owner.
    ASSERT_EQ(5u, b.size());
    EXPECT_EQ("A0", b[3]);
    EXPECT_EQ("P", b[4]);
    // Maximum speed, turn rate, seeker angle and target. The target is a bare id with no letter,
    // so the reader has to know from the weapon's kind whether it means an airplane or a ground
    // object.
    ASSERT_EQ(4u, c.size());
    EXPECT_EQ("1", c[3]) << "the target's airplane id";
    EXPECT_EQ("ENDRECO", lines[6]);
}

TEST_F(WeaponRecordBlock, LaunchesAndKillCreditsSurviveTheirBlock)
{
    WzWeaponHolder holder(&sim);
    // The seven launches are of seven different kinds, so each form of a sample goes through the
    // text once. The flare and the bomb share the time 4.0 and have to keep their order.
    holder.Fire(1.0, KxVec3(1.0, 2.0, 3.0), KxAtt3(0.25, 0.0, 0.0), 900.0, 1500.0, 1, airplane0, KXTRUE, KXFALSE);
    holder.Fire(2.5, WZWEAPON_AIM9, KxVec3(100.0, 20.0, -30.0), KxAtt3(0.5, 0.1, 0.0), 250.0, 800.0, 4000.0, 1.2, 0.3, 14, airplane0, 11, KXTRUE, KXFALSE);
    holder.Fire(3.0, WZWEAPON_AGM65, KxVec3(5.0, 300.0, 7.0), KxAtt3(-1.0, -0.2, 0.1), 200.0, 600.0, 3000.0, 0.8, 0.2, 30, airplane1, 21, KXTRUE, KXFALSE);
    // A launch from the ground with no target: the one who fired has to come back as a ground
    // object and the target as null.
    holder.Fire(3.5, WZWEAPON_RKT, KxVec3(0.0, 50.0, 0.0), KxAtt3(), 300.0, 700.0, 2000.0, 0.0, 0.0, 20, ground0, WzSimulationLookup::nullSearchKey, KXTRUE,
                KXFALSE);
    holder.DispenseFlare(4.0, KxVec3(0.0, 10.0, 0.0), KxVec3(0.0, -5.0, 0.0), 5.0, 8.0, airplane1, KXTRUE, KXFALSE);
    holder.Bomb(4.0, WZWEAPON_B500, KxVec3(0.0, 400.0, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 100.0), 100.0, 100, nullptr, KXTRUE, KXFALSE);
    // Key 99 belongs to nobody, so the record holds no target, and the text has to bring back null
    // and not airplane 0.
    holder.Fire(4.5, WZWEAPON_AIM120, KxVec3(9.0, 9.0, 9.0), KxAtt3(), 300.0, 900.0, 9000.0, 1.0, 0.5, 40, airplane1, 99, KXTRUE, KXFALSE);
    holder.CollectRecord();
    WzKillCredit credit;
    credit.killer = airplane0, credit.victim = ground1, credit.creditOwner = WZWEAPON_CREDIT_OWNER_PLAYER, credit.weaponType = WZWEAPON_AGM65;
    credit.where = KxVec3(1.5, 2.5, -3.5), credit.when = 12.5;
    ASSERT_EQ(KXOK, holder.AppendKillCredit(credit));
    // The same variable is filled again for the second credit. The first one is unaffected, as the
    // holder keeps its own copy.
    credit.killer = nullptr, credit.victim = airplane1, credit.creditOwner = WZWEAPON_CREDIT_OWNER_NOT_PLAYER, credit.weaponType = WZWEAPON_GUN;
    ASSERT_EQ(KXOK, holder.AppendKillCredit(credit));
    const WzRecord<WzWeaponRecord> &saved = *holder.GetToPlay();
    ASSERT_EQ(7, saved.GetNumRecord());

    FlightFileLines file(Save(holder));
    // The reader of the file takes the block's name and then calls Load, which expects the source
    // to stand at the line after it.
    ASSERT_EQ("BULRECOR", NextLineOf(file.Source()));
    WzWeaponHolder again(&sim);
    ASSERT_EQ(KXTRUE, again.Load(file.Source()));
    EXPECT_EQ(nullptr, again.GetToSave()) << "a read block leaves nothing to record into";
    ASSERT_NE(nullptr, again.GetToPlay());
    ASSERT_EQ(saved.GetNumRecord(), again.GetToPlay()->GetNumRecord());
    for (long long i = 0; i < saved.GetNumRecord(); ++i) {
        double t0 = 0.0, t1 = 0.0;
        const WzWeaponRecord &w = *saved.GetElement(t0, i), &r = *again.GetToPlay()->GetElement(t1, i);
        SCOPED_TRACE(WzGetWeaponString(w.type));
        EXPECT_EQ(t0, t1);
        EXPECT_EQ(w.type, r.type);
        // Two decimals are written, so a value may be off by half of the last digit, 0.005. The
        // angles below have four decimals and so get 0.00005.
        const float written[] = {w.x, w.y, w.z, w.speed, w.lifeRemain}, read[] = {r.x, r.y, r.z, r.speed, r.lifeRemain};
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(written[k], read[k], 0.005) << k;
        }
        EXPECT_NEAR(w.h, r.h, 0.00005);
        EXPECT_NEAR(w.p, r.p, 0.00005);
        EXPECT_NEAR(w.b, r.b, 0.00005);
        EXPECT_EQ(w.destructivePower, r.destructivePower);
        EXPECT_EQ(w.firedBy, r.firedBy);
        EXPECT_EQ(w.creditOwner, r.creditOwner);
        // Kinds whose samples have a third line, where the maximum speed is. The others have no
        // place for it and get their speed back as the maximum speed. A rocket's third line ends
        // after the maximum speed, so its turn rate and seeker angle are not compared.
        const bool third = (w.type == WZWEAPON_AIM9 || w.type == WZWEAPON_AGM65 || w.type == WZWEAPON_RKT || w.type == WZWEAPON_AIM120);
        EXPECT_NEAR(third ? w.maxSpeed : w.speed, r.maxSpeed, 0.005);
        if (w.type != WZWEAPON_RKT && third) {
            EXPECT_NEAR(w.turnRate, r.turnRate, 0.005);
            EXPECT_NEAR(w.seekerAngle, r.seekerAngle, 0.005);
        }
        // Comparing pointers works because both holders look objects up in the same simulation.
        EXPECT_EQ(w.target, r.target);
    }
    double t = 0.0;
    // The loop only shows that both records agree, which two nulls would do as well; these lines
    // name the objects expected.
    EXPECT_EQ(airplane1, again.GetToPlay()->GetElement(t, 1)->target);
    EXPECT_EQ(ground1, again.GetToPlay()->GetElement(t, 2)->target);
    EXPECT_EQ(ground0, again.GetToPlay()->GetElement(t, 3)->firedBy);
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_PLAYER, again.GetToPlay()->GetElement(t, 1)->creditOwner);
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_NOT_PLAYER, again.GetToPlay()->GetElement(t, 2)->creditOwner);

    const KxArray<WzKillCredit> &credits = again.GetKillCredit();
    ASSERT_EQ(2, (int)credits.GetN());
    EXPECT_EQ(airplane0, credits[0].killer);
    EXPECT_EQ(ground1, credits[0].victim);
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_PLAYER, credits[0].creditOwner);
    EXPECT_EQ(WZWEAPON_AGM65, credits[0].weaponType);
    // The numbers of the credits are halves, exact both in binary and in the written decimals, so
    // they can be compared without a tolerance.
    EXPECT_EQ(1.5, credits[0].where.x);
    EXPECT_EQ(-3.5, credits[0].where.z);
    EXPECT_EQ(12.5, credits[0].when);
    EXPECT_EQ(nullptr, credits[1].killer);
    EXPECT_EQ(airplane1, credits[1].victim);
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_NOT_PLAYER, credits[1].creditOwner);
    EXPECT_EQ("(end)", NextLineOf(file.Source())) << "the block was read to its end line";
}

TEST_F(WeaponRecordBlock, ReadsEveryVersion)
{
    const struct {
        const char *name;
        std::vector<std::string> lines;
        // Version 1 has no power in its text, and the reader fills in 1 for a gun round and 12 for
        // a missile. The credit owner is 1 for P, 2 for N and 0 for U or where the version has no
        // letter; version 2 ignores a P that is there.
        int kind, power, creditOwner;
        float maxSpeed;
        int firedBy, target;  // airplane id, 100 + ground id, -1 none
    } cases[] = {
        {"version 1 gun", {"VERSION 1", "NUMRECO 1", "1 0 1 2 3 0 0 0", "900 1500 A1", "ENDRECO"}, 0, 1, 0, 900.0f, 1, -1},
        {"version 1 AIM9", {"VERSION 1", "NUMRECO 1", "1 1 1 2 3 0 0 0", "250 4000 A0", "800 1.2 0.3 1", "ENDRECO"}, 1, 12, 0, 800.0f, 0, 1},
        {"version 1 AGM65 keeps no target",
         {"VERSION 1", "NUMRECO 1", "1 2 1 2 3 0 0 0", "250 4000 G1", "800 1.2 0.3 1", "ENDRECO"},
         2,
         12,
         0,
         800.0f,
         101,
         -1},
        {"version 2 has no credit letter", {"VERSION 2", "NUMRECO 1", "1 6 1 2 3 0 0 0", "250 4000 40 A0 P", "900 1 0.5 1", "ENDRECO"}, 6, 40, 0, 900.0f, 0, 1},
        {"version 3 rocket", {"VERSION 3", "NUMRECO 1", "1 4 1 2 3 0 0 0", "300 2000 20 G0", "700", "ENDRECO"}, 4, 20, 0, 700.0f, 100, -1},
        {"version 4 AGM65", {"VERSION 4", "NUMRECO 1", "1 2 1 2 3 0 0 0", "200 3000 30 A1 N", "600 0.8 0.2 0", "ENDRECO"}, 2, 30, 2, 600.0f, 1, 100},
        {"version 4 flare by nobody", {"VERSION 4", "NUMRECO 1", "4 5 0 10 0 0 0 0", "5 8 0 N N", "ENDRECO"}, 5, 0, 2, 5.0f, -1, -1},
        {"version 4 unknown objects", {"VERSION 4", "NUMRECO 1", "1 1 1 2 3 0 0 0", "250 4000 14 A7 P", "800 1.2 0.3 9", "ENDRECO"}, 1, 14, 1, 800.0f, -1, -1},
        {"version 4 unknown ground", {"VERSION 4", "NUMRECO 1", "1 3 0 0 0 0 0 0", "100 1 100 G5 U", "ENDRECO"}, 3, 100, 0, 100.0f, -1, -1},
    };
    const WzExistence *airplanes[] = {airplane0, airplane1}, *grounds[] = {ground0, ground1};
    // An id of 1 gives airplane 1, 101 gives ground object 1, and -1 gives null.
    auto object = [&](int id) -> const WzExistence * { return id < 0 ? nullptr : (id >= 100 ? grounds[id - 100] : airplanes[id]); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxRecordingOutput output;  // the lookup's messages of unknown ids
        FlightFileLines file(c.lines);
        WzWeaponHolder holder(&sim);
        // Ids that no object has do not fail the read: the launch is kept, with null for the one
        // who fired or for the target.
        ASSERT_EQ(KXTRUE, holder.Load(file.Source()));
        ASSERT_EQ(1, holder.GetToPlay()->GetNumRecord());
        double t = 0.0;
        const WzWeaponRecord &r = *holder.GetToPlay()->GetElement(t, 0);
        EXPECT_EQ(c.kind, r.type);
        EXPECT_EQ(c.power, r.destructivePower);
        EXPECT_EQ(c.creditOwner, r.creditOwner);
        EXPECT_EQ(c.maxSpeed, r.maxSpeed);
        EXPECT_EQ(object(c.firedBy), r.firedBy);
        EXPECT_EQ(object(c.target), r.target);
    }
}

TEST_F(WeaponRecordBlock, RefusesDamagedBlocksAndKeepsWhatWasRead)
{
    // The two lines of a complete version 4 gun sample. Where the first line of a sample is
    // refused, the second is left in the source and is the next line the file's reader gets.
    const std::string sample[] = {"1 0 1 2 3 0 0 0", "900 1500 1 A0 P"};
    const struct {
        const char *name;
        std::vector<std::string> lines;
        KXBOOL result;
        // Part of the text that has to be said; an empty one means that nothing may be said at
        // all. A missing end line is reported but accepted if another block follows, and passes in
        // silence at the end of the file.
        const char *message;
        // Only complete items count: a sample whose second line is missing adds none, while those
        // read before the damage stay.
        int samples, credits;
        // Some rows point into the sample strings above, which live until the end of the test. A
        // line that starts another block is not used up, so the file's reader can go on with that
        // block.
        const char *next;  // the line the flight-file reader gets next, or null
    } cases[] = {
        {"kill credits of another version",
         {"VERSION 4", "KILLCREDIT 2 3", "0 A0 A1 P 0 0 0 1"},
         KXFALSE,
         "Incorrect Version Number.\nPlease download newest version and try again.\n",
         0,
         0,
         "0 A0 A1 P 0 0 0 1"},
        {"negative sample count", {"VERSION 4", "NUMRECO -1", "ENDRECO"}, KXFALSE, "negative count -1", 0, 0, "ENDRECO"},
        {"sample count without a number", {"VERSION 4", "NUMRECO many", "ENDRECO"}, KXFALSE, "no count", 0, 0, "ENDRECO"},
        {"more samples announced than there are",
         {"VERSION 4", "NUMRECO 2", sample[0], sample[1], "ENDRECO"},
         KXFALSE,
         "1 of 2 weapon samples read",
         1,
         0,
         nullptr},
        {"samples cut by the end of the file", {"VERSION 4", "NUMRECO 1", sample[0]}, KXFALSE, "second line is missing", 0, 0, nullptr},
        {"samples cut by the next block", {"VERSION 4", "NUMRECO 1", sample[0], "EXPRECOR"}, KXFALSE, "ENDRECO", 0, 0, "EXPRECOR"},
        {"negative kill credit count", {"VERSION 4", "KILLCREDIT 1 -2", "ENDRECO"}, KXFALSE, "negative count -2", 0, 0, "ENDRECO"},
        {"kill credits cut by the end of the file",
         {"VERSION 4", "KILLCREDIT 1 2", "0 A0 A1 P 0 0 0 1"},
         KXFALSE,
         "Unexpected End Of File while Reading kill credits.\n",
         0,
         1,
         nullptr},
        {"kill credits cut by the end line",
         {"VERSION 4", "KILLCREDIT 1 2", "0 A0 A1 P 0 0 0 1", "ENDRECO"},
         KXFALSE,
         "1 of 2 kill credits read",
         0,
         1,
         nullptr},
        {"broken kill credit", {"VERSION 4", "KILLCREDIT 1 1", "0 A0 A1 P 0 0 zero 1"}, KXFALSE, "not a kill credit line", 0, 0, nullptr},
        {"unknown line", {"VERSION 4", "NUMRECO 1", sample[0], sample[1], "HELLO", "ENDRECO"}, KXFALSE, "Unrecognized Bullet Record\n", 1, 0, "ENDRECO"},
        {"samples of no known version", {"NUMRECO 1", sample[0], sample[1], "ENDRECO"}, KXFALSE, "Unrecognized Bullet Record\n", 0, 0, sample[1].c_str()},
        {"unknown kind", {"VERSION 4", "NUMRECO 1", "1 99 1 2 3 0 0 0", sample[1]}, KXFALSE, "not the first line", 0, 0, sample[1].c_str()},
        {"version 1 knows three kinds", {"VERSION 1", "NUMRECO 1", "1 6 1 2 3 0 0 0", "900 1500 A0"}, KXFALSE, "not the first line", 0, 0, "900 1500 A0"},
        {"position not a number", {"VERSION 4", "NUMRECO 1", "1 0 nan 2 3 0 0 0", sample[1]}, KXFALSE, "not the first line", 0, 0, sample[1].c_str()},
        {"position beyond a float", {"VERSION 4", "NUMRECO 1", "1 0 1e39 2 3 0 0 0", sample[1]}, KXFALSE, "not the first line", 0, 0, sample[1].c_str()},
        {"power missing", {"VERSION 4", "NUMRECO 1", sample[0], "900 1500 A0 P"}, KXFALSE, "not the second line", 0, 0, nullptr},
        {"no end line before the next block", {"VERSION 4", "NUMRECO 1", sample[0], sample[1], "WEATHERX"}, KXTRUE, "ENDRECO", 1, 0, "WEATHERX"},
        {"no end line before the end of the file", {"VERSION 4", "NUMRECO 1", sample[0], sample[1]}, KXTRUE, "", 1, 0, nullptr},
        {"empty count", {"VERSION 4", "NUMRECO 0", "KILLCREDIT 1 0", "ENDRECO", "AIRPLANE"}, KXTRUE, "", 0, 0, "AIRPLANE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WzWeaponHolder holder(&sim);
        WzKillCredit old;
        holder.AppendKillCredit(old);  // released by the read
        // Captures from here on, so that only messages of the load are compared.
        KxRecordingOutput output;
        FlightFileLines file(c.lines);
        EXPECT_EQ(c.result, holder.Load(file.Source()));
        const std::string said = output.Text();
        // Needs its own branch, because searching for an empty text succeeds in any output.
        if (c.message[0] == 0) {
            EXPECT_EQ("", said);
        } else {
            EXPECT_NE(std::string::npos, said.find(c.message)) << said;
        }
        // A refused block still leaves a record to play, perhaps an empty one, so a caller need
        // not treat a failed load as having none.
        ASSERT_NE(nullptr, holder.GetToPlay());
        EXPECT_EQ(c.samples, holder.GetToPlay()->GetNumRecord());
        EXPECT_EQ(c.credits, (int)holder.GetKillCredit().GetN());
        EXPECT_EQ(std::string(c.next != nullptr ? c.next : "(end)"), NextLineOf(file.Source()));
    }
}

TEST_F(WeaponRecordBlock, CollectingPutsTheReplayedLaunchFirst)
{
    // Two gun rounds fired by nobody, at 1 s and 3 s, with x equal to the time so that each can be
    // recognized after the merge.
    FlightFileLines file({"VERSION 4", "NUMRECO 2", "1 0 1 0 0 0 0 0", "900 1500 1 N U", "3 0 3 0 0 0 0 0", "900 1500 1 N U", "ENDRECO"});
    WzWeaponHolder holder(&sim);
    ASSERT_EQ(KXTRUE, holder.Load(file.Source()));
    EXPECT_EQ(nullptr, holder.GetToSave());
    holder.CollectRecord();  // gives a new record to fly into
    ASSERT_NE(nullptr, holder.GetToSave());
    // The flown launches have ten times their time as x. The one at 3 s meets a replayed launch of
    // the same time.
    holder.Fire(2.0, KxVec3(20.0, 0.0, 0.0), KxAtt3(), 900.0, 1500.0, 1, airplane0, KXTRUE, KXFALSE);
    holder.Fire(3.0, KxVec3(30.0, 0.0, 0.0), KxAtt3(), 900.0, 1500.0, 1, airplane0, KXTRUE, KXFALSE);
    holder.Fire(4.0, KxVec3(40.0, 0.0, 0.0), KxAtt3(), 900.0, 1500.0, 1, airplane0, KXTRUE, KXFALSE);
    holder.CollectRecord();
    // Collecting empties the record to save, so the same launches cannot be merged in again by the
    // next collect.
    ASSERT_EQ(0, holder.GetToSave()->GetNumRecord());
    const WzRecord<WzWeaponRecord> &merged = *holder.GetToPlay();
    ASSERT_EQ(5, merged.GetNumRecord());
    // The merge goes by time, 1, 2, 3, 3 and 4 s, and does not put one record behind the other.
    const float xs[] = {1.0f, 20.0f, 3.0f, 30.0f, 40.0f};  // at the same time 3 s the replayed launch first
    for (long long i = 0; i < 5; ++i) {
        double t = 0.0;
        EXPECT_EQ(xs[i], merged.GetElement(t, i)->x) << i;
    }
}

}  // namespace

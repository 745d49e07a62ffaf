/*
 * Runs WzWeaponHolder::LoadMissilePattern against a scratch directory and checks which static
 * shapes of WzWeapon end up with a model, and which message reaches stderr for a file that cannot
 * be read. One table pairs file, shape and message; the fixture writes a tiny mesh for the rows a
 * test wants present, and the test then loads and compares. The shapes are shared by the whole
 * process, so they must be freed before a test can rely on a fresh load. The last test needs no
 * files: it compares only which shape a weapon code selects.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "os/tests/ostest_support.h"
#include "render/wzvisual.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"

namespace {

// A one-triangle mesh: enough for a shape to count as loaded.
const char *const triangle = "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\n";

struct Shape {
    const char *file;  // below misc/
    // Points at a static member of WzWeapon, so the table owns nothing and a row shows the state
    // left by the latest load or free.
    WzVisualDnm *shape;
    // The whole line with its newline, since captured text is compared exactly; the AIM-9 rows
    // have no full stop, unlike the rest.
    const char *message;
};

const std::vector<Shape> &Shapes(void)
{
    // Row order is part of the check: the test without a misc folder joins the messages from top
    // to bottom and expects the captured text to match, so a new row has to stand where the loader
    // reaches that shape.
    static const std::vector<Shape> shapes = {
        {"aim9.srf", &WzWeapon::aim9, "Cannot read AIM-9 pattern\n"},
        {"aim9s.srf", &WzWeapon::aim9s, "Cannot read AIM-9(silent) pattern\n"},
        {"agm65.srf", &WzWeapon::agm65, "Cannot read AGM-65 pattern.\n"},
        {"agm65s.srf", &WzWeapon::agm65s, "Cannot read AGM-65(silent) pattern.\n"},
        {"bomb.srf", &WzWeapon::bomb, "Cannot read BOMB pattern.\n"},
        {"rocket.srf", &WzWeapon::rocket, "Cannot read ROCKET pattern.\n"},
        {"rockets.srf", &WzWeapon::rockets, "Cannot read ROCKET(silent) pattern.\n"},
        {"aim_coarse.srf", &WzWeapon::aim_coarse, "Cannot read AIM(coarse) pattern.\n"},
        {"agm_coarse.srf", &WzWeapon::agm_coarse, "Cannot read AGM(coarse) pattern.\n"},
        {"bomb_coarse.srf", &WzWeapon::bomb_coarse, "Cannot read BOMB(coarse) pattern.\n"},
        {"rocket_coarse.srf", &WzWeapon::rocket_coarse, "Cannot read ROCKET(coarse) pattern.\n"},
        {"aim120.srf", &WzWeapon::aim120, "Cannot read AIM120 pattern.\n"},
        {"aim120s.srf", &WzWeapon::aim120s, "Cannot read AIM120 (silent) pattern.\n"},
        {"aim120_coarse.srf", &WzWeapon::aim120_coarse, "Cannot read AIM120 (coarse) pattern.\n"},
        {"bomb250.srf", &WzWeapon::bomb250, "Cannot read BOMB250 pattern.\n"},
        {"bomb250_coarse.srf", &WzWeapon::bomb250_coarse, "Cannot read BOMB250(coarse) pattern.\n"},
        {"bomb500hd.srf", &WzWeapon::bomb500hd, "Cannot read BOMB500HD pattern.\n"},
        {"bomb500hds.srf", &WzWeapon::bomb500hds, "Cannot read BOMB500HD (silent) pattern.\n"},
        {"bomb500hd_coarse.srf", &WzWeapon::bomb500hd_coarse, "Cannot read BOMB500HD (coarse) pattern.\n"},
        {"aim9x.srf", &WzWeapon::aim9x, "Cannot read AIM9X pattern.\n"},
        {"aim9xs.srf", &WzWeapon::aim9xs, "Cannot read AIM9X (silent) pattern.\n"},
        {"aim9x_coarse.srf", &WzWeapon::aim9x_coarse, "Cannot read AIM9X (coarse) pattern.\n"},
        {"flarepod.srf", &WzWeapon::flarePod, "Cannot read Flare Pod pattern.\n"},
        {"fueltank.srf", &WzWeapon::fuelTank, "Cannot read fuel tank pattern.\n"},
    };
    return shapes;
}

// A program directory of our own with a misc/ folder, the working directory while it lives;
// the shapes are released before and after.
class WeaponShapeFiles : public ::testing::Test {
protected:
    // A shape that still has its model is not read again, so a leftover from an earlier test would
    // hide a missing file; freeing comes first. The loader looks for misc/ relative to the working
    // directory, hence the chdir.
    void SetUp() override
    {
        WzWeaponHolder::FreeMissilePattern();
        ASSERT_EQ(0, mkdir(dir.Join("misc").c_str(), 0755));
        ASSERT_EQ(0, chdir(dir.Path().c_str()));
    }
    void TearDown() override { WzWeaponHolder::FreeMissilePattern(); }

    // Only adds files. A file already there stays even when it is named in missing, so a caller
    // that wants it gone has to delete it first. An empty list writes every row of the table.
    void WriteShapesBut(const std::vector<std::string> &missing)
    {
        for (const Shape &s : Shapes()) {
            bool skip = false;
            for (const std::string &m : missing) {
                skip = skip || m == s.file;
            }
            if (!skip) {
                KxTestWriteFile(dir.Join(std::string("misc/") + s.file), triangle);
            }
        }
    }

    // Constructed before SetUp calls chdir, while the original directory is still the current one.
    // Members are destroyed in reverse order, so this guard goes last, after dir.
    KxTestCwdGuard cwd;
    KxTestDir dir;
    // Take hands over the text captured so far and starts afresh: after a failed load has been
    // taken, the next quiet load is expected to give an empty string.
    WzStderrCapture err;
};

TEST_F(WeaponShapeFiles, EveryShapeLoadsFromTheMiscFolderAndIsReleased)
{
    WriteShapesBut({});
    EXPECT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
    EXPECT_EQ("", err.Take());
    for (const Shape &s : Shapes()) {
        EXPECT_EQ(KXTRUE, s.shape->HasModel()) << s.file;
    }

    // Loaded shapes are not read again: the files may go.
    for (const Shape &s : Shapes()) {
        ASSERT_EQ(0, remove(dir.Join(std::string("misc/") + s.file).c_str()));
    }
    EXPECT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
    EXPECT_EQ("", err.Take());

    // Called here and not left to TearDown, so that the release itself can be observed on every
    // shape.
    WzWeaponHolder::FreeMissilePattern();
    for (const Shape &s : Shapes()) {
        EXPECT_EQ(KXFALSE, s.shape->HasModel()) << s.file;
    }
}

TEST_F(WeaponShapeFiles, AMissingShapeSaysSoAndTheOthersStillLoad)
{
    struct Case {
        std::vector<std::string> missing;
        // Expected in load order, whatever the order of the names in missing: the third case names
        // bomb500hd_coarse.srf first, yet the AIM120 message comes first.
        std::string messages;
    };
    const Case cases[] = {
        {{"aim9.srf"}, "Cannot read AIM-9 pattern\n"},
        {{"agm65s.srf", "fueltank.srf"}, "Cannot read AGM-65(silent) pattern.\nCannot read fuel tank pattern.\n"},
        {{"bomb500hd_coarse.srf", "aim120s.srf"}, "Cannot read AIM120 (silent) pattern.\nCannot read BOMB500HD (coarse) pattern.\n"},
    };
    for (const Case &c : cases) {
        // Each case needs both halves of this reset: without the free, shapes from the case before
        // would still count as loaded, and without the deletions the files it wrote would still be
        // found.
        WzWeaponHolder::FreeMissilePattern();
        for (const Shape &s : Shapes()) {
            // The result is ignored because in the first round the folder is still empty and there
            // is nothing to delete.
            remove(dir.Join(std::string("misc/") + s.file).c_str());
        }
        WriteShapesBut(c.missing);
        // One unreadable file is enough for KXERR, although loading carries on with the remaining
        // shapes, as the loop below checks.
        EXPECT_EQ(KXERR, WzWeaponHolder::LoadMissilePattern()) << c.messages;
        EXPECT_EQ(c.messages, err.Take());
        for (const Shape &s : Shapes()) {
            bool missing = false;
            for (const std::string &m : c.missing) {
                missing = missing || m == s.file;
            }
            EXPECT_EQ(missing ? KXFALSE : KXTRUE, s.shape->HasModel()) << s.file << " with " << c.messages;
        }

        // The next load (the next flight) tries the missing ones again.
        WriteShapesBut({});
        EXPECT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern()) << c.messages;
        EXPECT_EQ("", err.Take());
        for (const Shape &s : Shapes()) {
            EXPECT_EQ(KXTRUE, s.shape->HasModel()) << s.file;
        }
    }
}

TEST_F(WeaponShapeFiles, EveryNewHolderLoadsTheShapesStillMissing)
{
    WriteShapesBut({"bomb.srf", "fueltank.srf"});
    EXPECT_EQ(KXERR, WzWeaponHolder::LoadMissilePattern());
    EXPECT_EQ("Cannot read BOMB pattern.\nCannot read fuel tank pattern.\n", err.Take());
    EXPECT_EQ(KXFALSE, WzWeapon::bomb.HasModel());

    // The next flight's holder finds the files there now.
    WriteShapesBut({});
    FakeLookup sim;
    // The constructor does the loading: nothing else calls LoadMissilePattern between writing the
    // two files and finding their shapes loaded.
    WzWeaponHolder holder(&sim);
    EXPECT_EQ("", err.Take());
    for (const Shape &s : Shapes()) {
        EXPECT_EQ(KXTRUE, s.shape->HasModel()) << s.file;
    }

    // A holder made while a file is still missing says so again.
    WzWeaponHolder::FreeMissilePattern();
    // This works only after the free above; otherwise flarePod would keep its model and the
    // deleted file would go unnoticed.
    ASSERT_EQ(0, remove(dir.Join("misc/flarepod.srf").c_str()));
    WzWeaponHolder another(&sim);
    EXPECT_EQ("Cannot read Flare Pod pattern.\n", err.Take());
    EXPECT_EQ(KXFALSE, WzWeapon::flarePod.HasModel());
    // The fuel tank follows the flare pod in load order, so its model shows that a failure does
    // not end the load.
    EXPECT_EQ(KXTRUE, WzWeapon::fuelTank.HasModel());
}

TEST_F(WeaponShapeFiles, WithoutTheMiscFolderNoShapeLoadsAndEachSaysSo)
{
    // rmdir removes only an empty directory, so no shape file may be written before this.
    ASSERT_EQ(0, rmdir(dir.Join("misc").c_str()));
    EXPECT_EQ(KXERR, WzWeaponHolder::LoadMissilePattern());
    std::string all;
    for (const Shape &s : Shapes()) {
        all += s.message;
        EXPECT_EQ(KXFALSE, s.shape->HasModel()) << s.file;
    }
    EXPECT_EQ(all, err.Take());
}

TEST(WeaponShape, EachKindOnAHardPointHasItsShape)
{
    struct Case {
        int code;
        // Null where the code has no shape to hang on a hard point. The flare pod and the fuel
        // tank have a single shape, which serves for both columns.
        const WzVisualDnm *detailed, *coarse;
    };
    // The detailed column takes the silent shape where there is one, such as aim9s for AIM9; bomb
    // and bomb250 have no silent version and use the plain one. Codes without a shape, including
    // 13 and -1, must give null and not a neighbour's shape.
    const Case cases[] = {
        {WZWEAPON_GUN, nullptr, nullptr},
        {WZWEAPON_AIM9, &WzWeapon::aim9s, &WzWeapon::aim_coarse},
        {WZWEAPON_AGM65, &WzWeapon::agm65s, &WzWeapon::agm_coarse},
        {WZWEAPON_B500, &WzWeapon::bomb, &WzWeapon::bomb_coarse},
        {WZWEAPON_RKT, &WzWeapon::rockets, &WzWeapon::rocket_coarse},
        {WZWEAPON_FLR, nullptr, nullptr},
        {WZWEAPON_AIM120, &WzWeapon::aim120s, &WzWeapon::aim120_coarse},
        {WZWEAPON_B250, &WzWeapon::bomb250, &WzWeapon::bomb250_coarse},
        {WZWEAPON_SMK, nullptr, nullptr},
        {WZWEAPON_B500HD, &WzWeapon::bomb500hds, &WzWeapon::bomb500hd_coarse},
        {WZWEAPON_AIM9X, &WzWeapon::aim9xs, &WzWeapon::aim9x_coarse},
        {11, &WzWeapon::flarePod, &WzWeapon::flarePod},
        {WZWEAPON_FUEL, &WzWeapon::fuelTank, &WzWeapon::fuelTank},
        {13, nullptr, nullptr},
        {WZWEAPON_NULL, nullptr, nullptr},
        {WZWEAPON_DEBRIS, nullptr, nullptr},
        {WZWEAPON_IFLR, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.detailed, WzWeapon::GetMountedShape(c.code, KXFALSE)) << "code " << c.code;
        EXPECT_EQ(c.coarse, WzWeapon::GetMountedShape(c.code, KXTRUE)) << "code " << c.code << ", coarse";
        // The value 2 is non-zero, so a plain truth test would pick aim_coarse for AIM9; an exact
        // comparison with KXTRUE keeps aim9s.
        EXPECT_EQ(c.detailed, WzWeapon::GetMountedShape(c.code, (KXBOOL)2)) << "code " << c.code << ": only KXTRUE asks for coarse";
    }
}

}  // namespace

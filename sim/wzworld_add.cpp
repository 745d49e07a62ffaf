/*
 * Puts new objects into the world's flight and changes those already there. A type name is looked
 * up among the world's templates, and a callback copies that template's property and shapes into
 * an object the simulation creates. Placing a field takes the longest path: scenery ground
 * objects, then the field's own flight file, then scenery airplanes, and the field itself goes to
 * the simulation last. That flight file may place a field in turn, so this code can be re-entered
 * through LoadInternal. Replacing, resetting and reviving work in place, so the caller's pointer
 * still names the same object.
 */
#include <cmath>
#include <memory>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "app/wzstdio.h"
#include "base/kxmatrix4x4.h"
#include "base/kxtextinputstream.h"
#include "shellext/kxshellextreader.h"
#include "sim/wzflightlookup.h"
#include "sim/wzgenericshape.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// Where a placement of the field's scenery lands in the world: its transformation within the
// scenery, then the field's placement.
struct PlacedItem {
    KxVec3 position, forward, up;
};

// Needs a scenery whose position has been reset; both loops in AddField do that before they build
// their lists.
PlacedItem PlaceSceneryItem(const KxScenery &scn, const KxSceneryItem *item, const KxMatrix4x4 &fieldMatrix)
{
    KxMatrix4x4 m;
    // The item's transformation is the right-hand factor, so it acts first and the field's
    // placement acts on its result.
    KxMulMatrix(m, fieldMatrix, scn.GetTransformation(item));
    PlacedItem placed;
    // The last argument is the weight of the translation: 1.0 moves the origin to the item's
    // place, while 0.0 below only turns the two directions. With 1.0 there, a field far from the
    // origin would bend forward and up towards its own offset.
    m.Mul(placed.position, KxVec3(0.0, 0.0, 0.0), 1.0);
    m.Mul(placed.forward, KxVec3(0.0, 0.0, 1.0), 0.0);
    m.Mul(placed.up, KxVec3(0.0, 1.0, 0.0), 0.0);
    return placed;
}

KxAtt3 AttitudeFromVectors(const KxVec3 &forward, const KxVec3 &up)
{
    KxAtt3 att;
    att.SetTwoVector(forward, up);
    return att;
}

// Bit n of the mask stands for side n. With mask 5 (bits 0 and 2), side 2 tests 5 & 4 and passes,
// while side 1 tests 5 & 2 and fails. The range check comes first because shifting by a negative
// count or by 32 is undefined, so a side outside 0 to 31 is refused even by a mask of all ones.
KXBOOL SidePassesMask(int iff, unsigned int iffMask)
{
    return (iff >= 0 && iff < 32 && (iffMask & (1u << iff)) != 0) ? KXTRUE : KXFALSE;
}

double Degree(double rad)
{
    return rad * 180.0 / M_PI;
}

// The computer pilot of a placed airplane's action, or null: LAND lands at the best landing
// site, CIRCLE circles over the point where it is placed at the placement's speed, STRAIGHT
// flies on from there wings level. A placement without a speed (0, the default) keeps the
// pilot's own cruise speed, since a fixed throttle of 0 would glide the airplane into the
// ground. FLYAIRROUTE flies the air route of the action's tag.
WzAutopilot *MakePlacementPilot(const KxSceneryAirAction &action, const KxVec3 &position, double speed)
{
    if (action.actionType == KxSceneryAirAction::ACTION_LAND) {
        return WzLandingAutopilot::Create();
    }
    if (action.actionType == KxSceneryAirAction::ACTION_FLYAIRROUTE) {
        WzAirRouteAutopilot *pilot = WzAirRouteAutopilot::Create();
        pilot->SetAirRouteTag(action.airRouteTag.Txt());
        return pilot;
    }
    // Null tells AddField to leave the new airplane's autopilot alone.
    if (action.actionType != KxSceneryAirAction::ACTION_CIRCLE && action.actionType != KxSceneryAirAction::ACTION_STRAIGHT) {
        return nullptr;
    }
    WzGotoPosition *pilot = WzGotoPosition::Create();
    pilot->SetSingleDestination(position);
    // Negative, infinite and NaN speeds are treated like 0 here and leave the pilot's speed unset.
    if (std::isfinite(speed) && speed > 0.0) {
        pilot->SetSpeed(speed);
    }
    // Circling and flying straight share one pilot class and one destination; this flag alone
    // tells them apart.
    pilot->straight = action.actionType == KxSceneryAirAction::ACTION_STRAIGHT ? KXTRUE : KXFALSE;
    return pilot;
}

// The type's collision shell as the object's, when the type has one.
void TakeCollisionShell(WzExistence &obj, std::shared_ptr<const WzVisualSrf> shell)
{
    // A type without a shell leaves the object with the one it has, so a replaced or reset object
    // can keep its earlier shell.
    if (shell != nullptr) {
        obj.SetCollisionShell(std::move(shell));
    }
}

// The type's collision shell, property (with a new panel) and models as the airplane's; its
// weapon shapes stay.
void TakeAirplaneType(WzAirplane &air, const WzAirplaneTemplate &tmpl)
{
    TakeCollisionShell(air, tmpl.SharedCollision());
    air.vis = tmpl.GetVisual();
    air.lod = tmpl.GetLod();
    air.cockpit = tmpl.GetCockpit();
    // The property is dereferenced unchecked: every caller must first make sure that the
    // template's GetProperty() is not null.
    air.SetProperty(*tmpl.GetProperty(), tmpl.GetTemplateRootDirectory());
}

}  // namespace

// Fields --------------------------------------------------------------------------------------

WzField *WzWorld::AddField(WzAddedFieldInfo *info, const char *fieldName, const KxVec3 &pos, const KxAtt3 &att, KXBOOL loadGround, KXBOOL loadAir,
                           unsigned int iffMask)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || fieldName == nullptr) {
        return nullptr;
    }
    FieldTemplateItem *item = FindFieldTemplate(fieldName);
    if (item == nullptr) {
        return nullptr;
    }
    // An unknown field name returns before this point, so the caller's info is cleared only once
    // the field type is found.
    if (info != nullptr) {
        info->Initialize();
    }
    if (PrepareFieldVisual(item) != 1) {
        return nullptr;
    }
    // May be null. Then no scenery objects are placed, but the field's flight file is still read
    // and the field is still set.
    KxScenery *scn = item->value.GetField();
    WzField fld;
    fld.SetField(scn);

    KxMatrix4x4 fieldMatrix;
    // Translate, then Rotate, as the flight file reader builds its own placement from the same pos
    // and att. Keep the two alike, or scenery objects and those from the field's file would no
    // longer line up.
    fieldMatrix.Translate(pos);
    fieldMatrix.Rotate(att);

    if (loadGround == KXTRUE) {
        if (scn != nullptr) {
            scn->ResetPosition();
            KxArray<const KxSceneryGndObj *> placement;
            scn->MakeListOfGndObj(placement);
            for (const KxSceneryGndObj *gob : placement) {
                if (SidePassesMask(gob->GetIFF(), iffMask) != KXTRUE) {
                    continue;
                }
                const PlacedItem placed = PlaceSceneryItem(*scn, gob, fieldMatrix);
                WzGround *gnd = AddGround(gob->GetObjName(), KXFALSE, 0);
                if (info != nullptr) {
                    // Appended before the null check: a type that cannot be made leaves a null
                    // entry, so the array has one entry for each object that passed the side mask.
                    // Whoever reads it must expect nulls.
                    info->gndArray.AppendItem(gnd);
                }
                if (gnd == nullptr) {
                    continue;
                }
                gnd->name.Set(gob->tag.Txt());
                gnd->kvnId = gob->id;
                gnd->Settle(placed.position);
                gnd->Settle(AttitudeFromVectors(placed.forward, placed.up));
                gnd->SetIff((WZIFF)gob->GetIFF());
                gnd->gndFlag = gob->GetFlag();
                gnd->isPrimaryTarget = gob->IsPrimaryTarget();
                // An object with this flag bit is held in place by the same two commands that
                // TieDownCarrier sends.
                if ((gnd->gndFlag & 0x10) != 0) {
                    gnd->SendCommand("MAXSPEED 0kt");
                    gnd->SendCommand("MAXROTAT 0deg");
                }
                if (gob->GetMotionPathName()[0] != 0) {
                    KxArray<const KxSceneryPointSet *, 4> path;
                    scn->SearchPointSetByTag(path, gob->GetMotionPathName());
                    // Several point sets may carry the tag; the first one found is used. With
                    // none, the object simply gets no path.
                    if (path.GetN() > 0) {
                        gnd->SetMotionPath(path[0]);
                        // The path's points come in the scenery's own coordinates (its
                        // position was just reset): carry them to where the field goes.
                        for (KxVec3 &p : gnd->motionPathPoint) {
                            fieldMatrix.Mul(p, p, 1.0);
                        }
                        gnd->motionPathUseOffset = gob->GetMotionPathOffset();
                    }
                }
            }
        }
        // The field's own flight file, placed with the field. Its name is copied first: the
        // entry's buffer is written again when that file places a field in turn.
        const KxWString krv(item->value.GetKrvFileName());
        const int nAirplane = sim->GetNumAirplane();
        if (krv.Strlen() > 0) {
            // The side mask is not passed on, so it does not filter what this file adds. The
            // result is not looked at either: the field is placed even when its file cannot be
            // read.
            LoadInternal(krv.Txt(), pos, att);
        }
        if (sim->GetNumAirplane() != nAirplane) {
            wzStderr.Printf("One or more airplane is added in thestatic object definition file.\n");
        }
    }

    if (loadAir == KXTRUE && scn != nullptr) {
        scn->ResetPosition();
        KxArray<const KxSceneryAir *> placement;
        scn->MakeListOfAir(placement);
        for (const KxSceneryAir *air : placement) {
            if (SidePassesMask(air->GetIFF(), iffMask) != KXTRUE) {
                continue;
            }
            const PlacedItem placed = PlaceSceneryItem(*scn, air, fieldMatrix);
            // An airplane type that is missing or did not load is skipped, and the rest of the
            // scenery's airplanes still follow.
            WzAirplane *added = static_cast<WzAirplane *>(AddAirplane(air->GetObjName(), KXFALSE, 0));
            if (added == nullptr) {
                continue;
            }
            added->name.Set(air->tag.Txt());
            added->kvnId = air->id;
            added->airFlag = air->GetFlag();
            added->landWhenLowFuel = air->GetLandWhenLowFuel();

            const KxAtt3 a = AttitudeFromVectors(placed.forward, placed.up);
            KxString cmd;
            // Two decimals round the position to a centimetre: x = 1234.567 is sent as 1234.57m.
            cmd.Printf("POSITION %.2lfm %.2lfm %.2lfm", placed.position.x, placed.position.y, placed.position.z);
            added->SendCommand(cmd.Txt());
            // The attitude is held in radians and sent in degrees, so a heading of pi/2 goes out
            // as 90.00deg.
            cmd.Printf("ATTITUDE %.2lfdeg %.2lfdeg %.2lfdeg", Degree(a.h()), Degree(a.p()), Degree(a.b()));
            added->SendCommand(cmd.Txt());
            added->SetIff((WZIFF)air->GetIFF());
            // Only the value 1 gives TRUE; every other gear value gives FALSE.
            added->SendCommand(air->GetLandingGear() == 1 ? "CTLLDGEA TRUE" : "CTLLDGEA FALSE");
            cmd.Printf("INITSPED %lfm/s", air->GetSpeed());
            added->SendCommand(cmd.Txt());
            // The doubled percent sign prints one: a fuel value of 50 becomes "INITFUEL 50%".
            cmd.Printf("INITFUEL %d%%", air->GetFuel());
            added->SendCommand(cmd.Txt());
            // Takes the position in the world, not the one within the scenery, since the pilot
            // steers for it in flight.
            WzAutopilot *pilot = MakePlacementPilot(air->GetAction(), placed.position, air->GetSpeed());
            if (pilot != nullptr) {
                added->SetAutopilot(pilot);
            }
        }
    }

    fld.SetIdName(fieldName);
    // A field placed from within the flight file above has already been through SetField by now,
    // so the outer field is set after the inner one.
    return sim->SetField(fld, pos, att);
}

// Airplanes ---------------------------------------------------------------------------------

WzExistence *WzWorld::AddAirplane(const char *typeName, KXBOOL isPlayer, unsigned int key)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || typeName == nullptr) {
        return nullptr;
    }
    AirplaneTemplateItem *item = FindAirplaneTemplate(typeName);
    if (item == nullptr) {
        return nullptr;
    }
    const WzAirplaneTemplate &tmpl = item->value;
    if (tmpl.GetProperty() == nullptr) {
        return nullptr;  // the definition did not load (reported by the type)
    }
    const auto make = [&tmpl](WzAirplane &air) {
        TakeAirplaneType(air, tmpl);
        // Weapon shapes are filled in only here, for a new airplane. ReplaceAirplane and
        // ResetAirplane go through TakeAirplaneType alone and leave them as they are.
        for (int kind = 0; kind < WzExistence::NUM_WEAPON_SHAPE; ++kind) {
            air.weaponShapeFlying[kind] = tmpl.GetWeaponVisual(kind, WzAirplaneProperty::WEAPONSHAPE_FLYING);
            air.weaponShapeStatic[kind] = tmpl.GetWeaponVisual(kind, WzAirplaneProperty::WEAPONSHAPE_STATIC);
        }
    };
    return sim->AddAirplaneMadeInPlace(make, isPlayer, key);
}

// Stands in for a type that is known only by its traits: the closest loaded type lends its
// property, and a generic shape scaled to radius becomes the collision shell. The unnamed
// parameter is ignored. Since the last pass accepts any type, null means no flight, no type with a
// loaded property, or a simulation that added nothing.
WzExistence *WzWorld::AddMatchingAirplane(WZAIRCRAFTCLASS airClass, WZAIRPLANECATEGORY category, unsigned int, KXBOOL isJet, double radius, KXBOOL isPlayer,
                                          unsigned int key)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr) {
        return nullptr;
    }

    // Pass 0 wants class, category and jet flag alike, pass 1 class and jet flag, pass 2 the
    // class, pass 3 nothing; within a pass the nearest outside radius, the first among equals.
    const AirplaneTemplateItem *chosen = nullptr;
    // The loop ends after the first pass that finds a type. If radius is 10 and pass 1 is the
    // first with matches, of radii 8 and 13, the differences are 2 and 3 and the type of radius 8
    // is taken.
    for (int pass = 0; pass < 4 && chosen == nullptr; ++pass) {
        double bestDiff = 0.0;
        for (const AirplaneTemplateItem *item = airplaneTemplate.FindNext(nullptr); item != nullptr; item = airplaneTemplate.FindNext(item)) {
            const WzAirplaneProperty *prop = item->value.GetProperty();
            if (prop == nullptr) {
                continue;
            }
            const bool sameClass = prop->GetAircraftClass() == airClass;
            const bool sameJet = (prop->IsJet() == KXTRUE) == (isJet == KXTRUE);
            const bool sameCategory = prop->GetAirplaneCategory() == category;
            if ((pass <= 2 && !sameClass) || (pass <= 1 && !sameJet) || (pass == 0 && !sameCategory)) {
                continue;
            }
            const double diff = fabs(prop->GetOutsideRadius() - radius);
            // The null test comes first because bestDiff means nothing until a type has been
            // chosen.
            if (chosen == nullptr || diff < bestDiff) {
                chosen = item;
                bestDiff = diff;
            }
        }
    }
    if (chosen == nullptr) {
        return nullptr;
    }

    // The shape follows the class and jet flag asked for, not those of the chosen type, which may
    // differ after the later passes. The jet shape serves whatever the two tests below do not
    // catch.
    const char *const *shape = WzGenericJet;
    if (airClass == WZAIRCRAFTCLASS_AIRPLANE && isJet != KXTRUE) {
        shape = WzGenericProp;
    } else if (airClass == WZAIRCRAFTCLASS_HELICOPTER) {
        shape = WzGenericChopper;
    }
    WzVisualSrf shell;
    KxTextMemoryInputStream in(shape);
    KxShellExtReader reader;
    reader.MergeSrf(shell, in);
    for (KxShell::VertexHandle vtHd = shell.FindNextVertex(KxShell::VertexHandle()); !vtHd.IsNull(); vtHd = shell.FindNextVertex(vtHd)) {
        KxVec3 p;
        shell.GetVertexPosition(p, vtHd);
        // Scales about the shape's own origin: with radius 8, a vertex at (0.5, 0, 1) moves to (4,
        // 0, 8).
        shell.ModifyVertexPosition(vtHd, p * radius);
    }

    const WzAirplaneTemplate &tmpl = chosen->value;
    // The shell is a local captured by reference, so this callback must not be kept beyond the
    // call below. It sets no visual, lod, cockpit or weapon shapes.
    const auto make = [&tmpl, &shell](WzAirplane &air) {
        air.SetCollisionShell(shell);
        air.SetProperty(*tmpl.GetProperty(), tmpl.GetTemplateRootDirectory());
        air.isSubstitute = KXTRUE;
    };
    return sim->AddAirplaneMadeInPlace(make, isPlayer, key);
}

KXRESULT WzWorld::ReplaceAirplane(WzAirplane *air, const char *typeName)
{
    if (GetSimulation() == nullptr || air == nullptr || typeName == nullptr) {
        return KXERR;
    }
    AirplaneTemplateItem *item = FindAirplaneTemplate(typeName);
    // Checked before anything is changed, so KXERR leaves the airplane as it was.
    if (item == nullptr || item->value.GetProperty() == nullptr) {
        return KXERR;
    }
    const WzAirplaneTemplate &tmpl = item->value;
    TakeAirplaneType(*air, tmpl);
    // Back at its own start position, then placed by its stored commands as it was set up.
    SettleAirplane(air, air->startPos.Txt());
    // Must follow SettleAirplane, so that a stored command has the last word over the start
    // position. LoadInternal keeps the same order.
    air->RecallCommand();
    return KXOK;
}

// Gives the airplane its own type afresh. Unlike ReplaceAirplane, it neither settles the airplane
// nor recalls its commands; that is left to the caller.
WzAirplane *WzWorld::ResetAirplane(WzAirplane *air)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || air == nullptr) {
        return nullptr;
    }
    AirplaneTemplateItem *item = FindAirplaneTemplate(air->Prop().GetIdentifier());
    if (item == nullptr || item->value.GetProperty() == nullptr) {
        return nullptr;
    }
    // The link to the carrier is reached through the property that is about to be replaced, so the
    // airplane has to leave the deck first.
    if (air->Prop().IsOnCarrier() == KXTRUE) {
        WzGround *carrier = air->Prop().OnThisCarrier();
        WzAircraftCarrierProperty *deck = carrier->Prop().GetAircraftCarrierProperty();
        if (deck != nullptr) {
            deck->UnloadAirplane(air, sim->GetLookup());
        }
    }
    const WzAirplaneTemplate &tmpl = item->value;
    TakeAirplaneType(*air, tmpl);
    return air;
}

// Ground objects ----------------------------------------------------------------------------

WzGround *WzWorld::AddGround(const char *typeName, KXBOOL isPlayer, unsigned int key)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || typeName == nullptr) {
        return nullptr;
    }
    GroundTemplateItem *item = FindGroundTemplate(typeName);
    if (item == nullptr) {
        return nullptr;
    }
    // Has to come before the callback, which copies the template's visual and lod.
    PrepareGroundVisual(item);
    const WzGroundTemplate &tmpl = item->value;
    const auto make = [&tmpl](WzGround &gnd) {
        gnd.SetProperty(tmpl.GetProperty());
        gnd.vis = tmpl.GetVisual();
        gnd.lod = tmpl.GetLod();
        TakeCollisionShell(gnd, tmpl.SharedCollision());
        // A type without a cockpit model leaves the new object's own cockpit in place.
        if (tmpl.GetCockpit().HasModel() == KXTRUE) {
            gnd.cockpit = tmpl.GetCockpit();
        }
    };
    WzGround *added = sim->AddGroundMadeInPlace(make, tmpl.IsAircraftCarrier(), tmpl.GetTemplateRootDirectory(), tmpl.GetAircraftCarrierFileName(), key);
    if (added != nullptr && isPlayer == KXTRUE) {
        sim->SetPlayerGround(added, KXTRUE);
    }
    return added;
}

WzGround *WzWorld::ResetGround(WzGround *gnd)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || gnd == nullptr) {
        return nullptr;
    }
    GroundTemplateItem *item = FindGroundTemplate(gnd->Prop().GetIdentifier());
    if (item == nullptr) {
        return nullptr;
    }
    if (gnd->Prop().IsOnCarrier() == KXTRUE) {
        WzGround *carrier = gnd->Prop().OnThisCarrier();
        WzAircraftCarrierProperty *deck = carrier->Prop().GetAircraftCarrierProperty();
        if (deck != nullptr) {
            deck->UnloadGround(gnd, sim->GetLookup());
        }
    }
    const WzGroundTemplate &tmpl = item->value;
    TakeCollisionShell(*gnd, tmpl.SharedCollision());
    // The carrier part was read from the carrier file when the object was added and is no
    // part of the type's property: a carrier keeps its deck, and what stands on it, across
    // the reset.
    WzAircraftCarrierProperty *deck = gnd->Prop().DetachAircraftCarrierProperty();
    // Stands between detaching and reattaching the deck; setting the property first would
    // overwrite the one that holds it.
    gnd->SetProperty(tmpl.GetProperty());
    gnd->Prop().SetAircraftCarrierProperty(deck);
    gnd->vis = tmpl.GetVisual();
    gnd->lod = tmpl.GetLod();
    gnd->cockpit = tmpl.GetCockpit();
    return gnd;
}

// Brings an object back to life where it stands: only its state is renewed from the type, while
// its models and shell are untouched.
void WzWorld::ReviveGround(WzGround *gnd)
{
    if (GetSimulation() == nullptr || gnd == nullptr) {
        return;
    }
    const GroundTemplateItem *item = FindGroundTemplate(gnd->Prop().GetIdentifier());
    if (item == nullptr) {
        return;
    }
    // Saved first, because CopyState takes the type's state, which knows nothing of where this
    // object stands.
    const KxVec3 pos = gnd->GetPosition();
    const KxAtt3 att = gnd->GetAttitude();
    gnd->Prop().CopyState(item->value.GetProperty());
    gnd->Prop().SetState(WZGNDALIVE);
    gnd->Prop().SetPosition(pos);
    gnd->Prop().SetAttitude(att);
    gnd->netLastAlive = KXTRUE;
}

void WzWorld::AssignUniqueKvnId(void)
{
    WzSimulation *sim = GetSimulation();
    if (sim != nullptr) {
        sim->AssignUniqueKvnId();
    }
}

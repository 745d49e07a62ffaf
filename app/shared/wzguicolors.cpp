/*
 * Overwrites the toolkit's class-wide default colours with a grey scheme whose active items are
 * white on blue. Components run from 0 to 1, so 0.75 is about 191 of 255.
 */
#include "app/shared/wzguicolors.h"

#include "gui/wzguiobject.h"

void WzSetGuiColors(void)
{
    WzGuiObject::defDialogBgCol.SetDoubleRGB(0.75, 0.75, 0.75);
    WzGuiObject::defTabBgCol.SetDoubleRGB(0.82, 0.82, 0.82);
    WzGuiObject::defTabClosedFgCol.SetDoubleRGB(0.8, 0.8, 0.8);
    WzGuiObject::defTabClosedBgCol.SetDoubleRGB(0.2, 0.2, 0.2);
    WzGuiObject::defBgCol.SetDoubleRGB(0.85, 0.85, 0.85);
    WzGuiObject::defFgCol.SetDoubleRGB(0.0, 0.0, 0.0);
    // The active list colours below repeat this pair, so selected items look alike inside and
    // outside lists.
    WzGuiObject::defActiveBgCol.SetDoubleRGB(0.3, 0.3, 0.7);
    WzGuiObject::defActiveFgCol.SetDoubleRGB(1.0, 1.0, 1.0);
    WzGuiObject::defFrameCol.SetDoubleRGB(0.0, 0.0, 0.0);
    WzGuiObject::defListFgCol.SetDoubleRGB(0.0, 0.0, 0.0);
    WzGuiObject::defListBgCol.SetDoubleRGB(0.8, 0.8, 0.8);
    WzGuiObject::defListActiveFgCol.SetDoubleRGB(1.0, 1.0, 1.0);
    WzGuiObject::defListActiveBgCol.SetDoubleRGB(0.3, 0.3, 0.7);
}

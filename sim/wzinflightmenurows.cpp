/*
 * Keeps a menu's items in order and runs the action of the first one that matches a key or a
 * button. PressKey and Click differ only in the lookup; both end in Run.
 */
#include "sim/wzinflightmenurows.h"

#include <utility>

void WzInFlightMenuRows::Clear(void)
{
    rows.clear();
}

void WzInFlightMenuRows::Add(std::initializer_list<int> keys, const WzGuiButton *button, std::function<void(void)> action)
{
    Row row;
    int n = 0;
    for (const int key : keys) {
        // Used keys are packed to the front: {0, 5, 0, 7} is stored as 5, 7, 0.
        if (key != 0 && n < maxKeys) {
            row.key[n++] = key;
        }
    }
    row.button = button;
    row.action = std::move(action);
    rows.push_back(std::move(row));
}

KXBOOL WzInFlightMenuRows::PressKey(int key)
{
    const Row *row = FindByKey(key);
    if (row == nullptr) {
        return KXFALSE;
    }
    Run(*row);
    return KXTRUE;
}

void WzInFlightMenuRows::Click(const WzGuiButton *button)
{
    const Row *row = FindByButton(button);
    if (row != nullptr) {
        Run(*row);
    }
}

const WzInFlightMenuRows::Row *WzInFlightMenuRows::FindByKey(int key) const
{
    // 0 fills the unused key slots, so a search for it would match a row with fewer than maxKeys
    // keys.
    if (key == 0) {
        return nullptr;
    }
    for (const Row &row : rows) {
        for (const int k : row.key) {
            if (k == key) {
                return &row;
            }
        }
    }
    return nullptr;
}

const WzInFlightMenuRows::Row *WzInFlightMenuRows::FindByButton(const WzGuiButton *btn) const
{
    // Rows picked by keys only hold a null button, which a null search would match.
    if (btn == nullptr) {
        return nullptr;
    }
    for (const Row &row : rows) {
        if (row.button == btn) {
            return &row;
        }
    }
    return nullptr;
}

// The action may empty and refill the rows (a menu rebuilt by what the item opens), which
// would destroy the function while it runs: a copy runs instead.
void WzInFlightMenuRows::Run(const Row &row)
{
    const std::function<void(void)> action = row.action;
    if (action) {
        action();
    }
}

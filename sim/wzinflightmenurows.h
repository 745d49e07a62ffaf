#ifndef WZ_SIM_WZINFLIGHTMENUROWS_H
#define WZ_SIM_WZINFLIGHTMENUROWS_H

#include <functional>
#include <initializer_list>
#include <vector>

#include "base/kxdefs.h"

class WzGuiButton;

// The items of one in-flight menu, a row each: the keys that pick the item, its button and
// what it does. A key press and a click of the same item look up the same row and run its
// one action, so the two never drift apart. A menu fills its rows when it builds its
// buttons and empties them when it is emptied. Main thread only.
class WzInFlightMenuRows {
public:
    enum { maxKeys = 3 };
    struct Row {
        int key[maxKeys] = {0, 0, 0};         // WZKEY_ codes that pick the item; 0 unused
        const WzGuiButton *button = nullptr;  // its button; null: picked by its keys only
        std::function<void(void)> action;     // empty: the item is listed but does nothing
    };

    // Building
    void Clear(void);  // no rows
    // A row at the end: up to maxKeys keys (0 skipped, more ignored), the button (null for
    // none) and the action. The first row with a key or a button is the one that acts.
    void Add(std::initializer_list<int> keys, const WzGuiButton *button, std::function<void(void)> action);

    // Acting
    KXBOOL PressKey(int key);               // KXTRUE: a row takes the key and its action ran; KXFALSE for 0 and a key no row takes
    void Click(const WzGuiButton *button);  // the action of the button's row; nothing for null or a button of no row

    // Looking up
    const Row *FindByKey(int key) const;                    // the first row with the key; null for 0 and none
    const Row *FindByButton(const WzGuiButton *btn) const;  // the first row with the button; null for null and none
    long GetN(void) const { return (long)rows.size(); }
    const Row &operator[](long index) const { return rows[(size_t)index]; }  // unchecked

private:
    static void Run(const Row &row);  // the row's action, run from a copy: the action may rebuild the menu

    std::vector<Row> rows;  // in menu order
};

#endif

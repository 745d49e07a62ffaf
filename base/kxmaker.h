#ifndef KX_BASE_KXMAKER_H
#define KX_BASE_KXMAKER_H

#include <utility>

// The maker of an object that a lower folder owns and a higher folder implements: the lower
// folder declares the abstract base with a KxMaker, the higher folder writes the function
// that makes the object, and the program registers that function once at start-up, before
// anything is made (an explicit call, not a static object that registers itself, which a
// static library may leave out of the link unnoticed). While no function is registered, as
// in a test that links only the lower folders, Make gives null: no maker, no object, and
// every caller allows for that.
//
//     class WzPanel { public: static KxMaker<WzPanel, const WzAirplane &> maker; ... };  // lower folder
//     WzPanel::maker.Register(WzCockpitPanel::Make);                                    // program/
//     WzPanel *panel = WzPanel::maker.Make(airplane);                                   // null without a maker
//
// Register on the main thread before the makers are used; Make is as thread-safe as the
// registered function.
template <class Product, class... Args>
class KxMaker {
public:
    using Function = Product *(*)(Args...);

    constexpr KxMaker() = default;  // no function: Make gives null

    void Register(Function function) { this->function = function; }          // replaces the function; null unregisters
    constexpr bool IsRegistered(void) const { return function != nullptr; }  // whether Make can make an object
    // A new object from the registered function (the caller owns it, as that function says),
    // or null while none is registered.
    Product *Make(Args... args) const { return function != nullptr ? function(std::forward<Args>(args)...) : nullptr; }

private:
    Function function = nullptr;  // the registered maker; null none
};

#endif

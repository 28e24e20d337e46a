#pragma once
// The live instance of an interface that a window offers to code that may not include the
// window (a dialog it opens, a page below it): the latest window that set itself, until it
// goes. Null before and after. UI thread only.

namespace platform::ui {

template <typename Interface>
class LiveInstance {
public:
    static Interface* Get() { return Slot(); }
    static void Set(Interface* instance) { Slot() = instance; }
    // Empties the slot when it still holds `instance`: a window that goes takes only itself.
    static void Clear(const Interface* instance)
    {
        if (Slot() == instance)
            Slot() = nullptr;
    }

private:
    static Interface*& Slot()
    {
        static Interface* instance = nullptr;
        return instance;
    }
};

}  // namespace platform::ui

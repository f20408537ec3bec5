#include "monitor/InputTicks.h"

#include <windows.h>

#include "components/LegacyImportLookup.h"

namespace {

using GetLastInputInfoFunction = BOOL(WINAPI*)(LASTINPUTINFO*);

GetLastInputInfoFunction lastInputInfoFunction() {
    static const auto function =
        reinterpret_cast<GetLastInputInfoFunction>(legacyImportLookup("user32.dll", "GetLastInputInfo"));
    return function;
}

// Without GetLastInputInfo: input seen by sampling at each reading (the monitor reads
// every 5 s) where the mouse pointer is and which keys are down or were pressed since
// the last look. The first reading counts as input.
class InputSampler {
public:
    std::uint32_t lastInput(std::uint32_t now) {
        POINT pointer{};
        const bool pointerKnown = GetCursorPos(&pointer) != FALSE;
        const bool moved = pointerKnown && (!sampled_ || pointer.x != pointer_.x || pointer.y != pointer_.y);
        if (!sampled_ || moved || keyPressed())
            lastInput_ = now;
        if (pointerKnown)
            pointer_ = pointer;
        sampled_ = true;
        return lastInput_;
    }

private:
    static bool keyPressed() {
        bool pressed = false;
        for (int key = 1; key < 256; ++key)
            pressed = (GetAsyncKeyState(key) & 0x8001) != 0 || pressed; // every key, to clear its pressed bit
        return pressed;
    }

    bool sampled_ = false;
    POINT pointer_{};
    std::uint32_t lastInput_ = 0;
};

} // namespace

InputTicks systemInputTicks() {
    InputTicks ticks;
    ticks.now = GetTickCount();
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (const auto getLastInputInfo = lastInputInfoFunction(); getLastInputInfo && getLastInputInfo(&info)) {
        ticks.lastInput = info.dwTime;
        return ticks;
    }
    static InputSampler sampler;
    ticks.lastInput = sampler.lastInput(ticks.now);
    return ticks;
}

#pragma once
// A looping animation of pictures drawn at run time, centred in its bounds, such as the
// one shown while a scan runs. It stands in for the system's AVI control so that its
// frames need no video file and play the same on every system.
#include <vector>

#include "ui/Bitmap.h"
#include "ui/PaintedControl.h"

namespace ui {

class Animation : public PaintedControl {
public:
    Animation(const Window& parent, const std::string& name, const Rect& place,
              int frameInterval = 100)
        : PaintedControl(parent, "VarnholtAnimation", name, "", place),
          interval_(frameInterval) {}

    void setFrames(std::vector<Bitmap> frames);
    int frameCount() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }

    // Plays from the first frame; stop() shows the first frame again.
    void play();
    void stop();
    bool active() const { return active_; }

protected:
    void paint(HDC dc, const RECT& client) override;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Bitmap> frames_;
    int interval_;
    int current_ = 0;
    bool active_ = false;
};

} // namespace ui

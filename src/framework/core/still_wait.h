// When the frame loop may wait for input instead of drawing the next frame,
// and for how long.
#pragma once

namespace qf::frame {

class StillWait {
public:
    // The longest wait: a change nobody foresaw shows within it.
    static constexpr double kLongestMs = 1000.0;

    // A frame has been presented at `nowMs`. `repeated`: it equals the one
    // before. `input`: a message came since the last wait. `stillMs`: how
    // long the game says the picture will stand still. The milliseconds to
    // wait for a message now; 0 for none.
    //
    // A repeated frame proves that nothing moves unseen, so it waits what the
    // game says. A changed frame waits too when it is the change the last
    // wait waited for (no input came) and a repeat has proved the picture
    // still within the last second: the hover ring's turn then costs one
    // frame, not a changed and a repeated one. Something that moves every
    // frame without telling the game, and began with such a change, moves at
    // the pace of the foreseen changes until the next repeat is asked for,
    // a second later at most; it then keeps the loop drawing.
    int afterFrame(bool repeated, bool input, double stillMs, double nowMs);
    // Whether afterFrame may wait at all: the game need not be asked otherwise.
    bool mayWait(bool repeated, bool input, double nowMs) const;

private:
    bool waited_ = false;     // the last frame ended in a wait
    bool confirmed_ = false;  // a frame has repeated (at confirmedMs_)
    double confirmedMs_ = 0.0;
};

}  // namespace qf::frame

// What the application's frame loop calls in the game: once a frame the
// game's update and drawing, then the open dialog over it; once at the end,
// the save on close. Each acts on the game of the context it is given.
#pragma once

#include "framework/core/object.h"

namespace velmora {
class CInputRouter;
class CSettingsNotice;
struct GameContext;
}  // namespace velmora

// Routes the frame's input and notices, then lets the play screen advance
// the board and draw it, the side panel and the effects into its layer.
class CUpdateGameFrame : public QF_Callback {
public:
    CUpdateGameFrame(velmora::GameContext& context, velmora::CInputRouter& router,
                     velmora::CSettingsNotice& settingsNotice)
        : context_(context), router_(router), settingsNotice_(settingsNotice) {}
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}

private:
    velmora::GameContext& context_;
    velmora::CInputRouter& router_;
    velmora::CSettingsNotice& settingsNotice_;
};

// After the game's frame: darkens it and draws the open dialog over it.
class CDrawOpenDialog : public QF_Callback {
public:
    explicit CDrawOpenDialog(velmora::GameContext& context) : context_(context) {}
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}

private:
    velmora::GameContext& context_;
};

// How long, in milliseconds, the game's picture will stand still unless
// the player acts: what the application waits for at rest.
double gameStillTime(const velmora::GameContext& context, const velmora::CInputRouter& router);

// When the window closes: saves an unfinished game.
class CSaveOnClose : public QF_Callback {
public:
    explicit CSaveOnClose(velmora::GameContext& context) : context_(context) {}
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}

private:
    velmora::GameContext& context_;
};

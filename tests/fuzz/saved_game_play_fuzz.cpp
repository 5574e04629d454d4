// A board resumed from any saved game the decoder accepts must play on
// without fault: arbitrary bytes are made into an acceptable game, resumed
// and played for a while with presses taken from the bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kSavedGameSize) return 0;
    std::uint8_t bytes[kSavedGameSize];
    std::memcpy(bytes, data, sizeof bytes);
    for (int i = 0; i < 64; ++i) velmora::storeI32(bytes + 8 * i, 119 + bytes[8 * i] % 12);
    velmora::storeI32(bytes + 512, static_cast<std::int32_t>(bytes[512] % 3));
    velmora::storeI32(bytes + 516, static_cast<std::int32_t>(bytes[516] % 3));
    velmora::storeI32(bytes + 520,
                      static_cast<std::int32_t>(velmora::loadU32(bytes + 520) % (kMaxScore + 1u)));
    velmora::storeI32(bytes + 532, static_cast<std::int32_t>(velmora::loadU32(bytes + 532) %
                                                             (kMaxSavedLevel + 1u)));
    if (!std::isfinite(velmora::loadF32(bytes + 528))) velmora::storeF32(bytes + 528, 0.0f);
    SavedGame game;
    if (!decodeSavedGame(bytes, sizeof bytes, game)) std::abort();
    // Whatever the decoder gives back, the board can save again.
    if (!storableSavedGame(game)) std::abort();
    // Played without a disk: a store that can neither read nor write, so
    // the board's own saves cost nothing.
    static const velmora::CSettingsStore noStore("");
    CGameBoard board(nullptr, &noStore);
    board.resumeGame(game);
    const std::uint8_t* presses = data + kSavedGameSize;
    const std::size_t count = (size - kSavedGameSize) / 2;
    // A second and a half of play: swaps, eating, falls and a hint, at a
    // rate that lets the fuzzer try thousands of boards.
    for (int frame = 0; frame < 90; ++frame) {
        board.update(16.0f);
        if (static_cast<std::size_t>(frame) < count) {
            board.click(184 + presses[2 * frame] * 432 / 256,
                        7 + presses[2 * frame + 1] * 432 / 256);
        }
        if (frame == 45) board.giveHint();
        if (board.state() == PlayState::GameOver) board.startGameOverFall();
    }
    if (board.score() < 0) std::abort();
    return 0;
}

/*
 * Keeps the points just earned as short-lived popups and draws them frame by frame. add() decides
 * whether a popup also carries the cascade caption; update() draws each popup at its current age,
 * then ages it and carries it over into a fresh list. A new popup is therefore first drawn exactly
 * where it was added.
 */
#include "game/screen/score_popups.h"

#include <cstdio>

#include "framework/core/qf_string.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"

namespace {

constexpr int kBoxWidth = 120, kBoxHeight = 28;
constexpr int kCentre = 1, kMiddle = 4;

}  // namespace

void CScorePopups::add(int points, float x, float y, int cascade) {
    // Age 0 marks popups added since the last update(), so only those can already hold this pass's
    // caption.
    Popup p{points, x, y, 0.0f, cascade};
    // One caption for a pass, however many lines it ate.
    for (const Popup& other : popups_)
        if (other.age == 0.0f && other.cascade == cascade) p.cascade = 0;
    // Passes 0 and 1 get no caption; 0 is what update() takes as none.
    if (p.cascade < 2) p.cascade = 0;
    popups_.push_back(p);
}

void CScorePopups::update(float t, QF_ddSurface* target, QF_BitmapFont* font,
                          QF_BitmapFont* captionFont, QF_StaticBitmap* cascadeWord, bool rise) {
    std::vector<Popup> living;
    living.reserve(popups_.size());
    for (Popup p : popups_) {
        // Tested before ageing, so a popup that reaches kLife in this frame was still drawn and
        // goes in the next.
        if (p.age >= kLife) continue;
        // At an age of 450 ms this is 450 * 40 * 0.001 = 18 pixels above the start.
        const float y = rise ? p.y - p.age * kRise * 0.001f : p.y;
        if (target && font) {
            char text[16];
            std::snprintf(text, sizeof text, "+%d", p.points);
            const QF_String points(text);
            font->drawText(target, static_cast<int>(p.x) - kBoxWidth / 2,
                           static_cast<int>(y) - kBoxHeight / 2, kBoxWidth, kBoxHeight, &points,
                           kCentre, kMiddle, 0, false);
            if (p.cascade > 0 && captionFont) {
                const int top = static_cast<int>(y) - kBoxHeight / 2 - kBoxHeight;
                std::snprintf(text, sizeof text, "x%d", p.cascade);
                const QF_String times(text);
                const int timesWidth = captionFont->measureText(&times, sizeof text);
                // With a word 60 wide and a count 20 wide, left is x - 42; the count's box, 28
                // wide, starts at x + 18, so its text runs from x + 22 to x + 42 and the pair is
                // centred on x.
                const int wordWidth = cascadeWord ? cascadeWord->width() : 0;
                // The word's picture ends with its ink at its right edge.
                const int left = static_cast<int>(p.x) - (wordWidth + 4 + timesWidth) / 2;
                if (cascadeWord)
                    cascadeWord->draw(target, left, top, 0, 0, wordWidth, cascadeWord->height(), 0);
                // Centred in a box a little wider, which the font does not clip.
                captionFont->drawText(target, left + wordWidth, top, timesWidth + 8, kBoxHeight,
                                      &times, kCentre, kMiddle, 0, false);
            }
        }
        p.age += t;
        living.push_back(p);
    }
    popups_.swap(living);
}

// The background of a bulletin board, row/column, frame or clip window: a
// picture drawn once or tiled, else the background colour when opaque.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/components/attributes.h"

class QF_ComponentI;
class QF_Implementation;
class QF_ddSurface;

struct QF_Background {
    QF_Implementation* picture = nullptr;
    std::optional<QF_SourceRect> source;
    std::int32_t palette = 0;
    std::int32_t tile = 0;
    std::int32_t pictureX = 0;
    std::int32_t pictureY = 0;

    // Keys 11 to 14; false for others.
    bool setValue(std::int32_t key, std::int32_t value);
    bool getValue(std::int32_t key, std::int32_t* out) const;
    void setRect(const QF_SourceRect* rect);
    void getRect(QF_SourceRect* out) const;
    // Paints `owner`'s background onto `surface`.
    void paint(const QF_ComponentI& owner, QF_ddSurface* surface) const;
};

// The vocabulary every screen and dialog is written in: attribute keys,
// component kinds, placements and the codes of screen events.
#pragma once

#include <cstdint>

// Attribute keys: one key space serves the factory and the setters and
// getters of every kind.
enum : std::int32_t {
    QF_ATTR_X = 1,
    QF_ATTR_Y = 2,
    QF_ATTR_ORDER = 3,
    QF_ATTR_REL_X = 4,
    QF_ATTR_REL_Y = 5,
    QF_ATTR_WIDTH = 6,
    QF_ATTR_HEIGHT = 7,
    QF_ATTR_FOREGROUND = 8,
    QF_ATTR_BACKGROUND = 9,
    QF_ATTR_PICTURE = 10,
    QF_ATTR_PICTURE_X = 11,
    QF_ATTR_PICTURE_Y = 12,
    QF_ATTR_PALETTE = 13,
    QF_ATTR_TILE = 14,
    QF_ATTR_FONT = 15,
    QF_ATTR_MARGIN_X = 16,
    QF_ATTR_MARGIN_Y = 17,
    QF_ATTR_TEXT = 18,
    QF_ATTR_VALIGN = 19,
    QF_ATTR_HALIGN = 20,
    QF_ATTR_ORIENTATION = 21,
    QF_ATTR_SPACING = 22,
    QF_ATTR_EVENT_A = 23,
    QF_ATTR_EVENT_B = 24,
    QF_ATTR_EDIT_INTERVAL = 25,
    QF_ATTR_EDIT_OBJECT = 26,
    QF_ATTR_ADJUST_KIND = 27,
    QF_ATTR_ADJUST_AMOUNT = 28,
    QF_ATTR_RANGE = 29,
    QF_ATTR_VALUE = 30,
    QF_ATTR_SOURCE_RECT = 31,
    QF_ATTR_PAGE_STEP = 32,
    QF_ATTR_TEXT_PALETTE = 33,
    QF_ATTR_DRAG = 34,
    QF_ATTR_LIST = 35,
    // 36 to 38 are object keys and 39 to 41 rectangle keys that no kind keeps.
    QF_ATTR_OBJECT_FIRST = 36,
    QF_ATTR_OBJECT_LAST = 38,
    QF_ATTR_RECT_FIRST = 39,
    QF_ATTR_RECT_LAST = 41,
    QF_ATTR_SOUND_DOWN = 43,
    QF_ATTR_SOUND_UP = 44,
    QF_ATTR_SOUND_RIGHT_DOWN = 45,
    QF_ATTR_SOUND_RIGHT_UP = 46,
    QF_ATTR_SOUND_ENTER = 47,
    QF_ATTR_SOUND_LEAVE = 48,
    QF_ATTR_FLAG = 49,
    QF_ATTR_USER_A = 50,
    QF_ATTR_USER_B = 51,
};

// Component kinds, the first argument of QF_CreateComponent. There is no 7:
// a QF_Win32 has a factory of its own.
enum : std::int32_t {
    QF_KIND_LABEL = 1,
    QF_KIND_BBOARD = 2,
    QF_KIND_ROWCOLUMN = 3,
    QF_KIND_FRAME = 4,
    QF_KIND_CLIPWINDOW = 5,
    QF_KIND_LINEEDIT = 6,
    QF_KIND_SCROLLHANDLE = 8,
    QF_KIND_ADJUSTMENTLAYER = 9,
    QF_KIND_SCALEDLABEL = 10,
};

// One numbering for alignment and orientation. The orientations equal the
// width and height keys: horizontal runs along the width.
enum : std::int32_t {
    QF_ALIGN_LEFT = 0,
    QF_ALIGN_CENTER = 1,
    QF_ALIGN_RIGHT = 2,
    QF_ALIGN_TOP = 3,
    QF_ALIGN_MIDDLE = 4,
    QF_ALIGN_BOTTOM = 5,
    QF_HORIZONTAL = QF_ATTR_WIDTH,
    QF_VERTICAL = QF_ATTR_HEIGHT,
};

// The second argument of a screen's event callback.
enum : std::int32_t {
    QF_EVENT_MOVE = 0,
    QF_EVENT_DOWN = 1,
    QF_EVENT_UP = 2,
    QF_EVENT_RIGHT_DOWN = 3,
    QF_EVENT_RIGHT_UP = 4,
    QF_EVENT_ENTER = 5,
    QF_EVENT_LEAVE = 6,
    QF_EVENT_VALUE = 7,
};

// The part of a picture to draw: x, y, width, height (not right and bottom).
struct QF_SourceRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const QF_SourceRect&) const = default;
};

inline bool qfIsObjectKey(std::int32_t key) {
    return key == QF_ATTR_PICTURE || (key >= QF_ATTR_OBJECT_FIRST && key <= QF_ATTR_OBJECT_LAST);
}
inline bool qfIsRectKey(std::int32_t key) {
    return key == QF_ATTR_SOURCE_RECT || (key >= QF_ATTR_RECT_FIRST && key <= QF_ATTR_RECT_LAST);
}

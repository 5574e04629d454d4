#include "game/app/game_pictures.h"

#include <cstdio>

#include "framework/images/animated_bitmap.h"
#include "framework/images/animated_image.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "framework/platform/resources.h"
#include "game/app/globals.h"

namespace velmora {

namespace {

constexpr int kEatingPicture = 151;

QF_BitmapFont* makeFont(QF_BitmapTable* table, int picture, int spacing) {
    auto* font = new QF_BitmapFont(table ? table->getBitmap(picture) : nullptr);
    font->setSpacing(spacing);
    return font;
}

}  // namespace

bool loadGamePictures(Globals& g) {
    const std::string path = qf::platform::resourcePath("res/images.dat");
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        g.imageTable = QF_ImageTable::create(file);
        if (g.imageTable) {
            g.imageTable->loadAll();
            g.bitmapTable = QF_BitmapTable::create(g.displayDevice, g.imageTable, 1);
            if (g.bitmapTable) g.bitmapTable->keepImages();
            g.animatedImage = QF_AnimatedImage::create(g.imageTable->getImage(kEatingPicture), 4,
                                                       130, 170, 4);
            g.animatedBitmap = QF_AnimatedBitmap::create(g.displayDevice, g.animatedImage);
            g.animation = new QF_Animation(g.animatedBitmap, false);
            g.animation->setFrameRate(8);
        }
        std::fclose(file);
    }
    g.font113 = makeFont(g.bitmapTable, 113, -4);
    g.font115 = makeFont(g.bitmapTable, 115, -2);
    g.font114 = makeFont(g.bitmapTable, 114, -1);
    return g.bitmapTable != nullptr;
}

void releaseGamePictures(Globals& g) {
    delete g.imageTable;
    delete g.bitmapTable;
    delete g.font113;
    delete g.font115;
    delete g.font114;
    g.imageTable = nullptr;
    g.bitmapTable = nullptr;
    g.font113 = g.font115 = g.font114 = nullptr;
}

void releaseGameAnimation(Globals& g) {
    delete g.animatedBitmap;
    delete g.animation;
    delete g.animatedImage;
    g.animatedBitmap = nullptr;
    g.animation = nullptr;
    g.animatedImage = nullptr;
}

}  // namespace velmora

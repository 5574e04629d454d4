#include "framework/components/picture.h"

namespace qf::components {

int pictureWidth(const QF_Implementation*) { return 0; }
int pictureHeight(const QF_Implementation*) { return 0; }
bool pictureHasColourKey(const QF_Implementation*) { return false; }
void clampToPicture(const QF_Implementation*, QF_SourceRect*) {}
void drawPicture(QF_Implementation*, QF_ddSurface*, int, int, const QF_SourceRect&, std::int32_t) {}
void drawPictureScaled(QF_Implementation*, QF_ddSurface*, int, int, int, int,
                       const QF_SourceRect&, std::int32_t) {}
void drawPictureTiled(QF_Implementation*, QF_ddSurface*, int, int, int, int,
                      const QF_SourceRect&, std::int32_t) {}
int measureText(const QF_Implementation*, const QF_String&, int) { return 0; }

}  // namespace qf::components

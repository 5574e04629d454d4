/*
 * Draws the whole picture stretched to the component's size, so a 40 by 30 picture in an 80 by 60
 * component comes out doubled. Without a picture nothing is drawn, though the call is still
 * logged.
 */
#include "framework/components/scaled_label.h"

#include "framework/components/picture.h"
#include "framework/core/trace_log.h"

void QF_ScaledLabelI::draw() {
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface) return;
    logBlit("QF_ScaledLabel::draw - width=%d, height=%d\n", width_, height_);
    if (!picture_) return;
    const QF_SourceRect whole{0, 0, qf::components::pictureWidth(picture_),
                              qf::components::pictureHeight(picture_)};
    qf::components::drawPictureScaled(picture_, surface, x_, y_, width_, height_, whole, 0);
}

void QF_ScaledLabelI::setObject(std::int32_t key, QF_Implementation* object) {
    // Other keys are ignored and do not reach the base class.
    if (key == QF_ATTR_PICTURE) picture_ = object;
}

QF_Implementation* QF_ScaledLabelI::getObject(std::int32_t key) const {
    return key == QF_ATTR_PICTURE ? picture_ : nullptr;
}

// Loading single pictures by file name: image record files (".cim" static,
// ".can" animated), BMP and PCX files.
#pragma once

#include <cstdio>
#include <memory>

#include "framework/images/image.h"

enum class PictureKind { None, Record, StaticRecord, Bmp, Pcx };

// The kind a file name's ending (in any case) selects.
PictureKind pictureKindOf(const char* name);
// Reads a picture of `kind` from the stream's position; null when it holds
// none.
std::unique_ptr<QF_ImageI> loadImageFrom(std::FILE* stream, PictureKind kind);
// Any picture file, static or animated; null when there is none.
std::unique_ptr<QF_ImageI> loadImage(const char* name);
// A static picture with pixels: BMP, PCX or ".cim"; null otherwise.
std::unique_ptr<QF_StaticImageI> loadStaticImage(const char* name);

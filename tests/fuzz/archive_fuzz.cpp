// The image archive reader over arbitrary bytes: the directory, every
// entry's record, and writing what was read back out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/images/image_table.h"
#include "framework/images/palette.h"

namespace {

std::FILE* streamOver(const std::uint8_t* data, std::size_t size) {
    static std::uint8_t empty[1];
    return fmemopen(size ? const_cast<std::uint8_t*>(data) : empty, size, "rb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = streamOver(data, size);
    if (!f) return 0;
    if (QF_ImageTable* table = QF_ImageTable::create(f)) {
        table->loadAll();
        for (int i = 0; i < table->count(); ++i) {
            QF_Image* image = table->getImage(i);
            if (!image) continue;
            (void)image->width();
            (void)image->height();
            (void)image->bitsPerPixel();
            char* out = nullptr;
            std::size_t outSize = 0;
            if (std::FILE* mem = open_memstream(&out, &outSize)) {
                image->write(mem);
                std::fclose(mem);
            }
            std::free(out);
        }
        delete table;
    }
    std::fclose(f);
    PaletteMgr::releaseAllForTest();
    return 0;
}

/*
 * Encodes a stereo buffer as variable bit rate Vorbis and writes it out page by page. Three header
 * packets go first; then the samples pass through analysis in chunks, blocks become packets,
 * packets become pages, and finished pages go to the file. A failed write only clears the result:
 * encoding runs on to its end, so the encoder's state is released in one place.
 */
#include "tools/assetgen/audio/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace assetgen {

namespace {

// An Ogg page keeps its header and body in separate buffers; a short write of either one counts as
// failure.
bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool writeOgg(const std::filesystem::path& path, const synth::Stereo& sound, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    bool ok = vorbis_encode_init_vbr(&vi, 2, rate, 0.4f) == 0;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "velmora_assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    ogg_page page;
    ogg_packet packet;
    if (ok) {
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        // A fixed serial number keeps the files the same from build to build.
        ogg_stream_init(&os, 0x56454C4D);
        ogg_packet header, comments, codebooks;
        // Vorbis needs these three packets first and in this order. The flush below closes their
        // last page, so audio starts on a fresh one.
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        while (ogg_stream_flush(&os, &page)) ok = writePage(f, page) && ok;

        const std::size_t chunk = 4096;
        bool eos = false;
        std::size_t at = 0;
        while (!eos) {
            // 10000 frames go in as 4096, 4096 and 1808; after that n is 0.
            const std::size_t n = std::min(chunk, sound.frames() - at);
            if (n == 0) {
                // Marks the end of the sound. Without it no page would carry the end-of-stream
                // flag, and the outer loop would not stop.
                vorbis_analysis_wrote(&vd, 0);
            } else {
                float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
                for (std::size_t i = 0; i < n; ++i) {
                    buffer[0][i] = sound.left[at + i];
                    buffer[1][i] = sound.right[at + i];
                }
                vorbis_analysis_wrote(&vd, static_cast<int>(n));
                at += n;
            }
            while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                    ogg_stream_packetin(&os, &packet);
                    while (!eos && ogg_stream_pageout(&os, &page)) {
                        ok = writePage(f, page) && ok;
                        if (ogg_page_eos(&page)) eos = true;
                    }
                }
            }
        }
        ogg_stream_clear(&os);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose stands first so that it runs even after a failed write, and an error in its last
    // flush also counts.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen

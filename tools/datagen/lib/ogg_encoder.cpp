/*
 * Encodes mono float samples into an Ogg Vorbis stream held in a string. The three header packets
 * are flushed to pages first, so audio starts on a fresh page. Samples then pass in chunks through
 * analysis, bitrate management and the Ogg stream, and finished pages are appended as they come
 * out.
 */
#include <vorbis/vorbisenc.h>

#include <cstring>
#include <ctime>

#include "audio.h"

namespace arx::datagen {

namespace {

void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool EncodeOggVorbis(const std::vector<float>& samples, float quality, std::string& out) {
  out.clear();
  vorbis_info info;
  vorbis_info_init(&info);
  // On refused settings only info has been set up, so it alone needs clearing, and out stays
  // empty.
  if (vorbis_encode_init_vbr(&info, 1, SAMPLE_RATE, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "arx-datagen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number keeps the output identical from run to run.
  ogg_stream_init(&stream, 0x41525821);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  constexpr size_t CHUNK = 4096;
  size_t pos = 0;
  bool done = false;
  while (!done) {
    // Once the samples run out n is 0, and the zero-length write tells libvorbis that the input
    // has ended. 5000 samples give chunks of 4096 and 904, then 0.
    size_t n = std::min(CHUNK, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::memcpy(buffer[0], samples.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
    // Ends the loop even if no end-of-stream page appeared, after flushing the page still being
    // filled.
    if (n == 0 && !done) {
      while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
      done = true;
    }
  }
  // Teardown runs in reverse: the block and dsp state depend on info, so info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return !out.empty();
}

}  // namespace arx::datagen
